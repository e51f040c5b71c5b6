#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/frontend/gl/ImageRgba.h"

namespace zuvy::frontend {

// GL textures by name, made on first use: painted in code when the
// generator knows the name, else read from `<folder>/<name>.png`. A name
// with neither is reported once and drawn plain white, so a missing picture
// shows as an untextured surface instead of stopping the game.
class TextureLibrary {
public:
    using Reporter = std::function<void(const std::string&)>;

    TextureLibrary(std::filesystem::path folder, Reporter report);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    unsigned get(const std::string& name);
    // Plain white as the world's textures are made (repeating, with mipmaps).
    unsigned white();
    // Plain white as the UI's textures are made (clamped, one level): a
    // software renderer builds its code per way of sampling, so the UI keeps
    // to one.
    unsigned uiWhite();
    // An image made by the caller (font atlas, sprite sheet); replaced if the name exists.
    unsigned upload(const std::string& name, const ImageRgba& image, bool repeat);
    // The texture of that name, made without an image if it is new, for a
    // caller that hands over the image later.
    unsigned reserve(const std::string& name);
    // A single-channel coverage image (a font atlas) that samples as white
    // with the coverage as alpha: a quarter of the memory of the same image
    // in RGBA, and the same to the shaders. Replaced if the name exists.
    // Without `coverage` only the room for it is made, its texels to be
    // filled in by the caller (glTexSubImage2D); until then they hold anything.
    unsigned uploadCoverage(const std::string& name, int width, int height, const unsigned char* coverage);
    // Texels of the bound coverage texture from rows `rowLength` apart
    // (GL_UNPACK_ROW_LENGTH set to it by the caller).
    static void updateCoverage(int x, int y, int width, int height, int rowLength, const unsigned char* coverage);

private:
    // Coverage as luminance-alpha pairs (white, coverage): GL ES has no swizzle.
    static std::vector<unsigned char> whiteWithAlpha(const unsigned char* coverage, int width, int height,
                                                     int rowLength);

    std::filesystem::path folder_;
    Reporter report_;
    std::unordered_map<std::string, unsigned> textures_;
};

}  // namespace zuvy::frontend
