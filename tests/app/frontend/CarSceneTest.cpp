/*
 * Opens the 2D car scene in a real window and judges it by its picture, by the car's position and
 * by the active scene's name. Colour shares from a capture show that the car and earth are drawn,
 * then key events drive the car and leave for the menu.
 */
#include <SDL.h>

#include <cstdlib>

#include "WindowFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

namespace zuvy::test {
namespace {

class CarSceneTest : public WindowTest {
protected:
    bool start() {
        frontend::FrontEndConfig c = baseConfig();
        c.sceneFile.reset();
        c.scene = "Car2dGame";
        c.assetsDir = ZUVY_ASSETS_DIR;
        c.fixedFrameTime = 1.0f / 60.0f;
        if (!open(c)) return false;
        steps(2);
        return true;
    }
    Vec3 car() { return fe().engine().scenes().findPath("Car/Body")->transform().position(); }
};

// The share of sampled pixels that pass `test`.
template <class F>
double share(const frontend::ImageRgba& image, F&& test) {
    int hits = 0, all = 0;
    // Every fourth pixel both ways is enough: 1280x720 gives 57600 samples, of which a share of
    // 0.005 is 288.
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const std::size_t i = static_cast<std::size_t>((y * image.width + x) * 4);
            ++all;
            if (test(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2])) ++hits;
        }
    return static_cast<double>(hits) / all;
}

TEST_F(CarSceneTest, TheCarIsDrawnFromItsBodiesDrivesOnTheRightKeyAndHomeGoesToTheMenu) {
    if (!start()) return;
    const frontend::ImageRgba shot = fe().capture();
    if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS")) shot.writePng(std::filesystem::path(dir) / "car.png");
    // The red car and the brown earth under the road are drawn from their
    // 2D colliders: nothing else in the scene has those colours.
    EXPECT_GT(share(shot, [](int r, int g, int b) { return r > 110 && r > 2 * g && r > 2 * b; }), 0.005);
    // Brown means red over green over blue by more than 8 each: (90, 60, 40) passes, a grey never
    // does.
    EXPECT_GT(share(shot, [](int r, int g, int b) { return r > 55 && r < 120 && r > g + 8 && g > b + 8 && b < 70; }),
              0.1);

    const float startX = car().x;
    key(SDLK_RIGHT, true);
    // Ninety steps at 1/60 second hold the key for 1.5 seconds of game time.
    steps(90);
    key(SDLK_RIGHT, false);
    EXPECT_GT(car().x, startX + 3);

    key(SDLK_h, true);
    key(SDLK_h, false);
    steps(2);
    EXPECT_EQ(fe().engine().scenes().activeSceneName(), "MainGUi");
}

}  // namespace
}  // namespace zuvy::test
