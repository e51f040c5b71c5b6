/*
 * Drives a real front-end window from a test. The mouse and key helpers push SDL events into the
 * queue, where they wait until steps() runs frames. open() has to succeed first, because steps()
 * and the mouse and scene helpers dereference fe_. Points have y counted from the bottom and are
 * turned over for SDL, and pixel() does the same for captured pictures.
 */
#include "WindowFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <random>

#include "TestDisplay.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"

// The GL driver keeps allocations for the life of the process that leak
// checking cannot attribute to any caller of ours; leak reports here would
// only ever name the driver.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace zuvy::test {

void WindowTest::SetUp() {
    if (!TestDisplay::available()) GTEST_SKIP() << "no X display: " << TestDisplay::whyNot();
}

void WindowTest::TearDown() {
    // The front end goes first, so nothing it owns still uses the folder when that is deleted.
    // After a skipped SetUp both members are empty and this does nothing.
    fe_.reset();
    if (!temp_.empty()) std::filesystem::remove_all(temp_);
}

std::filesystem::path WindowTest::dataDir() { return ZUVY_FRONTEND_TEST_DATA; }

std::filesystem::path WindowTest::tempDir() {
    // Made on the first call and kept, so later calls in the same test give the same folder.
    if (temp_.empty()) {
        std::random_device rd;
        temp_ = std::filesystem::temp_directory_path() / ("zuvy-window-test-" + std::to_string(rd()));
        std::filesystem::create_directories(temp_);
    }
    return temp_;
}

frontend::FrontEndConfig WindowTest::baseConfig() {
    frontend::FrontEndConfig c;
    c.window.vsync = false;
    c.mute = true;
    c.profile = std::nullopt;
    c.logToStderr = false;
    c.scene = "MainGUi";
    c.sceneFile = dataDir() / "FrontEndTest.yaml";
    return c;
}

bool WindowTest::open(frontend::FrontEndConfig config) {
    std::string why;
    fe_ = frontend::FrontEnd::open(config, why);
    if (!fe_) ADD_FAILURE() << "no window: " << why;
    return fe_ != nullptr;
}

void WindowTest::mouseButton(Vec2 p, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(p.x);
    // SDL counts y from the top: in a window 720 high, a point 200 from the bottom goes in as 520.
    e.button.y = fe().window().windowSize().y - static_cast<int>(p.y);
    SDL_PushEvent(&e);
}

void WindowTest::mouseMove(Vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = fe().window().windowSize().y - static_cast<int>(p.y);
    SDL_PushEvent(&e);
}

void WindowTest::key(int sdlKey, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sdlKey;
    // A real key event carries where the key sits too; that is what the game reads.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void WindowTest::steps(int n) {
    // The assertion leaves only this function, so the caller runs on after a failed frame.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(fe().step());
}

SceneObject* WindowTest::findObject(const char* path) {
    SceneObject* object = fe().engine().scenes().findPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object;
}

void WindowTest::pressButton(const char* path) {
    SceneObject* object = findObject(path);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(UiEvents::press(*button)) << path;
}

int differingPixels(const frontend::ImageRgba& a, const frontend::ImageRgba& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        // Alpha is left out. Channels off by 10 each sum to 30 and do not count; 11, 10 and 10 do.
        // The loop runs over a, so b must be at least as large.
        const int d = std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                      std::abs(a.pixels[i + 2] - b.pixels[i + 2]);
        if (d > 30) ++n;
    }
    return n;
}

Rgb pixel(const frontend::ImageRgba& image, int x, int yFromBottom) {
    // At 1280 by 720, x 10 on the bottom row gives (719 * 1280 + 10) * 4 = 3681320.
    const std::size_t i = static_cast<std::size_t>(((image.height - 1 - yFromBottom) * image.width + x) * 4);
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

}  // namespace zuvy::test
