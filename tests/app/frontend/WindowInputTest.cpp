/*
 * Checks that SDL mouse, key and focus events reach the game as clicks, axes, a held pointer and a
 * stopped clock. Each test opens a window through start(), pushes events, runs steps() so that the
 * front end takes them in, and then reads the Input service, the Clock or the press counter of
 * PanelSwitch. Events pushed before one steps() call are taken in queue order.
 */
#include <SDL.h>

#include "TestComponents.h"
#include "WindowFixture.h"
#include "app/frontend/input/TouchStick.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::test {
namespace {

class WindowInputTest : public WindowTest {
protected:
    // Tests return at once when this is false: open() has already marked the failure, and the
    // other helpers need a live front end.
    bool start() {
        if (!open(baseConfig())) return false;
        steps(1);
        return true;
    }
    SceneObject& object(const char* path) {
        SceneObject* o = fe().engine().scenes().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Vec2 centreOf(const char* path) {
        // The result goes straight into mouseMove() and mouseButton(), which take y from the
        // bottom.
        return UiLayout::screenRect(object(path), Vec2(fe().window().drawableSize()))->center();
    }
    PanelSwitch& switcher() { return *object("Switcher").getComponent<PanelSwitch>(); }
    Input& input() { return fe().engine().service<Input>(); }
};

TEST_F(WindowInputTest, ClickingPlaySwitchesThePanel) {
    if (!start()) return;
    const Vec2 play = centreOf("Canvas/Menu/Play Button");
    mouseMove(play);
    mouseButton(play, true);
    steps(1);
    // Held, not yet clicked: a press counts when the button is let go over it.
    EXPECT_EQ(switcher().presses, 0);
    EXPECT_TRUE(input().pointerHeld(0));
    mouseButton(play, false);
    steps(1);
    EXPECT_EQ(switcher().presses, 1);
    EXPECT_TRUE(object("Canvas/Levels").activeSelf());
    EXPECT_FALSE(object("Canvas/Menu").activeSelf());
    EXPECT_FALSE(input().pointerHeld(0));
}

TEST_F(WindowInputTest, SlidingOffAButtonBeforeLettingGoPressesNothing) {
    if (!start()) return;
    const Vec2 play = centreOf("Canvas/Menu/Play Button");
    mouseButton(play, true);
    steps(1);
    // Move and release go in together. The release lands off the button, so the click is dropped
    // although the press began on it.
    mouseMove({300, 300});
    mouseButton({300, 300}, false);
    steps(1);
    EXPECT_EQ(switcher().presses, 0);
    EXPECT_TRUE(object("Canvas/Menu").activeSelf());
}

TEST_F(WindowInputTest, DraggingTheOnScreenStickMovesTheAxes) {
    if (!start()) return;
    const float r = frontend::TouchStick::radius(Vec2(1280, 720));
    const Vec2 from(200, 200);  // lower left, where no UI lies
    mouseButton(from, true);
    // The stick centres where the press lands, so one radius to the right is full deflection. Half
    // a radius down from the same point then gives -0.5, negative because y runs upwards here.
    mouseMove(from + Vec2(r, 0));
    steps(1);
    EXPECT_NEAR(input().axis("Horizontal"), 1.0f, 0.02f);
    EXPECT_NEAR(input().axis("Vertical"), 0.0f, 0.02f);
    mouseMove(from + Vec2(0, -r / 2));
    steps(1);
    EXPECT_NEAR(input().axis("Horizontal"), 0.0f, 0.02f);
    EXPECT_NEAR(input().axis("Vertical"), -0.5f, 0.02f);
    mouseButton(from + Vec2(0, -r / 2), false);
    steps(1);
    EXPECT_EQ(input().axis("Vertical"), 0.0f);
    // A press over the UI never takes the stick, wherever it lies.
    EXPECT_EQ(switcher().presses, 0);
}

TEST_F(WindowInputTest, KeysMoveAndEscapePressesThePauseButton) {
    if (!start()) return;
    key(SDLK_d, true);
    key(SDLK_UP, true);
    steps(1);
    EXPECT_EQ(input().axis("Horizontal"), 1.0f);
    EXPECT_EQ(input().axis("Vertical"), 1.0f);
    key(SDLK_a, true);  // both ways at once cancel out
    steps(1);
    EXPECT_EQ(input().axis("Horizontal"), 0.0f);
    key(SDLK_d, false);
    key(SDLK_a, false);
    key(SDLK_UP, false);
    steps(1);
    EXPECT_EQ(input().axis("Horizontal"), 0.0f);
    EXPECT_EQ(input().axis("Vertical"), 0.0f);

    key(SDLK_ESCAPE, true);
    // Down and up before one frame still make one press, and the release makes the later key-down
    // a fresh one, not a held key.
    key(SDLK_ESCAPE, false);
    steps(1);
    EXPECT_EQ(switcher().presses, 1);
    // With the pause button hidden, Escape does nothing.
    object("Canvas/PauseButton").setActive(false);
    key(SDLK_ESCAPE, true);
    steps(1);
    EXPECT_EQ(switcher().presses, 1);
}

TEST_F(WindowInputTest, OutOfFocusTheGameIsSuspended) {
    if (!start()) return;
    auto focus = [](bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    };
    const Clock& clock = fe().engine().clock();
    focus(false);
    // One frame takes in the focus event before the time is noted; the ten after it must add
    // nothing, hence the exact comparison.
    steps(1);
    const double heldAt = clock.time();
    steps(10);
    EXPECT_EQ(clock.time(), heldAt);
    focus(true);
    steps(10);
    EXPECT_GT(clock.time(), heldAt);
}

}  // namespace
}  // namespace zuvy::test
