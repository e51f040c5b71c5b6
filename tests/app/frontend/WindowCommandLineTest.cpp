/*
 * Checks the way from command-line words to the configuration of the window. The words are parsed
 * into options, which configFrom then turns into a scene, starting values and button presses.
 * Arguments that cannot work must already fail in the parsing, with a UsageError whose message is
 * a single line.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/frontend/window/FrontEnd.h"
#include "app/frontend/window/WindowRun.h"

namespace zuvy {
namespace {

Options parse(std::vector<std::string> args) { return parseCommandLine(args); }

TEST(WindowCommandLine, ReadsTheWindowOptions) {
    const Options o = parse({"--width", "800", "--height", "600", "--fullscreen", "--mute", "--level", "3",
                             "--screenshot", "/tmp/shot.png", "--at", "2.5", "--record", "/tmp/session.scn"});
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.screenshot, std::filesystem::path("/tmp/shot.png"));
    EXPECT_EQ(o.screenshotAt, 2.5);
    EXPECT_EQ(o.record, std::filesystem::path("/tmp/session.scn"));

    const frontend::FrontEndConfig c = frontend::configFrom(o);
    EXPECT_EQ(c.window.width, 800);
    // No scene was named: the level number alone selects "qwerty" and becomes a starting value of
    // LevelController, just as --challenge below selects "gp" and myLevelController.
    EXPECT_EQ(c.scene, "qwerty");
    ASSERT_EQ(c.statics.size(), 1u);
    EXPECT_EQ(c.statics[0].className, "LevelController");
    EXPECT_EQ(c.statics[0].value, 3);

    // The option may be repeated. The presses keep their order, which matters when one button
    // opens the page of the next, and a space within a path survives.
    const Options pressing = parse({"--press", "Canvas/MainMenu/PlayButton", "--press", "Canvas/Panel/Select Button"});
    EXPECT_EQ(frontend::configFrom(pressing).presses,
              (std::vector<std::string>{"Canvas/MainMenu/PlayButton", "Canvas/Panel/Select Button"}));

    const frontend::FrontEndConfig challenge = frontend::configFrom(parse({"--challenge", "4"}));
    EXPECT_EQ(challenge.scene, "gp");
    EXPECT_EQ(challenge.statics.at(0).className, "myLevelController");
}

TEST(WindowCommandLine, RefusesWhatCannotWorkInOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each case pairs arguments with a part of the message they must cause. 15 is one past the
    // highest level, and -1 is refused as not being a whole number rather than as out of range.
    // Other cases use values that are fine alone but clash with, or lack, another option.
    const Case cases[] = {
        {{"--width", "10"}, "--width expects 320 to 7680"},
        {{"--height", "tall"}, "--height expects a whole number"},
        {{"--level", "15"}, "--level expects 0 to 14"},
        {{"--challenge", "-1"}, "--challenge expects a whole number"},
        {{"--level", "1", "--challenge", "1"}, "exclude each other"},
        {{"--level", "1", "--scene", "gp"}, "--level plays in scene qwerty"},
        {{"--at", "3"}, "--at needs --screenshot"},
        {{"--screenshot", "x.png", "--at", "soon"}, "--at expects seconds"},
        {{"--screenshot", "x.png", "--at", "-2"}, "--at expects seconds"},
        {{"--screenshot", "/no/such/dir/x.png"}, "no such folder"},
        {{"--record", "/tmp"}, "is a folder"},
        {{"--record"}, "--record needs a value"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot needs the window"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs the window"},
        {{"--press"}, "--press needs a value"},
        {{"--press", ""}, "--press needs the path of a button"},
        {{"--headless", "--press", "Canvas/Play"}, "--press needs the window"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.args);
            // Reached only when parse returns normally, that is, when the arguments were accepted.
            ADD_FAILURE() << "accepted: " << ::testing::PrintToString(c.args);
        } catch (const UsageError& e) {
            const std::string what = e.what();
            // Looks for the words anywhere in the message, so the text around them may change
            // freely.
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace zuvy
