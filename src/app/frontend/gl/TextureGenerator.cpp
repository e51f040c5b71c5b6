/*
 * Paints small textures from a name alone. generate() first looks the name up in named(), which
 * returns a Painter, a function from a place (u, v) in the unit square to a colour, and paint()
 * calls it once per pixel. Other names are read as a kind followed by one or two hex colours, and
 * whatever does not parse gives nullopt. No state is kept and the noise is a plain hash of its
 * coordinates, so a name gives the same picture each time.
 */
#include "app/frontend/gl/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace zuvy::frontend {

namespace {

constexpr float kPi = 3.14159265358979f;
using Painter = std::function<Color(float u, float v)>;

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Takes 0xRRGGBB and sets alpha to 1: 0xffd23f becomes 255, 210 and 63 over 255, about (1, 0.82,
// 0.25).
Color rgb(std::uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, 1};
}

// Repeatable grain without a random source: the look must not change
// between runs or screenshots would not compare.
float noise(int x, int y) {
    // Unsigned on purpose: the products overflow, which wraps for unsigned and is undefined for
    // int. The low 16 bits end up as a value from 0 to 1, both included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

ImageRgba paint(const Painter& painter) {
    ImageRgba image(TextureGenerator::kSize, TextureGenerator::kSize);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Samples the pixel's centre, so u and v stay strictly between 0 and 1. Four pixels
            // would give 0.125, 0.375, 0.625 and 0.875.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
            image.set(x, y, painter(u, v));
        }
    return image;
}

// Coverage of a disc with a soft rim 1 / 40 wide, centred on the radius. For 0.22 it is 1 up to
// 0.2075, one half at 0.22 and 0 from 0.2325 on.
float smoothEdge(float distance, float radius) { return std::clamp((radius - distance) * 40.0f + 0.5f, 0.0f, 1.0f); }

Painter stripes(Color a, Color b, float count) {
    return [=](float u, float v) {
        // Depends on u + v only, hence diagonal bands. Crossing the texture once adds count * pi,
        // so a count of 6 gives three pairs of bands and, being even, meets itself at the edge.
        const float s = std::sin((u + v) * kPi * count);
        return mix(a, b, std::clamp(s * 4.0f + 0.5f, 0.0f, 1.0f));
    };
}

Painter dots(Color base, Color dot, float cells, float radius) {
    return [=](float u, float v) {
        const float cu = u * cells, cv = v * cells;
        const float row = std::floor(cv);
        // Every other row shifts by half a cell, like printed fabric.
        const float shift = static_cast<int>(row) % 2 != 0 ? 0.5f : 0.0f;
        // Offset from the middle of the cell, -0.5 to 0.5 each way, so `radius` is in cells and
        // one above 0.5 would be cut off at the cell's border.
        const float dx = cu + shift - std::floor(cu + shift) - 0.5f, dy = cv - row - 0.5f;
        return mix(base, dot, smoothEdge(std::sqrt(dx * dx + dy * dy), radius));
    };
}

// A five-pointed star of unit outer radius, tested in polar form.
float starMask(float x, float y, float size) {
    const float r = std::sqrt(x * x + y * y) / size;
    const float a = std::atan2(y, x) + kPi / 2;
    // Folds the angle into one of five equal sectors, from -pi/5 to pi/5 with 0 at a tip. The
    // added 20 pi is exactly 50 sectors: it shifts nothing but keeps fmod's input positive, as its
    // result takes the input's sign.
    const float sector = std::fmod(a + 20 * kPi, 2 * kPi / 5) - kPi / 5;
    // Gives 1 at a tip and 0.45 in the notch between two. Halved below and scaled by `size`, a
    // size of 0.8 puts the tips 0.4 from the centre and the notches 0.18, so a star stays inside
    // its cell.
    const float edge = 0.45f + 0.55f * std::pow(std::abs(std::cos(sector * 2.5f)), 6.0f);
    return std::clamp((edge * 0.5f - r) * 30.0f, 0.0f, 1.0f);
}

Painter stars(Color base, Color star) {
    return [=](float u, float v) {
        const float cells = 4;
        const float dx = std::fmod(u * cells, 1.0f) - 0.5f, dy = std::fmod(v * cells, 1.0f) - 0.5f;
        return mix(base, star, starMask(dx, dy, 0.8f));
    };
}

Painter grainy(Color a, Color b, float amount) {
    return [=](float u, float v) {
        // Gets back the pixel paint() is at: u * kSize is the index plus a half, which truncates
        // to the index even with some rounding error.
        const int x = static_cast<int>(u * TextureGenerator::kSize), y = static_cast<int>(v * TextureGenerator::kSize);
        // Mixes grain per pixel with blocks of 8 by 8 pixels. The weights add up to 1, so the
        // blend stays between the two colours.
        return mix(a, b, noise(x, y) * amount + noise(x / 8, y / 8) * (1 - amount));
    };
}

// Value noise that is smooth between the points of a `cells` x `cells`
// lattice and wraps at the texture's edge, so the texture tiles.
float smoothNoise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Eases in and out with zero slope at the lattice points, where straight blending would show
    // creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) {
        // Wraps the lattice point before hashing it: with 4 cells and u = 0.9, x is 3.6 and the
        // right neighbour, 4, becomes 0, the same point the left edge starts from. The seed moves
        // to another stretch of the hash, so layers do not repeat each other. `cells` must be
        // above zero.
        return noise(((i % cells) + cells) % cells + seed * 977, ((j % cells) + cells) % cells);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Grass: soft patches of lighter and darker green, a fine grain, and now
// and then a darker blade, with no hard-edged blocks.
Painter grass(Color dark, Color light) {
    return [=](float u, float v) {
        const int x = static_cast<int>(u * TextureGenerator::kSize), y = static_cast<int>(v * TextureGenerator::kSize);
        const float patches = smoothNoise(u, v, 4, 1) * 0.55f + smoothNoise(u, v, 16, 2) * 0.3f;
        const float grain = noise(x, y) * 0.15f;
        Color c = mix(dark, light, std::clamp(patches + grain, 0.0f, 1.0f));
        // Samples the hash elsewhere than the grain does, so blades do not simply follow the
        // brightest grain. About 7 in 100 values pass the threshold.
        if (noise(x + 7, y * 3) > 0.93f) c = mix(c, dark, 0.6f);
        return c;
    };
}

// A face for a sphere of the primitive mesh, whose u runs round from +x
// and whose front (+z) is at u = 0.25: two dark eyes on the equator, rosy
// cheeks and a smile below, on white so that the renderer's colour is the
// skin's. The eyes are drawn large: far off, the mipmaps fade them into
// the skin first.
Painter face() {
    const Color eye = rgb(0x1f1a29), cheek = rgb(0xffc4cc), mouth = rgb(0xa8384a), white{1, 1, 1, 1};
    return [=](float u, float v) {
        const auto inside = [&](float cu, float cv, float ru, float rv) {
            const float du = (u - cu) / ru, dv = (v - cv) / rv;
            return du * du + dv * dv < 1.0f;
        };
        for (const float side : {-1.0f, 1.0f}) {
            // The first hit wins, so an eye goes over a cheek. All features lie between u = 0.122
            // and 0.378, clear of the seam, and need no wrapping.
            if (inside(0.25f + side * 0.06f, 0.51f, 0.03f, 0.06f)) return eye;
            if (inside(0.25f + side * 0.1f, 0.405f, 0.028f, 0.03f)) return cheek;
        }
        // A shallow arc, lower in the middle than at the corners.
        const float du = (u - 0.25f) / 0.045f;
        if (std::abs(du) < 1.0f && std::abs(v - (0.36f + 0.03f * du * du)) < 0.014f) return mouth;
        return white;
    };
}

// The fixed names hold no dash, so they cannot hide one of the patterns generate() splits at
// dashes.
std::optional<Painter> named(std::string_view name) {
    if (name == "face") return face();
    if (name == "skin_sunny") return dots(rgb(0xffd23f), rgb(0xff8c42), 5, 0.22f);
    if (name == "skin_berry") return stripes(rgb(0xd7263d), rgb(0x8e3bd6), 6);
    if (name == "skin_mint") return dots(rgb(0x7fe3c1), rgb(0xffffff), 6, 0.18f);
    if (name == "skin_stars") return stars(rgb(0x1b2a6b), rgb(0xffe066));
    if (name == "skin_stripes") return stripes(rgb(0xffffff), rgb(0xe63946), 8);
    if (name == "skin_gold")
        return [](float u, float v) {
            const float shine = 0.5f + 0.5f * std::sin((u * 3 + v * 5) * kPi);
            return mix(rgb(0xb8860b), rgb(0xffe27a), shine);
        };
    if (name == "grass") return grass(rgb(0x4f9c3c), rgb(0x8fcf5e));
    if (name == "path") return grainy(rgb(0xd9b77e), rgb(0xeacb95), 0.6f);
    if (name == "water")
        return [](float u, float v) {
            // Six waves across u, each bent sideways by up to 0.6 / 6 = 0.1 of the width. Whole
            // periods in both directions let the picture tile.
            const float wave = 0.5f + 0.5f * std::sin((u * 6 + std::sin(v * 2 * kPi) * 0.6f) * 2 * kPi);
            return mix(rgb(0x2f8fd8), rgb(0x63b8f2), wave * 0.6f);
        };
    if (name == "wood")
        return [](float u, float v) {
            const float ring = 0.5f + 0.5f * std::sin((u * 10 + std::sin(v * 3 * kPi) * 0.4f) * 2 * kPi);
            return mix(rgb(0x8b5a2b), rgb(0xa97142), ring);
        };
    if (name == "brick")
        return [](float u, float v) {
            const float rows = 8, cols = 4;
            const float row = std::floor(v * rows);
            // Odd rows are pushed along by half a brick. With 8 rows, an even number, the bond
            // carries on across the top and bottom edges.
            const float bu = std::fmod(u * cols + (static_cast<int>(row) % 2 ? 0.5f : 0.0f), 1.0f);
            const float bv = v * rows - row;
            // Joints are measured in bricks: 0.06 of a quarter of the width and 0.1 of an eighth
            // of the height are 0.015 and 0.0125, so they look about equally wide.
            const bool mortar = bu < 0.06f || bv < 0.1f;
            return mortar ? rgb(0xe8e0d0) : rgb(0xb5523b);
        };
    if (name == "checker")
        return [](float u, float v) {
            const bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 != 0;
            return odd ? rgb(0xffffff) : rgb(0xd0d0d0);
        };
    return std::nullopt;
}

}  // namespace

