#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zuvy::frontend {

// The file `<folder>/<name><extension>` for a picture named in scene data,
// or nothing when the name could reach outside the folder (an absolute
// path, "..", a backslash, a control character). Scene files may come from
// anywhere; a name is only ever a name inside the game's assets.
std::optional<std::filesystem::path> assetFile(const std::filesystem::path& folder, const std::string& name,
                                               const char* extension);

}  // namespace zuvy::frontend
