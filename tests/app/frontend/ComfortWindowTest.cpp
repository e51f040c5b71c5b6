// The window as a player uses it: resized by hand, driven by keys with a
// ring round the focused button, left for another window and come back to,
// and sized by the settings screen.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "WindowFixture.h"
#include "app/frontend/ui/UiRenderer.h"
#include "app/frontend/window/DesktopServices.h"
#include "platform/audio/SoundService.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/notifications/Notifications.h"
#include "platform/render/Screen.h"
#include "platform/store/ProfileBackup.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"
#include "profile/PlayerSettings.h"
#include "story/LevelController.h"

namespace zuvy::test {
namespace {

// Drives the window through the fixture's frame stepping and reads back scene objects, captured
// pictures and engine services. start() opens a scene and has to succeed before the other helpers
// are used. Input and settings changes are followed by steps(), because the tests look at what
// later frames made of them. press() goes straight to the UI's event code, while focus() puts a
// window event in SDL's queue. Rectangles and sampled points count from the bottom left in
// drawable pixels, so a point taken from rectOf() can go directly to colourAt().
class ComfortWindowTest : public WindowTest {
protected:
    // False means the window did not open, and the caller then returns early. The fixed frame time
    // makes steps(30) half a second of game time however fast the machine draws.
    bool start(const std::string& scene, int level = 0) {
        frontend::FrontEndConfig config = baseConfig();
        config.scene = scene;
        config.sceneFile.reset();
        config.statics = {{"LevelController", "CurrentLevel", level}};
        config.fixedFrameTime = 1.0f / 60.0f;
        if (!open(config)) return false;
        steps(2);
        return true;
    }
    // The path is looked up again on each call, so no test holds on to a stale object. EXPECT is
    // used because ASSERT needs a function that returns void.
    SceneObject& object(const std::string& path) {
        SceneObject* o = fe().engine().scenes().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // An ASSERT that fails here leaves only this helper, and the calling test goes on. The two
    // frames at the end let the press take effect before the caller looks.
    void press(const std::string& path) {
        Button* button = object(path).getComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(UiEvents::press(*button)) << path;
        steps(2);
    }
    // The object must have a screen rectangle, since the optional is dereferenced unchecked. The
    // size is read at each call, so the result follows a resize.
    ScreenRect rectOf(const std::string& path) {
        return *UiLayout::screenRect(object(path), Vec2(fe().window().drawableSize()));
    }
    // SDL copies the event into its queue, so the local may go out of scope. Nothing reacts until
    // the next frames are stepped.
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }
    // The picture's colour at a point counted from the bottom left.
    static std::array<int, 3> colourAt(const frontend::ImageRgba& image, Vec2 p) {
        // Rows of the picture run from the top, so y is turned over: in a 720-row picture p.y = 0
        // reads row 719 and p.y = 719 reads row 0. The point must lie inside the picture, as there
        // is no bounds check.
        const int x = static_cast<int>(p.x), y = image.height - 1 - static_cast<int>(p.y);
        const auto* px = &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                        static_cast<std::size_t>(x)) *
                                       4];
        return {px[0], px[1], px[2]};
    }
    // Plain average of red, green and blue from 0 to 255, with alpha left out: a pixel of (30, 60,
    // 90) counts as 60. The picture must not be empty, because the sum is divided by the pixel
    // count.
    static double meanBrightness(const frontend::ImageRgba& image) {
        double sum = 0;
        // Written as i + 3 < size because size - 3 would wrap round for an unsigned size below 3.
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            sum += (image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2]) / 3.0;
        return sum / static_cast<double>(image.pixels.size() / 4);
    }
};

