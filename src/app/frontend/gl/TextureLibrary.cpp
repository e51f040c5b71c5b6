/*
 * Keeps GL textures by name in one map and fills it as names are asked for. A lookup tries the
 * map, then the code painter, then a PNG file, and falls back to white; whatever it finds goes
 * through the shared upload path and stays in the map until the library is destroyed. Font
 * coverage takes a second path with one channel, which depends on whether the build runs on GL ES.
 * Each call here that touches GL needs a current context, the destructor included.
 */
#include "app/frontend/gl/TextureLibrary.h"

#include "app/frontend/gl/GlApi.h"

#include "app/frontend/gl/AssetFile.h"
#include "app/frontend/gl/TextureGenerator.h"
#include "platform/scene/AssetUses.h"

namespace zuvy::frontend {

namespace {
constexpr const char* kWhite = "\x01white";  // a name no scene can ask for
constexpr const char* kUiWhite = "\x01ui white";
}  // namespace

TextureLibrary::TextureLibrary(std::filesystem::path folder, Reporter report)
    : folder_(std::move(folder)), report_(std::move(report)) {}

// A missing name shares the id of the white texture, so one id can come up more than once; GL
// ignores names that are already deleted.
TextureLibrary::~TextureLibrary() {
    for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
}

// Only an id is made here, with no storage or sampling state. A later upload under the same name
// fills that id, so a caller that took it earlier can go on using it.
unsigned TextureLibrary::reserve(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint id = 0;
    glGenTextures(1, &id);
    textures_[name] = id;
    return id;
}

// Replacing an image keeps the id, because only the storage behind it is specified again. The
// texture is left bound on the active unit.
unsigned TextureLibrary::upload(const std::string& name, const ImageRgba& image, bool repeat) {
    const GLuint id = reserve(name);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The mipmap filter needs the whole chain down to 1 by 1, or GL treats the texture as
    // incomplete. A 128 by 128 image gets levels 1 to 7 from the loop below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, repeat ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (repeat) {
        // Made here rather than by glGenerateMipmap: a software renderer makes
        // them with a shader of its own, whose compile costs more than the
        // loop below for every texture of a level together.
        ImageRgba level = image.halved();
        for (int n = 1;; ++n) {
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.pixels.data());
            if (level.width == 1 && level.height == 1) break;
            level = level.halved();
        }
    }
    return id;
}

// The pairs start as all 255, so only each second byte is written. With width 2 and rowLength 5,
// pixel (1, 1) reads coverage[6] and writes pairs[7]. Without coverage the result is opaque white.
std::vector<unsigned char> TextureLibrary::whiteWithAlpha(const unsigned char* coverage, int width, int height,
                                                          int rowLength) {
    std::vector<unsigned char> pairs(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2, 255);
    if (!coverage) return pairs;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pairs[static_cast<std::size_t>((y * width + x) * 2 + 1)] =
                coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(rowLength) +
                         static_cast<std::size_t>(x)];
    return pairs;
}

// Works on whichever texture is bound, so the caller binds the coverage texture first. The format
// has to match the one uploadCoverage chose for the same build.
void TextureLibrary::updateCoverage(int x, int y, int width, int height, int rowLength, const unsigned char* coverage) {
    if (kGlEs) {
        const std::vector<unsigned char> pairs = whiteWithAlpha(coverage, width, height, rowLength);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);  // the pairs are packed
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, pairs.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage);
    }
}

unsigned TextureLibrary::uploadCoverage(const std::string& name, int width, int height, const unsigned char* coverage) {
    const GLuint id = reserve(name);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (kGlEs) {
        // WebGL has no swizzle: white and coverage are stored as luminance and alpha.
        const std::vector<unsigned char> pairs = whiteWithAlpha(coverage, width, height, width);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                     coverage ? pairs.data() : nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
        // Red, green and blue read as one and alpha reads the stored channel, which gives shaders
        // the same values as the pairs do on GL ES.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

unsigned TextureLibrary::white() {
    if (auto it = textures_.find(kWhite); it != textures_.end()) return it->second;
    return upload(kWhite, ImageRgba(4, 4, Color{1, 1, 1, 1}), true);
}

unsigned TextureLibrary::uiWhite() {
    if (auto it = textures_.find(kUiWhite); it != textures_.end()) return it->second;
    return upload(kUiWhite, ImageRgba(4, 4, Color{1, 1, 1, 1}), false);
}

// A name painted in code wins over a file of the same name. An empty name means no texture and
// gives white without a report.
unsigned TextureLibrary::get(const std::string& name) {
    if (name.empty()) return white();
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (auto painted = TextureGenerator::generate(name)) return upload(name, *painted, true);
    // This reason stands when assetFile gives no path; otherwise loadPng is handed the string.
    std::string why = "not a plain name inside the textures folder";
    const auto path = assetFile(folder_, name, ".png");
    if (auto file = path ? ImageRgba::loadPng(*path, why) : std::nullopt) {
        // Files are stored top row first; GL's texture origin is the bottom.
        file->flipVertically();
        return upload(name, *file, true);
    }
    if (report_)
        report_("texture '" + name + "' is neither painted in code nor a file (" + why + "); drawn white" +
                asset_uses::askedForAt(name));
    // Storing white under the missing name makes the next lookup end at the map, which is why the
    // report comes once.
    const GLuint id = white();
    textures_[name] = id;
    return id;
}

}  // namespace zuvy::frontend
