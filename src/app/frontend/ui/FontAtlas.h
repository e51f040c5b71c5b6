#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace zuvy::frontend {

class TextureLibrary;

// One glyph placed for drawing: a screen quad (y up) and its atlas corners.
struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

// A TrueType font drawn from atlases, one per pixel size, so text is sharp
// at any size the UI asks for. A glyph is rasterised the first time a text
// needs it at that size, into the atlas's copy in memory; GL gets what is new
// in one go per atlas (upload()) before the frame draws with it. Covers
// Latin-1, Latin Extended-A and a few signs the game shows (euro, dashes,
// German quotes, ellipsis); anything else is drawn as '?'.
class FontAtlas {
public:
    // Throws std::runtime_error when the font file is missing or unusable.
    FontAtlas(const std::filesystem::path& fontFile, TextureLibrary& textures);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Sizes are rounded to whole pixels and kept within these bounds.
    static constexpr int kMinPixels = 6;
    static constexpr int kMaxPixels = 160;

    float lineHeight(float pixels) const;
    float ascent(float pixels) const;
    float width(std::string_view utf8, float pixels);
    // Quads for one line whose baseline starts at `origin`; returns the atlas
    // texture, which shows the line's glyphs once upload() has run.
    unsigned layoutLine(std::string_view utf8, float pixels, Vec2 origin, std::vector<GlyphQuad>& out);
    // Hands GL the glyphs rasterised since the last call. Call before drawing
    // with the atlases: a texture changed after a queued draw that reads it
    // makes a software renderer finish everything queued first.
    void upload();

    // Splits text into lines at '\n' and where a line would pass `maxWidth`
    // (between words; a single long word stays whole).
    std::vector<std::string> wrap(std::string_view utf8, float pixels, float maxWidth);

    static std::vector<std::uint32_t> decodeUtf8(std::string_view utf8);
    // Whether the letter is drawn as itself, not as the '?' put in its place.
    bool covers(std::uint32_t codepoint) const;

private:
    struct Baked;
    struct Glyph;
    Baked& baked(int pixels);
    const Glyph& glyph(Baked& sheet, std::uint32_t codepoint);
    void resize(Baked& baked, int size);
    // A glyph's advance at an atlas size, as drawn there.
    float advance(int pixels, std::uint32_t codepoint);

    std::vector<unsigned char> fontData_;
    struct Info;
    std::unique_ptr<Info> info_;
    TextureLibrary& textures_;
    std::map<int, std::unique_ptr<Baked>> sizes_;
    std::map<std::uint32_t, int> advances_;  // in font units
};

}  // namespace zuvy::frontend