TEST_F(ComfortWindowTest, AResizedWindowLaysTheUiOutAgainInsideIt) {
    if (!start("MainGUi")) return;
    // Reads the drawable size anew at each call, so the same checks serve each window shape.
    const auto insideWindow = [&](const char* what) {
        const Vec2 size(fe().window().drawableSize());
        EXPECT_EQ(fe().engine().service<Screen>().size(), size) << what;
        for (const char* path : {"Canvas/Header/Balance", "Canvas/MainMenu/PlayButton", "Canvas/Header/Title"}) {
            const ScreenRect r = rectOf(path);
            EXPECT_GE(r.min.x, 0) << what << " " << path;
            EXPECT_GE(r.min.y, 0) << what << " " << path;
            EXPECT_LE(r.max.x, size.x) << what << " " << path;
            EXPECT_LE(r.max.y, size.y) << what << " " << path;
        }
        // Text is checked by its drawn ink, and only sideways: a line may fit its box and still
        // run past the window's edge.
        for (const auto& line : fe().ui().textLines()) {
            EXPECT_GE(line.ink.min.x, 0) << what << " \"" << line.text << "\"";
            EXPECT_LE(line.ink.max.x, size.x) << what << " \"" << line.text << "\"";
        }
    };
    insideWindow("1280x720");
    // Taken in the wide layout, before the resize, as the mark the narrow layout must stay left
    // of.
    const float balanceRight = rectOf("Canvas/Header/Balance").max.x;
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 720, 1280);
    steps(5);
    // Fatal, because the bounds below only make sense for a window 720 pixels wide.
    ASSERT_EQ(fe().window().drawableSize(), glm::ivec2(720, 1280));
    insideWindow("720x1280");
    // Still in the top right corner, not off at x = 1280.
    EXPECT_LT(rectOf("Canvas/Header/Balance").max.x, balanceRight);
    // Together with the check inside insideWindow this puts the right edge between 600 and 720, so
    // within 120 pixels of the window's edge.
    EXPECT_GT(rectOf("Canvas/Header/Balance").max.x, 600);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 500);
    steps(5);
    insideWindow("1000x500");
}

TEST_F(ComfortWindowTest, KeysShowARingRoundTheFocusedButton) {
    if (!start("MainGUi")) return;
    const ScreenRect play = rectOf("Canvas/MainMenu/PlayButton");
    // Just outside the button's left edge, at its middle height.
    const Vec2 rim(play.min.x - 7, play.center().y);
    // Taken before a key is pressed, so it holds the background without a ring.
    const auto before = colourAt(fe().capture(), rim);
    key(SDLK_DOWN, true);
    key(SDLK_DOWN, false);
    steps(2);
    const auto ringed = colourAt(fe().capture(), rim);
    // Pure white sums to 765, so over 700 asks for nearly white: (235, 235, 235) gives 705 and
    // passes.
    EXPECT_GT(ringed[0] + ringed[1] + ringed[2], 700) << "no white ring beside the focused button";
    EXPECT_NE(before, ringed);
    // The mouse takes over: the ring goes.
    mouseButton({5, 5}, true);
    mouseButton({5, 5}, false);
    steps(2);
    EXPECT_EQ(colourAt(fe().capture(), rim), before);
}

// The system repeats a held key: a held arrow walks the focus down the
// menu, a held Return presses once.
TEST_F(ComfortWindowTest, AHeldArrowWalksTheFocusAndAHeldConfirmPressesOnce) {
    if (!start("MainGUi")) return;
    UiFocus& focus = fe().engine().service<UiFocus>();
    key(SDLK_DOWN, true);
    steps(1);
    SceneObject* first = focus.focused();
    ASSERT_NE(first, nullptr);
    // The third argument marks the event as a repeat. No release comes between, so this is still
    // the same held key.
    key(SDLK_DOWN, true, true);
    steps(1);
    SceneObject* second = focus.focused();
    EXPECT_NE(second, first) << "a repeat of the held arrow did not move the focus";
    key(SDLK_DOWN, true, true);
    steps(1);
    EXPECT_NE(focus.focused(), second);
    key(SDLK_DOWN, false);

    // Back up to Play and hold Return: one press, so one panel opens and
    // its first button is not pressed by the repeats.
    while (focus.focused() != &object("Canvas/MainMenu/PlayButton")) {
        // Each pass is a full press and release, not a repeat. The loop ends only once moving up
        // reaches Play.
        key(SDLK_UP, true);
        key(SDLK_UP, false);
        steps(1);
    }
    key(SDLK_RETURN, true);
    steps(1);
    // The repeats arrive after a frame has handled the first press, when the new panel is already
    // there to receive them.
    for (int i = 0; i < 5; ++i) key(SDLK_RETURN, true, true);
    steps(2);
    key(SDLK_RETURN, false);
    steps(1);
    EXPECT_TRUE(object("Canvas/CharacterSelectPanel").activeInHierarchy());
    EXPECT_FALSE(object("Canvas/EpisodeSelectPanel").activeInHierarchy());
}

