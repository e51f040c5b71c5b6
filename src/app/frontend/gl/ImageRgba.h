#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace zuvy::frontend {

// An 8-bit RGBA picture in memory, rows from the top.
struct ImageRgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    ImageRgba() = default;
    ImageRgba(int w, int h, Color fill = {0, 0, 0, 0});

    bool empty() const { return width <= 0 || height <= 0; }
    Color at(int x, int y) const;
    void set(int x, int y, Color c);
    // Rows reversed: GL reads the framebuffer bottom row first.
    void flipVertically();
    // The next mipmap level: half the size (at least 1), each pixel the mean
    // of the up to four it covers.
    ImageRgba halved() const;

    // PNG files. A file that is missing or not a picture yields nothing and
    // `why` says which; write returns false when the file cannot be written.
    static std::optional<ImageRgba> loadPng(const std::filesystem::path& file, std::string& why);
    bool writePng(const std::filesystem::path& file) const;
};

}  // namespace zuvy::frontend
