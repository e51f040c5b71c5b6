// The story level's follow camera worked the way a phone or a controller
// works it, through the window's own events: two fingers turn it, the
// right stick turns it, and a second finger leaves the on-screen stick be.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "WindowFixture.h"
#include "app/frontend/input/TouchStick.h"
#include "app/frontend/recording/SessionRecorder.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::test {
namespace {

class CameraControlsWindowTest : public WindowTest {
protected:
    // Story level 1 in play, its buttons clicked as a player clicks them.
    bool startLevel(std::optional<std::filesystem::path> record = std::nullopt) {
        frontend::FrontEndConfig config = baseConfig();
        config.scene = "qwerty";
        config.sceneFile.reset();
        config.statics = {{"LevelController", "CurrentLevel", 0}};
        config.fixedFrameTime = 1.0f / 60.0f;
        config.record = std::move(record);
        if (!open(config)) return false;
        steps(2);
        click("Canvas/ActivityPanel/StartButton");
        steps(2);
        click("Canvas/BasicControls/SkipButton");
        steps(2);
        return true;
    }
    void click(const char* path) {
        SceneObject* object = fe().engine().scenes().findPath(path);
        ASSERT_TRUE(object && object->activeInHierarchy()) << path;
        const Vec2 at = UiLayout::screenRect(*object, Vec2(fe().window().drawableSize()))->center();
        mouseMove(at);
        mouseButton(at, true);
        steps(1);
        mouseButton(at, false);
        steps(1);
    }
    // The session recorded into `file` holds `lines`, and replayed headless
    // with `expectation` added at its end it passes.
    void expectReplayPasses(const std::filesystem::path& file, std::initializer_list<const char*> lines,
                            const std::string& expectation) {
        std::stringstream recorded;
        recorded << std::ifstream(file).rdbuf();
        const std::string script = recorded.str();
        for (const char* line : lines)
            EXPECT_NE(script.find(line), std::string::npos) << line << " is not in the recording:\n" << script;
        std::ofstream(file, std::ios::app) << expectation << "\n";
        std::stringstream out;
        const int code = scenario::ScenarioRunner::runAll({file}, {}, out);
        EXPECT_EQ(code, 0) << out.str() << "\n--- the recording ---\n" << script;
    }
    // The follow rig's yaw, degrees.
    float rigYaw() {
        SceneObject* rig = fe().engine().scenes().findPath("PlayerMainCamera Rig");
        EXPECT_NE(rig, nullptr);
        return rig ? rig->transform().eulerAngles().y : 0.0f;
    }
    void keep(const frontend::ImageRgba& shot, const char* name) {
        if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS")) shot.writePng(std::filesystem::path(dir) / name);
    }
    // A finger's event at a place in drawable pixels from the bottom left.
    void finger(Uint32 type, SDL_FingerID id, Vec2 at) {
        const Vec2 size(fe().window().drawableSize());
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / size.x;
        e.tfinger.y = 1 - at.y / size.y;
        SDL_PushEvent(&e);
    }
    void padAxis(SDL_GameControllerAxis axis, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(std::lround(value * 32767));
        SDL_PushEvent(&e);
    }
    void padButton(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        SDL_PushEvent(&e);
    }
    Input& input() { return fe().engine().service<Input>(); }
};

TEST_F(CameraControlsWindowTest, TwoFingersDraggingOnTheWorldTurnTheCameraAndThePictureWithIt) {
    if (!startLevel()) return;
    const float before = rigYaw();
    const frontend::ImageRgba shotBefore = fe().capture();
    keep(shotBefore, "turn-before.png");
    // Up on the right, away from the stick's corner and the buttons.
    Vec2 a(820, 520), b(1000, 520);
    finger(SDL_FINGERDOWN, 11, a);
    finger(SDL_FINGERDOWN, 12, b);
    steps(1);
    // 20 pixels a frame for twenty frames: at a tenth of a unit a pixel and
    // the rig's 2.5 degrees a unit, 5 degrees a frame once the fingers have
    // slid far enough to count as a turn, which the first frame decides.
    for (int i = 0; i < 20; ++i) {
        a.x -= 20;
        b.x -= 20;
        finger(SDL_FINGERMOTION, 11, a);
        finger(SDL_FINGERMOTION, 12, b);
        steps(1);
        EXPECT_TRUE(input().pointerHeld(1)) << "frame " << i;
    }
    finger(SDL_FINGERUP, 12, b);
    finger(SDL_FINGERUP, 11, a);
    steps(1);
    EXPECT_FALSE(input().pointerHeld(1));
    const float turned = std::remainder(rigYaw() - before, 360.0f);
    // Nineteen frames of 5 degrees, and the first frame of coasting after
    // the fingers let go.
    EXPECT_GT(std::abs(turned), 95.0f);
    EXPECT_LT(std::abs(turned), 100.0f);
    steps(30);
    const frontend::ImageRgba shotAfter = fe().capture();
    keep(shotAfter, "turn-after.png");
    EXPECT_GT(differingPixels(shotBefore, shotAfter), static_cast<int>(shotAfter.pixels.size() / 4 / 5))
        << "the picture hardly changed with the turn";
}

TEST_F(CameraControlsWindowTest, TheRightStickTurnsTheCameraAndItsClickIsTheSecondaryButton) {
    if (!startLevel()) return;
    const float before = rigYaw();
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    steps(30);
    EXPECT_TRUE(input().pointerHeld(1));
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    steps(1);
    EXPECT_FALSE(input().pointerHeld(1));
    // Half a second at a unit a frame and 2.5 degrees a unit, and the first
    // frame of coasting after the stick let go.
    const float turned = std::remainder(rigYaw() - before, 360.0f);
    EXPECT_GT(turned, 75.0f);
    EXPECT_LT(turned, 80.0f);
    keep(fe().capture(), "stick-turned.png");

    padButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    steps(1);
    EXPECT_TRUE(input().pointerHeld(1));
    padButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, false);
    steps(1);
    EXPECT_FALSE(input().pointerHeld(1));
}

