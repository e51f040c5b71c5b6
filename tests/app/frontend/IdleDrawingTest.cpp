// The window draws a picture only when it would differ from the one on
// screen: a still menu costs no drawing, a UI change over a still world
// draws the UI again over the world's kept picture, and the window system
// losing what it showed brings a picture back at once. The world may be
// drawn at fewer pixels than the screen, the UI staying sharp.
#include <SDL.h>

#include "WindowFixture.h"
#include "app/frontend/window/RenderScaleChooser.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace zuvy::test {
namespace {

class IdleDrawingTest : public WindowTest {
protected:
    bool start(std::optional<float> renderScale = std::nullopt) {
        frontend::FrontEndConfig config = baseConfig();
        config.fixedFrameTime = 1.0f / 60.0f;
        config.renderScale = renderScale;
        if (!open(config)) return false;
        // The first frames still settle (fonts, the layout).
        steps(5);
        return true;
    }
    struct Counts {
        int pictures;
        std::uint64_t worlds;
    };
    Counts counts() { return {fe().picturesShown(), fe().worldsDrawn()}; }
    // Pictures and world drawings over `n` steps.
    Counts over(int n) {
        const Counts before = counts();
        steps(n);
        const Counts after = counts();
        return {after.pictures - before.pictures, after.worlds - before.worlds};
    }
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
};

TEST_F(IdleDrawingTest, AStillScreenIsDrawnOnceAndAgainOnlyForWhatChanges) {
    if (!start()) return;
    Counts idle = over(30);
    EXPECT_EQ(idle.pictures, 0) << "nothing changed, yet pictures were drawn";
    EXPECT_EQ(idle.worlds, 0u);

    // A UI change over the still world: one new picture. The world, drawn
    // straight onto the screen while it moved, is kept from now on...
    pressButton("Canvas/Menu/Play Button");
    Counts pressed = over(5);
    EXPECT_GE(pressed.pictures, 1);
    EXPECT_LE(pressed.worlds, 1u);
    EXPECT_EQ(over(30).pictures, 0);
    // ...so the next change in the UI alone does not draw it again.
    findObject("Canvas/PauseButton")->setActive(false);
    pressed = over(5);
    EXPECT_GE(pressed.pictures, 1);
    EXPECT_EQ(pressed.worlds, 0u) << "the world was drawn again for a change in the UI alone";

    // The world moving: drawn again, then still again.
    findObject("Crate")->transform().setLocalPosition(Vec3(1, 0.5f, 0));
    Counts moved = over(5);
    EXPECT_GE(moved.pictures, 1);
    EXPECT_GE(moved.worlds, 1u);
    idle = over(30);
    EXPECT_EQ(idle.pictures, 0);
    EXPECT_EQ(idle.worlds, 0u);

    // The window system may have lost the picture: shown again at once,
    // the world drawn for it once and kept for the next time.
    std::uint64_t worlds = 0;
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        windowEvent(event);
        const Counts shown = over(3);
        EXPECT_EQ(shown.pictures, 1) << "window event " << int(event);
        worlds += shown.worlds;
    }
    EXPECT_LE(worlds, 1u);
}

TEST_F(IdleDrawingTest, TheKeptWorldUnderANewUiIsTheWorldAsItStands) {
    if (!start()) return;
    // The crate moves, the world is drawn; then only the UI changes.
    findObject("Crate")->transform().setLocalPosition(Vec3(1.5f, 0.5f, 0));
    steps(2);
    pressButton("Canvas/Menu/Play Button");
    steps(2);
    const frontend::ImageRgba kept = fe().capture();
    // The same state drawn by a front end that never kept anything.
    fe_.reset();
    if (!start()) return;
    findObject("Crate")->transform().setLocalPosition(Vec3(1.5f, 0.5f, 0));
    pressButton("Canvas/Menu/Play Button");
    steps(2);
    EXPECT_EQ(differingPixels(kept, fe().capture()), 0);
}

TEST_F(IdleDrawingTest, AnOpaqueFullScreenImageHidesTheWorldUnderIt) {
    if (!start()) return;
    SceneObject& cover = fe().engine().scenes().activeScene()->createObject("Cover", findObject("Canvas"));
    auto& rect = cover.addComponent<UiRect>();
    rect.anchorMin = Vec2(0, 0);
    rect.anchorMax = Vec2(1, 1);
    rect.sizeDelta = Vec2(0, 0);
    cover.addComponent<Image>().color = Color{0.2f, 0.3f, 0.4f, 1};
    steps(2);
    const std::uint64_t worlds = fe().worldsDrawn();
    // The world moves under it every frame, unseen.
    for (int i = 0; i < 10; ++i) {
        findObject("Crate")->transform().setLocalPosition(Vec3(0.1f * static_cast<float>(i), 0.5f, 0));
        steps(1);
    }
    EXPECT_EQ(fe().worldsDrawn(), worlds);
    // Once it goes, the world shows as it now stands.
    cover.setActive(false);
    steps(2);
    EXPECT_GT(fe().worldsDrawn(), worlds);
}

