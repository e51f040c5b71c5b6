#include "app/frontend/ui/FontAtlas.h"

#include <stb_truetype.h>
#include "app/frontend/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/frontend/gl/TextureLibrary.h"

namespace zuvy::frontend {

namespace {

// Printable ASCII, Latin-1 and Latin Extended-A (the letters of the
// European languages the game speaks, œ among them), then a few signs.
constexpr int kFirstRange = 32, kFirstCount = 95;
constexpr int kSecondRange = 160, kSecondCount = 0x180 - 160;
constexpr int kExtras[] = {0x20AC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2026, 0x2022};
constexpr std::uint32_t kReplacement = '?';
// What a new atlas has room for before it first grows: about what a screen
// shows at one size (a screen shows text in many sizes). A larger one only
// costs memory and the time to hand it to GL.
constexpr int kFirstGlyphs = 16;

}  // namespace

struct FontAtlas::Info {
    stbtt_fontinfo font;
};

// A glyph as drawn at one size: where it sits in the atlas, and its box and
// advance in pixels from the pen position.
struct FontAtlas::Glyph {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;
    float xadvance = 0;
};

// One pixel size. Glyphs are rasterised into the atlas the first time some
// text needs them: a screen shows a few dozen of the two hundred or so, so
// the atlas starts with room for about that many and doubles when full.
struct FontAtlas::Baked {
    int pixels = 0;
    float scale = 0;
    int size = 0;  // the atlas is square
    unsigned texture = 0;
    std::string textureName;
    std::vector<unsigned char> alpha;  // the atlas's coverage, as GL is to have it
    std::map<std::uint32_t, Glyph> glyphs;
    // What upload() still has to hand over: a new texture (the atlas is new
    // or has grown), and the box round the glyphs added since.
    bool needsStorage = true;
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
    // Shelves filled left to right, a pixel apart so that filtering never
    // reaches a neighbour.
    int penX = 1, penY = 1, shelfHeight = 0;
};

namespace {

bool inSet(std::uint32_t cp) {
    if (cp >= static_cast<std::uint32_t>(kFirstRange) && cp < static_cast<std::uint32_t>(kFirstRange + kFirstCount))
        return true;
    if (cp >= static_cast<std::uint32_t>(kSecondRange) && cp < static_cast<std::uint32_t>(kSecondRange + kSecondCount))
        return true;
    return std::find(std::begin(kExtras), std::end(kExtras), static_cast<int>(cp)) != std::end(kExtras);
}

}  // namespace

FontAtlas::FontAtlas(const std::filesystem::path& fontFile, TextureLibrary& textures)
    : info_(std::make_unique<Info>()), textures_(textures) {
    std::ifstream in(fontFile, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("no font file " + fontFile.string());
    // Read at its exact size: the font stays in memory for the whole run.
    fontData_.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(fontData_.data()), static_cast<std::streamsize>(fontData_.size()));
    if (!in) fontData_.clear();
    if (fontData_.empty() ||
        !stbtt_InitFont(&info_->font, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0)))
        throw std::runtime_error(fontFile.string() + " is not a TrueType font");
}

FontAtlas::~FontAtlas() = default;

FontAtlas::Baked& FontAtlas::baked(int pixels) {
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    if (auto it = sizes_.find(pixels); it != sizes_.end()) return *it->second;
    auto b = std::make_unique<Baked>();
    b->pixels = pixels;
    b->scale = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(pixels));
    int size = 64;
    while (size * size < kFirstGlyphs * (pixels + 2) * (pixels + 2) * 6 / 10) size *= 2;
    b->textureName =
        "\x01"
        "font" +
        std::to_string(pixels);
    b->texture = textures_.reserve(b->textureName);
    resize(*b, size);
    return *sizes_.emplace(pixels, std::move(b)).first->second;
}

// Sampled as white with the glyphs as alpha, so text shares the UI's one
// textured path.
void FontAtlas::resize(Baked& b, int size) {
    std::vector<unsigned char> alpha(static_cast<std::size_t>(size * size), 0);
    for (int y = 0; y < b.size; ++y) {
        std::copy_n(b.alpha.begin() + static_cast<std::ptrdiff_t>(y * b.size), b.size,
                    alpha.begin() + static_cast<std::ptrdiff_t>(y * size));
    }
    b.alpha = std::move(alpha);
    b.size = size;
    b.needsStorage = true;
}

void FontAtlas::upload() {
    for (auto& [pixels, b] : sizes_) {
        if (b->needsStorage) {
            // Only the rows glyphs are on are filled in: a new atlas is mostly
            // room for glyphs to come.
            b->texture = textures_.uploadCoverage(b->textureName, b->size, b->size, nullptr);
            b->dirtyX0 = b->dirtyY0 = 0;
            b->dirtyX1 = b->size;
            b->dirtyY1 = b->penY + b->shelfHeight;
            b->needsStorage = false;
        }
        if (b->dirtyX1 > b->dirtyX0 && b->dirtyY1 > b->dirtyY0) {
            // With the blank texels round the glyphs, which filtering reads.
            const int x0 = std::max(b->dirtyX0 - 1, 0), y0 = std::max(b->dirtyY0 - 1, 0);
            const int x1 = std::min(b->dirtyX1 + 1, b->size), y1 = std::min(b->dirtyY1 + 1, b->size);
            glBindTexture(GL_TEXTURE_2D, b->texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, b->size);
            TextureLibrary::updateCoverage(x0, y0, x1 - x0, y1 - y0, b->size,
                                           &b->alpha[static_cast<std::size_t>(y0 * b->size + x0)]);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        b->dirtyX0 = b->dirtyY0 = b->dirtyX1 = b->dirtyY1 = 0;
    }
}

bool FontAtlas::covers(std::uint32_t codepoint) const {
    return inSet(codepoint) && stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)) != 0;
}

