#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/frontend/window/FrontEnd.h"
#include "platform/core/SceneObject.h"

namespace zuvy::test {

// A window on the test display with the front end's test scene loaded
// (tests/app/frontend/data), in-memory profile, no sound.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the front end; false (with the test marked failed) when it cannot.
    bool open(frontend::FrontEndConfig config);
    static frontend::FrontEndConfig baseConfig();
    static std::filesystem::path dataDir();
    std::filesystem::path tempDir();

    // Events into SDL's queue, in window coordinates from the top-left, as
    // the window system would deliver them.
    void mouseButton(Vec2 pixelsFromBottom, bool down);
    void mouseMove(Vec2 pixelsFromBottom);
    void key(int sdlKey, bool down, bool repeat = false);
    void steps(int n);

    // The object at a path of the running scenes (a failed expectation when
    // there is none), and a press of the button on it, as a click delivers.
    SceneObject* findObject(const char* path);
    void pressButton(const char* path);

    frontend::FrontEnd& fe() { return *fe_; }
    std::unique_ptr<frontend::FrontEnd> fe_;

private:
    std::filesystem::path temp_;
};

// Pixels whose colour differs between the two pictures by more than a
// glance would miss.
int differingPixels(const frontend::ImageRgba& a, const frontend::ImageRgba& b);

struct Rgb {
    int r, g, b;
};
// The colour at x, counted from the left, and y from the bottom, as window
// coordinates run; a capture's rows run from the top.
Rgb pixel(const frontend::ImageRgba& image, int x, int yFromBottom);

}  // namespace zuvy::test
