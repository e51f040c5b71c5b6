/*
 * Bakes one TrueType font into a square texture for each whole pixel size, on first use, and turns
 * UTF-8 text into widths, textured quads and wrapped lines. width() and layoutLine() round the
 * asked size, fetch the glyph set through baked() and step over the decoded text with the same
 * advances and the same fallback, so measured and drawn text agree; wrap() breaks lines by calling
 * width(). The font bytes must stay in fontData_ unchanged, because each bake reads them again and
 * info_ points into them.
 */
#include "app/frontend/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/frontend/ImageRgba.h"
#include "app/frontend/TextureLibrary.h"

namespace zuvy::frontend {

namespace {

// Printable ASCII and Latin-1, then the few signs outside it.
constexpr int kFirstRange = 32, kFirstCount = 95;
constexpr int kSecondRange = 160, kSecondCount = 96;
constexpr int kExtras[] = {0x20AC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x2022};
// Must lie inside a baked range: width() and layoutLine() use the result of looking it up without
// a check.
constexpr std::uint32_t kReplacement = '?';

}  // namespace

// stb keeps a pointer to the font bytes here, not a copy.
struct FontAtlas::Info {
    stbtt_fontinfo font;
};

struct FontAtlas::Baked {
    int pixels = 0;
    int size = 0;  // the atlas is square
    unsigned texture = 0;
    std::map<std::uint32_t, stbtt_packedchar> glyphs;
};

FontAtlas::FontAtlas(const std::filesystem::path& fontFile, TextureLibrary& textures)
    : info_(std::make_unique<Info>()), textures_(textures) {
    std::ifstream in(fontFile, std::ios::binary);
    if (!in) throw std::runtime_error("no font file " + fontFile.string());
    fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The empty check comes first because stb reads the header without being told a length. Index
    // 0 picks the first font when the file is a collection.
    if (fontData_.empty() || !stbtt_InitFont(&info_->font, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0)))
        throw std::runtime_error(fontFile.string() + " is not a TrueType font");
}

// Defaulted here, where Info and Baked are complete types, as deleting them through unique_ptr
// needs.
FontAtlas::~FontAtlas() = default;

// Clamping comes before the lookup, so all sizes beyond a limit share one entry. The set lives on
// the heap, owned by sizes_, so the reference outlasts later insertions.
FontAtlas::Baked& FontAtlas::baked(int pixels) {
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    if (auto it = sizes_.find(pixels); it != sizes_.end()) return *it->second;
    auto b = std::make_unique<Baked>();
    b->pixels = pixels;
    // About 200 glyphs, each at most a square of the size: room enough with padding.
    int size = 128;
    while (size * size < 200 * (pixels + 2) * (pixels + 2) * 6 / 10) size *= 2;
    std::vector<stbtt_packedchar> first(kFirstCount), second(kSecondCount), extra(std::size(kExtras));
    std::vector<unsigned char> alpha;
    // A size of 32 would ask for 138720 texels above and so start at 512 square. When the glyphs
    // do not fit, the whole pack starts again on a cleared bitmap twice as wide, up to 4096.
    for (;; size *= 2) {
        alpha.assign(static_cast<std::size_t>(size * size), 0);
        stbtt_pack_context pack;
        // Stride 0 means tightly packed rows; the padding of 1 keeps neighbouring glyphs from
        // bleeding into each other when filtered.
        if (!stbtt_PackBegin(&pack, alpha.data(), size, size, 0, 1, nullptr))
            throw std::runtime_error("cannot bake the font");
        stbtt_pack_range ranges[3] = {};
        // A positive size is the height from ascent to descent, the same measure that lineHeight()
        // and ascent() scale by.
        ranges[0] = {static_cast<float>(pixels), kFirstRange, nullptr, kFirstCount, first.data(), 0, 0};
        ranges[1] = {static_cast<float>(pixels), kSecondRange, nullptr, kSecondCount, second.data(), 0, 0};
        // stb takes a pointer to non-const ints, so the constant list is copied.
        int extras[std::size(kExtras)];
        std::copy(std::begin(kExtras), std::end(kExtras), extras);
        ranges[2] = {static_cast<float>(pixels), 0, extras, static_cast<int>(std::size(kExtras)), extra.data(), 0, 0};
        const int ok = stbtt_PackFontRanges(&pack, fontData_.data(), 0, ranges, 3);
        stbtt_PackEnd(&pack);
        if (ok) break;
        if (size >= 4096) break;  // glyphs that did not fit draw as nothing
    }
    b->size = size;
    for (int i = 0; i < kFirstCount; ++i) b->glyphs[static_cast<std::uint32_t>(kFirstRange + i)] = first[static_cast<std::size_t>(i)];
    for (int i = 0; i < kSecondCount; ++i) b->glyphs[static_cast<std::uint32_t>(kSecondRange + i)] = second[static_cast<std::size_t>(i)];
    for (std::size_t i = 0; i < std::size(kExtras); ++i) b->glyphs[static_cast<std::uint32_t>(kExtras[i])] = extra[i];
    // White with the glyph as alpha, so text shares the UI's one textured path.
    ImageRgba image(size, size);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        image.pixels[i * 4 + 0] = image.pixels[i * 4 + 1] = image.pixels[i * 4 + 2] = 255;
        image.pixels[i * 4 + 3] = alpha[i];
    }
    // The literal is in two parts because 'f' is a hex digit: joined, "\x01f" would be read as one
    // character.
    b->texture = textures_.upload("\x01" "font" + std::to_string(pixels), image, false);
    return *sizes_.emplace(pixels, std::move(b)).first->second;
}