TEST_F(CameraControlsWindowTest, ASecondFingerLeavesTheOnScreenStickToTheFirst) {
    if (!startLevel()) return;
    const float r = frontend::TouchStick::radius(Vec2(fe().window().drawableSize()));
    const Vec2 centre(200, 200);
    finger(SDL_FINGERDOWN, 21, centre);
    finger(SDL_FINGERMOTION, 21, centre + Vec2(0, r));
    steps(1);
    EXPECT_NEAR(input().axis("Vertical"), 1.0f, 0.02f);
    // A second finger in the stick's corner, moving about: the stick stays
    // where the first finger holds it, and one finger on the world turns nothing.
    finger(SDL_FINGERDOWN, 22, {260, 150});
    steps(1);
    finger(SDL_FINGERMOTION, 22, {330, 150});
    steps(1);
    EXPECT_NEAR(input().axis("Vertical"), 1.0f, 0.02f);
    EXPECT_NEAR(input().axis("Horizontal"), 0.0f, 0.02f);
    EXPECT_FALSE(input().pointerHeld(1));
    finger(SDL_FINGERUP, 22, {330, 150});
    steps(1);
    EXPECT_NEAR(input().axis("Vertical"), 1.0f, 0.02f);
    finger(SDL_FINGERMOTION, 21, centre + Vec2(r, 0));
    steps(1);
    EXPECT_NEAR(input().axis("Horizontal"), 1.0f, 0.02f);
    finger(SDL_FINGERUP, 21, centre + Vec2(r, 0));
    steps(1);
    EXPECT_EQ(input().axis("Horizontal"), 0.0f);
    EXPECT_FALSE(input().pointerHeld(0));
}

TEST_F(CameraControlsWindowTest, LeavingTheWindowLiftsEveryFinger) {
    if (!startLevel()) return;
    // One finger resting on the home button, two turning.
    SceneObject* home = fe().engine().scenes().findPath("Canvas/BasicControls/HomeButton");
    ASSERT_NE(home, nullptr);
    finger(SDL_FINGERDOWN, 40, UiLayout::screenRect(*home, Vec2(fe().window().drawableSize()))->center());
    finger(SDL_FINGERDOWN, 41, {820, 520});
    finger(SDL_FINGERDOWN, 42, {1000, 520});
    finger(SDL_FINGERMOTION, 41, {780, 520});
    finger(SDL_FINGERMOTION, 42, {960, 520});
    steps(1);
    ASSERT_TRUE(input().pointerHeld(1));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    steps(1);
    EXPECT_FALSE(input().pointerHeld(1));
    EXPECT_FALSE(input().pointerHeld(0));
    steps(2);
    EXPECT_EQ(fe().engine().scenes().activeSceneName(), "qwerty") << "the cancelled touch pressed home";
    SDL_Event back{};
    back.type = SDL_WINDOWEVENT;
    back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&back);
    steps(1);
    // Their lifts never come; new fingers start afresh.
    finger(SDL_FINGERUP, 41, {780, 520});
    finger(SDL_FINGERDOWN, 43, {820, 300});
    steps(1);
    EXPECT_TRUE(input().pointerHeld(0));
    EXPECT_FALSE(input().pointerHeld(1));
}

TEST_F(CameraControlsWindowTest, TheLeftStickStepsThePausePanelsFocusButNotInPlay) {
    if (!startLevel()) return;
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, -1);  // up, as SDL's y grows downwards
    steps(20);
    EXPECT_NEAR(input().axis("Vertical"), 1.0f, 0.02f);
    EXPECT_FALSE(fe().engine().service<UiFocus>().ringShown());
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    padButton(SDL_CONTROLLER_BUTTON_START, true);
    padButton(SDL_CONTROLLER_BUTTON_START, false);
    steps(2);
    UiFocus& focus = fe().engine().service<UiFocus>();
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(focus.focused()->name(), "ResumeButton");
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, -1);
    steps(1);
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(focus.focused()->name(), "HomeButton");
    EXPECT_EQ(focus.focused()->parent()->name(), "PausePanel");
    EXPECT_TRUE(focus.ringShown());
}

