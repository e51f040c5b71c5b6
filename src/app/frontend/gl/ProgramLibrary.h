#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "app/frontend/gl/ProgramBinaryCache.h"
#include "app/frontend/gl/ShaderProgram.h"

namespace zuvy::frontend {

// The window's GL programs, each made the first time something draws with
// it: a start whose screens show no minimap never compiles the minimap's.
// Programs made ahead of time in another context (ShaderWarmup) are handed
// in and used as they are, GL sharing them between the contexts.
class ProgramLibrary {
public:
    explicit ProgramLibrary(ProgramBinaryCache cache = ProgramBinaryCache());
    ProgramLibrary(const ProgramLibrary&) = delete;
    ProgramLibrary& operator=(const ProgramLibrary&) = delete;

    // The program of `source`, compiled (or loaded from the cache) now if it
    // is not made yet. Sources are told apart by address: each is one constant.
    const ShaderProgram& get(const ProgramSource& source);
    // Takes over every program `other` made (in a context sharing this one's
    // objects) that this one has not made already.
    void takeFrom(ProgramLibrary& other);
    // Something that may still be making a program elsewhere: asked before
    // a missing program is compiled here, it waits for the program, hands
    // it in (takeFrom) and says whether it did. None by default.
    using Maker = std::function<bool(const ProgramSource& source, ProgramLibrary& into)>;
    void setMaker(Maker maker) { maker_ = std::move(maker); }
    bool has(const ProgramSource& source) const { return programs_.contains(&source); }

private:
    ProgramBinaryCache cache_;
    std::unordered_map<const ProgramSource*, std::unique_ptr<ShaderProgram>> programs_;
    Maker maker_;
};

}  // namespace zuvy::frontend