std::optional<Color> TextureGenerator::parseHex(std::string_view text) {
    // Drops one leading '#'; exactly six hex digits of either case must remain. That is 24 bits,
    // so `value` cannot overflow.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return rgb(value);
}

std::optional<ImageRgba> TextureGenerator::generate(std::string_view name) {
    if (auto painter = named(name)) return paint(*painter);
    // Patterns: kind-colour[-colour].
    const auto dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view kind = name.substr(0, dash);
    const std::string_view rest = name.substr(dash + 1);
    if (kind == "color") {
        const auto c = parseHex(rest);
        if (!c) return std::nullopt;
        // One flat colour needs no painter, so a small image will do.
        return ImageRgba(8, 8, *c);
    }
    const auto second = rest.find('-');
    if (second == std::string_view::npos) return std::nullopt;
    // For "stripes-ffffff-e63946" the two halves are "ffffff" and "e63946". A further dash would
    // stay in the second half, make it longer than six characters and so fail in parseHex().
    const auto a = parseHex(rest.substr(0, second));
    const auto b = parseHex(rest.substr(second + 1));
    if (!a || !b) return std::nullopt;
    if (kind == "stripes") return paint(stripes(*a, *b, 6));
    if (kind == "dots") return paint(dots(*a, *b, 5, 0.2f));
    return std::nullopt;
}

}  // namespace zuvy::frontend