TEST_F(ComfortWindowTest, LeavingALevelPausesItAndComingBackShowsItPausedNotBlack) {
    if (!start("qwerty", 3)) return;
    press("Canvas/ActivityPanel/StartButton");
    press("Canvas/BasicControls/SkipButton");
    // The later brightness limits are shares of this value, so they do not depend on how bright
    // the level is. With 100 in play, the paused picture must stay above 40, which leaves room for
    // dimming.
    const double inPlay = meanBrightness(fe().capture());
    focus(false);
    steps(3);
    EXPECT_TRUE(object("Canvas/PausePanel").activeInHierarchy());
    EXPECT_EQ(fe().engine().clock().timeScale(), 0);
    EXPECT_TRUE(fe().engine().service<SoundService>().silenced());
    // Out of focus the window keeps drawing the paused game.
    EXPECT_GT(meanBrightness(fe().capture()), inPlay * 0.4);
    focus(true);
    // Half a second of frames, enough to show a game that resumes by itself after focus returns.
    steps(30);
    EXPECT_TRUE(object("Canvas/PausePanel").activeInHierarchy()) << "the game went on by itself";
    EXPECT_EQ(fe().engine().clock().timeScale(), 0);
    // Sound comes back with the focus although the game stays paused, so silence follows the
    // window and not the time scale.
    EXPECT_FALSE(fe().engine().service<SoundService>().silenced());
    const frontend::ImageRgba back = fe().capture();
    EXPECT_GT(meanBrightness(back), inPlay * 0.4) << "the window came back dark";
    // The pause panel is what shows in the middle.
    const ScreenRect panel = rectOf("Canvas/PausePanel/ResumeButton");
    // Samples above the button's centre but still inside it: on a button 50 pixels high the point
    // is 17.5 above the middle and 7.5 below the top edge.
    const auto middle = colourAt(back, panel.center() + Vec2(0, panel.size().y * 0.35f));
    EXPECT_NE(middle, colourAt(fe().capture(), Vec2(2, 2)));
    press("Canvas/PausePanel/ResumeButton");
    EXPECT_EQ(fe().engine().clock().timeScale(), 1);
}

TEST_F(ComfortWindowTest, TheMeterShowsHowFullItIsInWordsAndNotches) {
    if (!start("qwerty", 3)) return;
    press("Canvas/ActivityPanel/StartButton");
    press("Canvas/BasicControls/SkipButton");
    // 0.375 is 37.5 %, and the expected text is 37%, so the share is cut down, not rounded to 38.
    // Being under one half, it also leaves the half-way notch over the empty part.
    LevelController::Instance->FillImage->setFillAmount(0.375f);
    steps(2);
    const frontend::ImageRgba shot = fe().capture();
    if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS")) shot.writePng(std::filesystem::path(dir) / "meter.png");
    bool readout = false;
    for (const auto& line : fe().ui().textLines()) readout = readout || line.text == "37%";
    EXPECT_TRUE(readout) << "the meter's share is not written beside it";
    // The half-way notch shows over the empty part as over the filled one.
    const ScreenRect half = rectOf("Canvas/HUD/MeterBar/Half");
    const auto notch = colourAt(shot, half.center());
    EXPECT_GT(notch[0] + notch[1] + notch[2], 450);
}

TEST_F(ComfortWindowTest, TheWindowTakesTheSizeTheSettingsAskFor) {
    if (!start("MainGUi")) return;
    PlayerSettings::SetResolution(960, 540);
    steps(5);
    // Window size and drawable size can differ on a high-density display. The setting governs the
    // first, while Screen must match the second.
    EXPECT_EQ(fe().window().windowSize(), glm::ivec2(960, 540));
    EXPECT_EQ(fe().engine().service<Screen>().size(), Vec2(fe().window().drawableSize()));
}