TEST_F(CameraControlsWindowTest, FingersAndSticksPlayedInTheWindowReplayHeadlessToTheSameEnd) {
    const auto dir = tempDir();
    if (!startLevel(dir / "session.scn")) return;
    // Turn with two fingers, pan with three, walk and turn with the sticks,
    // bring the camera back with the stick's click.
    Vec2 a(820, 520), b(1000, 520), c(910, 620);
    finger(SDL_FINGERDOWN, 31, a);
    finger(SDL_FINGERDOWN, 32, b);
    for (int i = 0; i < 8; ++i) {
        finger(SDL_FINGERMOTION, 31, a += Vec2(-13, 3));
        finger(SDL_FINGERMOTION, 32, b += Vec2(-11, 2));
        steps(1);
    }
    finger(SDL_FINGERUP, 32, b);
    steps(3);
    finger(SDL_FINGERDOWN, 33, b);
    finger(SDL_FINGERDOWN, 34, c);
    steps(2);
    for (int i = 0; i < 6; ++i) {
        finger(SDL_FINGERMOTION, 31, a += Vec2(29, 14));
        finger(SDL_FINGERMOTION, 33, b += Vec2(29, 14));
        finger(SDL_FINGERMOTION, 34, c += Vec2(29, 14));
        steps(1);
    }
    steps(20);
    keep(fe().capture(), "panned.png");
    finger(SDL_FINGERUP, 31, a);
    finger(SDL_FINGERUP, 33, b);
    finger(SDL_FINGERUP, 34, c);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.8f);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.7f);
    steps(20);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    padButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    steps(1);
    padButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, false);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    steps(20);
    const float yaw = rigYaw();
    EXPECT_GT(std::abs(std::remainder(yaw, 360.0f)), 20.0f) << "nothing turned";
    fe().finishRecording();
    fe_.reset();

    expectReplayPasses(dir / "session.scn",
                       {"touch 1 down", "touch 3 move", "touch 2 up", "pad stick right 0.7", "pad RightStick down"},
                       "expect value \"@PlayerMainCamera Rig.Transform.eulerAngles\" \"0 " + numberText(yaw) + " 0\"");
}

// The right stick pushed with the right shoulder held pans (the middle
// button), recorded so that the replay pans the same.
TEST_F(CameraControlsWindowTest, TheShoulderMakesTheRightStickPanAndTheReplayPansTheSame) {
    const auto dir = tempDir();
    if (!startLevel(dir / "session.scn")) return;
    padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -0.5f);
    steps(1);
    EXPECT_TRUE(input().pointerHeld(2));
    EXPECT_FALSE(input().pointerHeld(1));
    steps(30);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    steps(1);
    EXPECT_FALSE(input().pointerHeld(2));
    SceneObject* guide = fe().engine().scenes().findPath("PlayerMainCamera Rig Pan Guide");
    ASSERT_NE(guide, nullptr) << "no pan";
    const Vec3 panned = guide->transform().position();
    fe().finishRecording();
    fe_.reset();

    expectReplayPasses(dir / "session.scn", {"pad RightShoulder down", "pad RightShoulder up"},
                       "expect position \"@PlayerMainCamera Rig Pan Guide\" " + numberText(panned.x) + " " +
                           numberText(panned.y) + " " + numberText(panned.z) + " 0.001");
}

// A d-pad held in the menu goes on stepping the focus, as the window's
// events bring it, and the replay steps the same.
TEST_F(CameraControlsWindowTest, AHeldDpadStepsOnInTheMenuAndTheReplayStepsTheSame) {
    const auto dir = tempDir();
    frontend::FrontEndConfig config = baseConfig();
    config.scene = "MainGUi";
    config.sceneFile.reset();
    config.fixedFrameTime = 1.0f / 60.0f;
    config.record = dir / "session.scn";
    if (!open(config)) return;
    steps(2);
    UiFocus& focus = fe().engine().service<UiFocus>();
    padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    steps(1);
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(focus.focused()->name(), "PlayButton");
    steps(24);  // 0.4 s: one step more
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(focus.focused()->name(), "SettingsButton");
    steps(7);  // 0.12 s on: another
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(focus.focused()->name(), "ShopButton");
    padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    steps(30);
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(focus.focused()->name(), "ShopButton") << "let go, it stops";
    fe().finishRecording();
    fe_.reset();

    expectReplayPasses(dir / "session.scn", {"pad Down down", "pad Down up"},
                       "expect focus @Canvas/MainMenu/ShopButton");
}

}  // namespace
}  // namespace zuvy::test
