#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zuvy::frontend {

// Whether the GL driver's own cache still holds the machine code the
// warm-up had it build. Mesa keeps that code on disk in a folder of its
// own, which can go while the game's program cache stays (cleared by hand
// or by a cleaner, a new driver): the game's cache then says every program
// is kept, and the first picture would build their code one after the
// other. So once the warm-up has run, the folder's identity (device, inode,
// birth) is noted in a file beside the game's cache; a start that finds
// another folder, or none, warms up again. A driver whose cache cannot be
// seen is taken at the game's cache's word, as before.
class DriverShaderCache {
public:
    using Environment = std::function<const char*(const char*)>;

    // `glVersion` is GL_VERSION (Mesa names itself there); the folder is
    // found as Mesa finds it, from `environment`.
    DriverShaderCache(
        std::string_view glVersion, std::filesystem::path stamp,
        const Environment& environment = [](const char* name) { return std::getenv(name); });

    // The candidate folders of the driver's cache (empty for a driver we do
    // not know, or one whose disk cache is switched off).
    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    bool holdsWhatWasMade() const;
    // The warm-up has had the driver build its code: a later start trusts it.
    void noteMade() const;

private:
    std::string identity() const;

    bool known_ = false;
    std::vector<std::filesystem::path> folders_;
    std::filesystem::path stamp_;
};

}  // namespace zuvy::frontend
