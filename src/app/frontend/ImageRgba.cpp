/*
 * Keeps a picture as one packed array of 8-bit RGBA, row after row, and converts to and from float
 * colours in at() and set(). Files are read and written through stb with the top row first;
 * flipVertically() turns that order round for users that count from the bottom.
 */
#include "app/frontend/ImageRgba.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace zuvy::frontend {

namespace {
// Adding a half rounds to the nearest step: 0.5 becomes 128. Values outside 0..1 are clamped
// first.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

ImageRgba::ImageRgba(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<std::size_t>(w * h * 4)) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set(x, y, fill);
}

Color ImageRgba::at(int x, int y) const {
    const std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The caller keeps x and y inside the picture; neither this nor at() checks them.
void ImageRgba::set(int x, int y, Color c) {
    std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

void ImageRgba::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards; with 5 rows there are two swaps and the middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &pixels[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &pixels[static_cast<std::size_t>(height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

std::optional<ImageRgba> ImageRgba::loadPng(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "no file " + file.string();
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds, which the size computed below
    // relies on.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        why = file.string() + " is not a picture: " + stbi_failure_reason();
        return std::nullopt;
    }
    ImageRgba image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w * h * 4));
    stbi_image_free(data);
    return image;
}

bool ImageRgba::writePng(const std::filesystem::path& file) const {
    return stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace zuvy::frontend
