#pragma once

#include <string>

#include "app/frontend/gl/ProgramBinaryCache.h"

namespace zuvy::frontend {

// What a program is made from; each is a constant beside the code that draws with it.
struct ProgramSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// A linked GLSL program. Compile and link errors throw std::runtime_error
// with the driver's log, since a broken shader is a programmer's mistake
// that must not pass silently as a black screen.
class ShaderProgram {
public:
    // Loaded from `cache` when it holds the program, else compiled and kept there.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                  const ProgramBinaryCache& cache = ProgramBinaryCache());
    explicit ShaderProgram(const ProgramSource& source, const ProgramBinaryCache& cache = ProgramBinaryCache())
        : ShaderProgram(source.name, source.vertex, source.fragment, cache) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    int uniform(const char* name) const;
    unsigned id() const { return program_; }
    bool fromCache() const { return fromCache_; }

private:
    unsigned program_ = 0;
    bool fromCache_ = false;
};

}  // namespace zuvy::frontend
