#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zuvy::test {

// A file's bytes as they are on disk, and writing them back: the store
// tests damage and compare profile files byte for byte.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace zuvy::test
