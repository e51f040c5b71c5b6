#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <set>

#include "WindowFixture.h"
#include "platform/camera/CameraSelector.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::test {
namespace {

bool near(Rgb p, Rgb want, int tolerance = 12) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

// The share of the rectangle's pixels (shrunk by `inset` on each side) that pass `test`.
template <class F>
double share(const frontend::ImageRgba& image, const ScreenRect& rect, float inset, F&& test) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(rect.min.y + inset); y < static_cast<int>(rect.max.y - inset); ++y)
        for (int x = static_cast<int>(rect.min.x + inset); x < static_cast<int>(rect.max.x - inset); ++x) {
            ++all;
            if (test(pixel(image, x, y))) ++hits;
        }
    return all ? static_cast<double>(hits) / all : 0;
}

ScreenRect rectOf(frontend::FrontEnd& fe, const char* path) {
    const SceneObject* object = fe.engine().scenes().findPath(path);
    EXPECT_NE(object, nullptr) << path;
    const auto rect = UiLayout::screenRect(*object, Vec2(fe.window().drawableSize()));
    EXPECT_TRUE(rect) << path;
    return rect.value_or(ScreenRect{});
}

// Set ZUVY_KEEP_SHOTS to a folder to look at what the tests saw.
void keep(const frontend::ImageRgba& shot, const char* name) {
    if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS")) shot.writePng(std::filesystem::path(dir) / name);
}

const Rgb kGreenButton{26, 204, 51};
const Rgb kBluePanel{26, 51, 179};
const Rgb kMagentaPanel{255, 0, 255};

class ScreenshotTest : public WindowTest {};

TEST_F(ScreenshotTest, UiShowsWhereTheModelPutsItAndHiddenPanelsNot) {
    if (!open(baseConfig())) return;
    steps(2);
    const frontend::ImageRgba shot = fe().capture();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    keep(shot, "ui.png");

    const ScreenRect button = rectOf(fe(), "Canvas/Menu/Play Button");
    const ScreenRect panel = rectOf(fe(), "Canvas/Menu");
    const ScreenRect title = rectOf(fe(), "Canvas/Menu/Title");
    // The button is its colour except where its label is written on it.
    const double buttonGreen = share(shot, button, 12, [](Rgb p) { return near(p, kGreenButton); });
    EXPECT_GT(buttonGreen, 0.6);
    EXPECT_LT(buttonGreen, 0.98) << "no label on the button";
    const double labelWhite = share(shot, button, 12, [](Rgb p) { return near(p, {255, 255, 255}, 40); });
    EXPECT_GT(labelWhite, 0.02);
    EXPECT_GT(share(shot, title, 4, [](Rgb p) { return near(p, {255, 255, 255}, 40); }), 0.02);
    // The panel's edge strip, clear of its children, is the panel's blue.
    const ScreenRect strip{{panel.min.x + 20, panel.min.y + 4}, {panel.max.x - 20, panel.min.y + 30}};
    EXPECT_GT(share(shot, strip, 0, [](Rgb p) { return near(p, kBluePanel); }), 0.9);
    // The hidden panel would be magenta; none of it may show anywhere.
    EXPECT_EQ(share(shot, {{0, 0}, {1280, 720}}, 0, [](Rgb p) { return near(p, kMagentaPanel, 30); }), 0.0);
}

TEST_F(ScreenshotTest, WorldShowsSkyGroundAndShapesWhereTheCameraLooks) {
    if (!open(baseConfig())) return;
    steps(2);
    const frontend::ImageRgba shot = fe().capture();
    keep(shot, "world.png");
    // Sky above: blue over red; ground below: green over both.
    const Rgb sky = pixel(shot, 640, 700);
    EXPECT_GT(sky.b, sky.r + 30);
    const Rgb grass = pixel(shot, 300, 30);
    EXPECT_GT(grass.g, grass.r + 30);
    EXPECT_GT(grass.g, grass.b + 30);
    // The red crate sits where the live camera puts the world's origin.
    const CameraView view = CameraSelector::currentView();
    const Mat4 proj =
        glm::perspectiveLH_NO(glm::radians(view.fieldOfView), 1280.0f / 720.0f, view.nearClip, view.farClip);
    const Mat4 camera = glm::translate(Mat4(1.0f), view.position) * glm::mat4_cast(view.rotation);
    const Vec4 clip = proj * glm::inverse(camera) * Vec4(0, 0.5f, 0, 1);
    const Vec2 centre = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(1280, 720);
    const ScreenRect around{centre - Vec2(12), centre + Vec2(12)};
    EXPECT_GT(share(shot, around, 0, [](Rgb p) { return p.r > 120 && p.g < 70 && p.b < 70; }), 0.8);
    // Not a flat picture: sky gradient, textured grass, shading.
    std::set<int> colours;
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 7) {
            const Rgb p = pixel(shot, x, y);
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 200u);
}

TEST_F(ScreenshotTest, LayoutScalesWithTheWindow) {
    frontend::FrontEndConfig config = baseConfig();
    config.window.width = 640;
    config.window.height = 360;
    if (!open(config)) return;
    steps(2);
    const frontend::ImageRgba shot = fe().capture();
    ASSERT_EQ(shot.width, 640);
    const ScreenRect button = rectOf(fe(), "Canvas/Menu/Play Button");
    // Half the reference size: half the button, in the same corner.
    EXPECT_NEAR(button.size().x, 120, 0.5);
    EXPECT_NEAR(button.size().y, 45, 0.5);
    EXPECT_GT(share(shot, button, 6, [](Rgb p) { return near(p, kGreenButton); }), 0.5);
}

}  // namespace
}  // namespace zuvy::test