// The descent is negative in font units, so subtracting it adds. With ascent 800, descent -200 and
// gap 100, 20 pixels give a scale of 0.02 and a line of 22.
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

// The lead byte gives the length, then each following byte adds six bits. E2 82 AC starts as 2,
// becomes 0x82 and ends as 0x20AC.
std::vector<std::uint32_t> FontAtlas::decodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Length 0 covers continuation bytes without a lead and bytes from 0xF8 up.
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
            out.push_back(kReplacement);  // a stray byte: shown, not dropped, so the fault is visible
            ++i;
            continue;
        }
        std::uint32_t cp = length == 1 ? c : c & (0xff >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3f);
        }
        out.push_back(valid ? cp : kReplacement);
        // After a broken sequence only the lead byte is passed, so what follows is decoded afresh:
        // E2 41 41 gives "?AA".
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// Sums the advances, without kerning. The last glyph counts with its full advance, not its visible
// edge.
float FontAtlas::width(std::string_view utf8, float pixels) {
    std::vector<GlyphQuad> quads;
    Baked& b = baked(static_cast<int>(std::lround(pixels)));
    // Makes up for the rounding as well as the clamping: 17.4 is measured from the set baked at
    // 17, stretched by 17.4 / 17.
    const float scale = pixels / static_cast<float>(b.pixels);
    float x = 0;
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        auto it = b.glyphs.find(cp);
        if (it == b.glyphs.end()) it = b.glyphs.find(kReplacement);
        x += it->second.xadvance * scale;
    }
    return x;
}

// The origin is the left end of the baseline. Quads are appended to what `out` already holds, and
// all of them use the returned texture. A newline has no glyph and would show as '?', so split the
// text first.
unsigned FontAtlas::layoutLine(std::string_view utf8, float pixels, Vec2 origin, std::vector<GlyphQuad>& out) {
    Baked& b = baked(static_cast<int>(std::lround(pixels)));
    // Sizes past the largest atlas are drawn from it, scaled up.
    const float scale = pixels / static_cast<float>(b.pixels);
    const float inv = 1.0f / static_cast<float>(b.size);
    float x = origin.x;
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        auto it = b.glyphs.find(cp);
        if (it == b.glyphs.end()) it = b.glyphs.find(kReplacement);
        const stbtt_packedchar& g = it->second;
        // Glyphs without ink, such as the space, only move the pen.
        if (g.x1 > g.x0) {
            GlyphQuad q;
            // The atlas counts y downwards from the baseline; the screen goes up.
            q.min = Vec2(x + g.xoff * scale, origin.y - g.yoff2 * scale);
            q.max = Vec2(x + g.xoff2 * scale, origin.y - g.yoff * scale);
            // The bitmap is uploaded top row first, so the glyph's lower edge y1 belongs to the
            // quad's lower corner.
            q.uvMin = Vec2(g.x0 * inv, g.y1 * inv);
            q.uvMax = Vec2(g.x1 * inv, g.y0 * inv);
            out.push_back(q);
        }
        x += g.xadvance * scale;
    }
    return b.texture;
}

// Breaks greedily at spaces, and always at newlines. Every paragraph yields at least one line, so
// empty text gives one empty line. Leading spaces vanish, because an empty line takes the next
// word without a separator.
std::vector<std::string> FontAtlas::wrap(std::string_view utf8, float pixels, float maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', i);
            if (space == std::string_view::npos) space = paragraph.size();
            const std::string_view word = paragraph.substr(i, space - i);
            const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // A word wider than the limit gets a line of its own and is not split; a limit of 0 or
            // less turns wrapping off.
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