// The desktop saves the settings screen's backup beside the profile and
// says where; loading one is the command line's, so that button is not shown.
TEST_F(ComfortWindowTest, TheSettingsScreenSavesABackupBesideTheProfileAndShowsWhere) {
    // Sets up its own configuration instead of calling start(), because the profile must lie in
    // the temporary folder for the backup path to be known.
    frontend::FrontEndConfig config = baseConfig();
    config.scene = "MainGUi";
    config.sceneFile.reset();
    config.profile = tempDir() / "data" / "profile.db";
    config.fixedFrameTime = 1.0f / 60.0f;
    if (!open(config)) return;
    frontend::installDesktopServices(fe().engine());
    steps(2);
    fe().engine().store().setInt("Diamonds", 340);
    // Pinned before the save, since the backup's file name carries the date.
    fe().engine().service<WallClock>().pin(1798972200);  // 2027-01-03 10:30 UTC
    press("Canvas/MainMenu/SettingsButton");
    EXPECT_FALSE(object("Canvas/SettingsScreen/LoadBackupButton").activeInHierarchy());
    press("Canvas/SettingsScreen/SaveBackupButton");
    const std::filesystem::path saved = tempDir() / "data" / "backups" / "zuvy-girl-profile-2027-01-03.db";
    EXPECT_EQ(object("Canvas/SettingsScreen/BackupLine").getComponent<Text>()->text, "Backup saved: " + saved.string());
    const ProfileBackup::Values values = ProfileBackup::read(saved);
    // Looks for the one pair stored above and allows other values beside it.
    EXPECT_NE(std::find(values.begin(), values.end(), std::pair<std::string, int>("Diamonds", 340)), values.end());
}

// A reminder that comes due reaches the desktop's notification daemon
// through notify-send (here a stand-in on PATH that writes what it got), and
// shows in the game as well.
TEST_F(ComfortWindowTest, TheDesktopHandsADueReminderToNotifySendAndShowsItInTheGame) {
    const auto bin = tempDir() / "bin";
    std::filesystem::create_directories(bin);
    const auto got = tempDir() / "notify-send.args";
    // The script writes to a .part file and then renames it, so once the final name exists its
    // content is complete. The temporary stream closes at the end of this statement, before the
    // file is made executable.
    std::ofstream(bin / "notify-send") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << got.string() << ".part' && mv '"
                                       << got.string() << ".part' '" << got.string() << "'\n";
    std::filesystem::permissions(bin / "notify-send", std::filesystem::perms::owner_all);
    // Copied into strings because setenv may invalidate the pointers getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* oldBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> savedBus = oldBus ? std::optional<std::string>(oldBus) : std::nullopt;
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    // The changed environment lasts only while the window opens and the services are installed. It
    // is put back before the early return, so a failed start does not leak it into other tests.
    const bool opened = start("MainGUi");
    if (opened) frontend::installDesktopServices(fe().engine());
    ::setenv("PATH", oldPath.c_str(), 1);
    // The optional keeps an unset variable apart from an empty one, so an unset one is removed
    // again.
    if (savedBus) ::setenv("DBUS_SESSION_BUS_ADDRESS", savedBus->c_str(), 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!opened) return;

    WallClock& clock = fe().engine().service<WallClock>();
    clock.pin(1798972200);
    Notifications& notifications = fe().engine().service<Notifications>();
    // Scheduled after the first pin: due one second past 1798972200, it is overdue when the clock
    // is pinned at 1798972202.
    notifications.schedule(
        NotificationRequest{"Zuvy Girl", "New Challenge Unlocked", std::chrono::seconds(1), "", "", ""});
    clock.pin(1798972202);
    // Frames until the stand-in has written what it got (the game never waits for it).
    for (int frame = 0; frame < 100000 && !std::filesystem::exists(got); ++frame) steps(1);
    // If the frame limit runs out first, the file cannot be read, the list stays empty and the
    // comparison fails.
    std::ifstream in(got);
    std::vector<std::string> arguments;
    for (std::string line; std::getline(in, line);) arguments.push_back(line);
    // The "--" ends the options, so a title or text beginning with a dash would not be taken for
    // one.
    EXPECT_EQ(arguments,
              (std::vector<std::string>{"--app-name=Zuvy Girl", "--", "Zuvy Girl", "New Challenge Unlocked"}));
    // Fatal because the next line reads the first element. It also shows the reminder was
    // delivered once, not again on each waiting frame.
    ASSERT_EQ(notifications.delivered().size(), 1u);
    EXPECT_EQ(notifications.delivered()[0].text, "New Challenge Unlocked");
}

}  // namespace
}  // namespace zuvy::test
