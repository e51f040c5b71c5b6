#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zuvy::frontend {

// Linked GL programs kept on disk between runs. Loading one hands the driver
// what it made last time, so a start after the first compiles no GLSL at
// all: on a software renderer that is a good part of the time to the first
// frame, and the compiler's own tables never take up memory. Entries are
// keyed by the driver and the sources; an entry the driver refuses (another
// driver version, a damaged file) is simply compiled again and replaced.
class ProgramBinaryCache {
public:
    // $XDG_CACHE_HOME/zuvy-girl/shaders, else ~/.cache/zuvy-girl/shaders;
    // none without either (the programs are then compiled every run).
    static std::optional<std::filesystem::path> defaultFolder();

    explicit ProgramBinaryCache(std::optional<std::filesystem::path> folder = defaultFolder());

    // Loads the program made from these sources into `program` (fresh from
    // glCreateProgram); true when it is linked and ready.
    bool load(unsigned program, const char* vertexSource, const char* fragmentSource) const;
    // Keeps `program`, linked with the retrievable hint, for the next run.
    void store(unsigned program, const char* vertexSource, const char* fragmentSource) const;
    // Whether an entry for these sources is there to load (it may still be refused).
    bool holds(const char* vertexSource, const char* fragmentSource) const;
    // Whether the driver can hand programs out and take them back at all.
    static bool supported();

private:
    std::filesystem::path fileFor(const char* vertexSource, const char* fragmentSource) const;

    std::optional<std::filesystem::path> folder_;
};

}  // namespace zuvy::frontend