float FontAtlas::advance(int pixels, std::uint32_t codepoint) {
    if (!inSet(codepoint)) codepoint = kReplacement;
    auto it = advances_.find(codepoint);
    if (it == advances_.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_->font, stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)), &advance,
                               &bearing);
        it = advances_.emplace(codepoint, advance).first;
    }
    return stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(pixels)) * static_cast<float>(it->second);
}

const FontAtlas::Glyph& FontAtlas::glyph(Baked& sheet, std::uint32_t codepoint) {
    if (!inSet(codepoint)) codepoint = kReplacement;
    if (auto it = sheet.glyphs.find(codepoint); it != sheet.glyphs.end()) return it->second;
    const stbtt_fontinfo& font = info_->font;
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font, index, sheet.scale, sheet.scale, &x0, &y0, &x1, &y1);
    Glyph g;
    g.xadvance = sheet.scale * static_cast<float>(advance);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        if (sheet.penX + w + 1 > sheet.size) {
            sheet.penX = 1;
            sheet.penY += sheet.shelfHeight + 1;
            sheet.shelfHeight = 0;
        }
        while (sheet.penX + w + 1 > sheet.size || sheet.penY + h + 1 > sheet.size) resize(sheet, sheet.size * 2);
        stbtt_MakeGlyphBitmap(&font, &sheet.alpha[static_cast<std::size_t>(sheet.penY * sheet.size + sheet.penX)], w, h,
                              sheet.size, sheet.scale, sheet.scale, index);
        if (sheet.dirtyX1 <= sheet.dirtyX0) {
            sheet.dirtyX0 = sheet.penX;
            sheet.dirtyY0 = sheet.penY;
            sheet.dirtyX1 = sheet.penX + w;
            sheet.dirtyY1 = sheet.penY + h;
        } else {
            sheet.dirtyX0 = std::min(sheet.dirtyX0, sheet.penX);
            sheet.dirtyY0 = std::min(sheet.dirtyY0, sheet.penY);
            sheet.dirtyX1 = std::max(sheet.dirtyX1, sheet.penX + w);
            sheet.dirtyY1 = std::max(sheet.dirtyY1, sheet.penY + h);
        }
        g.x0 = sheet.penX;
        g.y0 = sheet.penY;
        g.x1 = sheet.penX + w;
        g.y1 = sheet.penY + h;
        g.xoff = static_cast<float>(x0);
        g.yoff = static_cast<float>(y0);
        g.xoff2 = static_cast<float>(x0 + w);
        g.yoff2 = static_cast<float>(y0 + h);
        sheet.penX += w + 1;
        sheet.shelfHeight = std::max(sheet.shelfHeight, h);
    }
    return sheet.glyphs.emplace(codepoint, g).first->second;
}

float FontAtlas::lineHeight(float pixels) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    return static_cast<float>(ascent - descent + gap) * stbtt_ScaleForPixelHeight(&info_->font, pixels);
}

float FontAtlas::ascent(float pixels) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info_->font, pixels);
}

std::vector<std::uint32_t> FontAtlas::decodeUtf8(std::string_view utf8) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            out.push_back(kReplacement);  // a stray byte: shown, not dropped, so the fault is visible
            ++i;
            continue;
        }
        std::uint32_t cp = length == 1 ? c : c & (0xff >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3f);
        }
        out.push_back(valid ? cp : kReplacement);
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// From the font's metrics alone: fitting a text tries several sizes, and
// an atlas for each size tried would hold glyphs nobody draws.
float FontAtlas::width(std::string_view utf8, float pixels) {
    const int atlasPixels = std::clamp(static_cast<int>(std::lround(pixels)), kMinPixels, kMaxPixels);
    const float scale = pixels / static_cast<float>(atlasPixels);
    float x = 0;
    for (std::uint32_t cp : decodeUtf8(utf8)) x += advance(atlasPixels, cp) * scale;
    return x;
}

unsigned FontAtlas::layoutLine(std::string_view utf8, float pixels, Vec2 origin, std::vector<GlyphQuad>& out) {
    Baked& b = baked(static_cast<int>(std::lround(pixels)));
    // Sizes past the largest atlas are drawn from it, scaled up.
    const float scale = pixels / static_cast<float>(b.pixels);
    const float inv = 1.0f / static_cast<float>(b.size);
    float x = origin.x;
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        const Glyph& g = glyph(b, cp);
        if (g.x1 > g.x0) {
            GlyphQuad q;
            // The atlas counts y downwards from the baseline; the screen goes up.
            q.min = Vec2(x + g.xoff * scale, origin.y - g.yoff2 * scale);
            q.max = Vec2(x + g.xoff2 * scale, origin.y - g.yoff * scale);
            q.uvMin = Vec2(static_cast<float>(g.x0) * inv, static_cast<float>(g.y1) * inv);
            q.uvMax = Vec2(static_cast<float>(g.x1) * inv, static_cast<float>(g.y0) * inv);
            out.push_back(q);
        }
        x += g.xadvance * scale;
    }
    return b.texture;
}

std::vector<std::string> FontAtlas::wrap(std::string_view utf8, float pixels, float maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view paragraph =
            utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', i);
            if (space == std::string_view::npos) space = paragraph.size();
            const std::string_view word = paragraph.substr(i, space - i);
            const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && maxWidth > 0 && width(candidate, pixels) > maxWidth) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = candidate;
            }
            i = space + 1;
        }
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace zuvy::frontend
