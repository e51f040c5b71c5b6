/*
 * Checks the pictures the game paints in code, by looking at their pixels rather than comparing
 * them with stored images. Textures are asked for by name, and a name that cannot be painted must
 * give an empty result. The face is also laid on the sphere's mesh, because its eyes are only
 * right in relation to that mesh's texture coordinates. Icons are judged by their alpha alone:
 * enough shape, and enough room around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/frontend/gl/PrimitiveMesh.h"
#include "app/frontend/gl/TextureGenerator.h"
#include "app/frontend/ui/IconPainter.h"

namespace zuvy::frontend {
namespace {

// Counts colours by packing red, green and blue into one number, so 255, 0, 0 becomes 0xff0000.
// Alpha is left out: pixels that differ only in transparency count as one colour.
std::size_t distinctColours(const ImageRgba& image) {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        seen.insert(static_cast<std::uint32_t>(image.pixels[i]) << 16 |
                    static_cast<std::uint32_t>(image.pixels[i + 1]) << 8 | image.pixels[i + 2]);
    return seen.size();
}

TEST(TextureGenerator, PaintsEachSkinDifferently) {
    const char* skins[] = {"skin_sunny", "skin_berry", "skin_mint", "skin_stars", "skin_stripes", "skin_gold"};
    std::set<std::vector<std::uint8_t>> pictures;
    for (const char* name : skins) {
        const auto image = TextureGenerator::generate(name);
        ASSERT_TRUE(image) << name;
        EXPECT_GT(distinctColours(*image), 1u) << name << " is one flat colour";
        pictures.insert(image->pixels);
    }
    // The set merges equal pictures, so two skins painted alike would leave fewer entries than
    // names.
    EXPECT_EQ(pictures.size(), std::size(skins));
}

TEST(TextureGenerator, ReadsColoursFromPatternNames) {
    const auto plain = TextureGenerator::generate("color-ff0000");
    ASSERT_TRUE(plain);
    const Color c = plain->at(3, 3);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    const auto stripes = TextureGenerator::generate("stripes-00ff00-0000ff");
    ASSERT_TRUE(stripes);
    EXPECT_GT(distinctColours(*stripes), 1u);
}

TEST(TextureGenerator, RefusesNamesItDoesNotPaint) {
    for (const char* name : {"", "skin_unknown", "color-12345", "color-gg0000", "stripes-ff0000", "dots-ff0000-zz0000",
                             "wave-ff0000-00ff00"})
        EXPECT_FALSE(TextureGenerator::generate(name)) << name;
    // A leading # and capital digits are accepted; 0x80 is 128, hence 128 / 255.
    EXPECT_EQ(TextureGenerator::parseHex("#80FF00")->r, 128.0f / 255.0f);
}

// The face is painted for the sphere primitive: laid on its mesh, the eyes
// must look out of the front (+z), one each side, at about the equator.
TEST(TextureGenerator, TheFaceOnTheSphereMeshLooksAlongZ) {
    const auto face = TextureGenerator::generate("face");
    ASSERT_TRUE(face);
    for (int detail = 0; detail < 2; ++detail) {
        const PrimitiveMesh sphere = PrimitiveMesh::build(MeshPrimitive::Sphere, detail);
        int dark = 0, left = 0, right = 0;
        for (std::size_t i = 0; i + 2 < sphere.indices.size(); i += 3) {
            const MeshVertex& a = sphere.vertices[sphere.indices[i]];
            const MeshVertex& b = sphere.vertices[sphere.indices[i + 1]];
            const MeshVertex& c = sphere.vertices[sphere.indices[i + 2]];
            // Samples the triangle on an even grid of weights that add up to one, corners and
            // edges included: 13 + 12 + ... + 1 = 91 points. Texture coordinate and position are
            // blended with the same weights, which tells where on the sphere each pixel lands.
            for (int p = 0; p <= 12; ++p)
                for (int q = 0; p + q <= 12; ++q) {
                    const float wb = static_cast<float>(p) / 12, wc = static_cast<float>(q) / 12, wa = 1 - wb - wc;
                    const Vec2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
                    const Vec3 at = a.position * wa + b.position * wb + c.position * wc;
                    // A coordinate of exactly 1 would give the width itself, one past the last
                    // column, so it is held to the last one.
                    const int x = std::min(static_cast<int>(uv.x * face->width), face->width - 1);
                    const int y = std::min(static_cast<int>(uv.y * face->height), face->height - 1);
                    // A low red value marks the eyes; brighter pixels are skin and are passed
                    // over.
                    if (face->at(x, y).r > 0.3f) continue;
                    ++dark;
                    EXPECT_GT(at.z, 0.3f) << "an eye at " << at.x << ", " << at.y << ", " << at.z;
                    EXPECT_LT(std::abs(at.y), 0.15f) << "an eye at " << at.x << ", " << at.y << ", " << at.z;
                    (at.x < 0 ? left : right)++;
                }
        }
        // Without these counts a face with no eyes, or with both on one side, would pass the
        // checks in the loop.
        EXPECT_GT(dark, 0) << "detail " << detail;
        EXPECT_GT(left, 0) << "detail " << detail;
        EXPECT_GT(right, 0) << "detail " << detail;
    }
}

TEST(IconPainter, EveryIconHasAShapeWithRoomAroundIt) {
    for (std::string_view name : IconPainter::names()) {
        const auto icon = IconPainter::paint(name, 64);
        ASSERT_TRUE(icon) << name;
        int solid = 0, clear = 0;
        // Starts at 3 to read the alpha byte of each four-byte pixel.
        for (std::size_t i = 3; i < icon->pixels.size(); i += 4) {
            if (icon->pixels[i] > 200) ++solid;
            if (icon->pixels[i] == 0) ++clear;
        }
        // Of 4096 pixels more than 204 must be nearly opaque and more than 409 fully clear. Soft
        // edges count as neither.
        EXPECT_GT(solid, 64 * 64 / 20) << name;
        EXPECT_GT(clear, 64 * 64 / 10) << name;
        EXPECT_EQ(icon->pixels[3], 0) << name << " touches its corner";
    }
    EXPECT_FALSE(IconPainter::paint("icon_nothing", 64));
}

}  // namespace
}  // namespace zuvy::frontend
