/*
 * Keeps a picture as tightly packed bytes, four to a pixel, and converts to and from float colours
 * at the edges. Pixel access, halving, flipping and PNG reading and writing all rely on the same
 * layout: byte (y * width + x) * 4 + channel, with no padding between rows. The pixel vector must
 * therefore match width and height whenever one of them is changed.
 */
#include "app/frontend/gl/ImageRgba.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace zuvy::frontend {

namespace {
// Clamping first makes values out of range saturate instead of wrapping, and the added half rounds
// to the nearest step: 0.5 becomes 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

ImageRgba::ImageRgba(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<std::size_t>(w * h * 4)) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set(x, y, fill);
}

// The caller keeps x and y inside the picture. With a width of 4, pixel (1, 2) starts at byte 36.
Color ImageRgba::at(int x, int y) const {
    const std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void ImageRgba::set(int x, int y, Color c) {
    std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

ImageRgba ImageRgba::halved() const {
    ImageRgba half;
    half.width = std::max(1, width / 2);
    half.height = std::max(1, height / 2);
    half.pixels.resize(static_cast<std::size_t>(half.width * half.height * 4));
    for (int y = 0; y < half.height; ++y) {
        // The clamp serves sides of one pixel, where both samples fall on the same row or column.
        // With an odd side above one the last line is left out: a width of 5 gives 2 columns, made
        // from columns 0 to 3.
        const int y0 = std::min(y * 2, height - 1), y1 = std::min(y * 2 + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(x * 2, width - 1), x1 = std::min(x * 2 + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                const auto sample = [&](int sx, int sy) {
                    return static_cast<unsigned>(pixels[static_cast<std::size_t>((sy * width + sx) * 4 + c)]);
                };
                // Halves rounded up, across then down, as the GL driver's own
                // filtering does: the levels come out as glGenerateMipmap made them.
                const unsigned top = (sample(x0, y0) + sample(x1, y0) + 1) / 2;
                // Rounding twice differs from one mean of four: samples 0 and 1 over 0 and 0 give
                // 1 and 0, then 1, where a plain mean would round to 0.
                const unsigned bottom = (sample(x0, y1) + sample(x1, y1) + 1) / 2;
                half.pixels[static_cast<std::size_t>((y * half.width + x) * 4 + c)] =
                    static_cast<std::uint8_t>((top + bottom + 1) / 2);
            }
        }
    }
    return half;
}

void ImageRgba::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Only half the rows are visited, or each pair would be swapped back. With 5 rows, 0 and 4
    // swap, 1 and 3 swap, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &pixels[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &pixels[static_cast<std::size_t>(height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

std::optional<ImageRgba> ImageRgba::loadPng(const std::filesystem::path& file, std::string& why) {
    // The error code overload reports a failed lookup as false rather than throwing, so it ends up
    // as "no file" too.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "no file " + file.string();
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used. The buffer belongs to stb and is freed once its bytes are copied.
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
