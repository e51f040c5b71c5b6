/*
 * Checks a name purely as text before joining it to a folder, without looking at the disk.
 */
#include "app/frontend/gl/AssetFile.h"

namespace zuvy::frontend {

std::optional<std::filesystem::path> assetFile(const std::filesystem::path& folder, const std::string& name,
                                               const char* extension) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return std::nullopt;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return std::nullopt;
    const std::filesystem::path relative(name);
    // Compared part by part: "a..b" passes, "a/../b" does not.
    for (const auto& part : relative)
        if (part == ".." || part == ".") return std::nullopt;
    return folder / (name + extension);
}

}  // namespace zuvy::frontend