TEST_F(IdleDrawingTest, ALowerRenderScaleSoftensTheWorldButNotTheUi) {
    if (!start(1.0f)) return;
    const frontend::ImageRgba whole = fe().capture();
    const Vec2 screen(fe().window().drawableSize());
    // Clear of the panel's rounded corners, where the world shows through.
    ScreenRect title = *UiLayout::screenRect(*findObject("Canvas/Menu/Title"), screen);
    title = {title.min + Vec2(32, 0), title.max - Vec2(32, 0)};
    fe_.reset();
    if (!start(0.5f)) return;
    EXPECT_FLOAT_EQ(fe().renderScale(), 0.5f);
    const frontend::ImageRgba half = fe().capture();
    ASSERT_EQ(half.width, whole.width) << "the picture is the screen's size at any scale";
    ASSERT_EQ(half.height, whole.height);
    // The title on its opaque panel: the same pixels at either scale.
    int titleDiffers = 0, worldDiffers = 0;
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(whole.width) + static_cast<std::size_t>(x)) * 4;
            const int d = std::abs(whole.pixels[i] - half.pixels[i]) +
                          std::abs(whole.pixels[i + 1] - half.pixels[i + 1]) +
                          std::abs(whole.pixels[i + 2] - half.pixels[i + 2]);
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(whole.height - 1 - y) + 0.5f);
            const bool inTitle = p.x > title.min.x && p.x < title.max.x && p.y > title.min.y && p.y < title.max.y;
            if (d > 0 && inTitle) ++titleDiffers;
            if (d > 30 && !inTitle) ++worldDiffers;
        }
    EXPECT_EQ(titleDiffers, 0) << "the UI was drawn at the world's scale";
    EXPECT_GT(worldDiffers, 100) << "the world looks the same at half the pixels";
}

TEST(RenderScaleChooser, StepsDownWhileFramesAreLateAndUpWhenTheyWouldFitWithRoom) {
    using frontend::RenderScaleChooser;
    struct Case {
        const char* what;
        std::vector<double> windows;  // each a second of frames this many ms long
        float scale;
    } cases[] = {
        {"frames that fit stay whole", {10, 12, 14}, 1.0f},
        {"late frames step down one scale a second", {20, 20}, 0.7f},
        {"the smallest scale is the floor", {30, 30, 30, 30, 30}, 0.5f},
        // 20 at 0.85 would be 27.7 at 1: not roomy. 5 at 0.85 would be 6.9.
        {"late, then fitting but not roomy, stays down", {20, 14, 14, 14}, 0.85f},
        {"roomy twice steps back up", {20, 5, 5}, 1.0f},
        {"roomy once is not enough", {20, 5}, 0.85f},
    };
    for (const Case& c : cases) {
        RenderScaleChooser chooser;
        chooser.setBudget(1000.0 / 60.0);
        for (double ms : c.windows)
            for (int i = 0; i < RenderScaleChooser::kWindow; ++i) chooser.frame(ms);
        EXPECT_FLOAT_EQ(chooser.scale(), c.scale) << c.what;
    }
    // A scene load's single long frame is not what drawing costs.
    RenderScaleChooser chooser;
    for (int i = 0; i < RenderScaleChooser::kWindow * 2; ++i) chooser.frame(i % 30 == 0 ? 400 : 8);
    EXPECT_FLOAT_EQ(chooser.scale(), 1.0f);
    // Three late frames in a second of sixty are the 95th percentile's share.
    for (int i = 0; i < RenderScaleChooser::kWindow; ++i) chooser.frame(i < 3 ? 30 : 8);
    EXPECT_FLOAT_EQ(chooser.scale(), 0.85f);
    // On the time between frames (the browser), missed pictures step down
    // and nothing steps up: a picture on time says nothing of the room left.
    RenderScaleChooser page;
    page.setMeasure(RenderScaleChooser::Measure::Interval);
    for (int i = 0; i < RenderScaleChooser::kWindow; ++i) page.frame(16.7);
    EXPECT_FLOAT_EQ(page.scale(), 1.0f) << "pictures on time";
    for (int i = 0; i < RenderScaleChooser::kWindow; ++i) page.frame(i % 2 ? 16.7 : 33.3);
    EXPECT_FLOAT_EQ(page.scale(), 0.85f) << "every other picture missed";
    for (int w = 0; w < 5; ++w)
        for (int i = 0; i < RenderScaleChooser::kWindow; ++i) page.frame(16.7);
    EXPECT_FLOAT_EQ(page.scale(), 0.85f);
    // A later start begins at the scale kept from the last, and goes on from there.
    RenderScaleChooser later;
    later.startAt(0.72f);
    EXPECT_FLOAT_EQ(later.scale(), 0.7f);
    for (int i = 0; i < RenderScaleChooser::kWindow; ++i) later.frame(20);
    EXPECT_FLOAT_EQ(later.scale(), 0.5f);
}

}  // namespace
}  // namespace zuvy::test
