/*
 * Feeds a recorder a made-up session, frames, input, presses and an advert closing, and compares
 * the script file it leaves with the lines expected. The tests call begin once, then report
 * events, then call finish, which adds the checks on the end state; only then is the file read
 * back. The recorder is told of frames by their length alone, so the engine itself never steps
 * here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/frontend/recording/SessionRecorder.h"
#include "app/scenario/WorldHash.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "support/EngineFixture.h"

namespace zuvy::frontend {
namespace {

// Blank lines and lines starting with '#' are dropped, so the tests compare commands only. The
// empty check must come first, as line[0] is read after it.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

class SessionRecorderTest : public test::EngineTest {};

TEST_F(SessionRecorderTest, WritesWhatHappenedBetweenFramesInOrder) {
    // Stored before begin, which writes the prefs at the head of the file; the space in the second
    // key is what calls for quotes there.
    engine().store().setInt("Diamonds", 120);
    engine().store().setInt("Sel Char", 2);
    SceneObject& play = scene().createObject("Main Menu");
    SceneObject& button = scene().createObject("Play", &play);
    SceneObject& volume = scene().createObject("Volume");
    const auto file = tempDir() / "session.scn";
    {
        SessionRecorder r(file);
        r.begin(engine(), {"ads auto"}, "load MainGUi");
        r.frame(1.0f / 60.0f);
        r.frame(1.0f / 60.0f);
        r.axis("Horizontal", 1);
        // The two frames of 1/60 gave no frametime line, but this length differs and gets one. The
        // next frame has the same length, so it only raises the count to "frames 2".
        r.frame(0.0167f);
        r.frame(0.0167f);
        r.press(button);
        r.pointerAt({640, 360.5f});
        r.pointerButton(0, true);
        r.slider(volume, 0.25f);
        r.axis("Mouse X", -0.3f);
        r.focus(false);
        r.frame(0.0167f);
        r.adClosed();
        r.finish(engine());
    }
    // The hash is taken from the engine after finish, and matches only because nothing has changed
    // the world since.
    const std::vector<std::string> expected = {
        "pref Diamonds 120",
        "pref \"Sel Char\" 2",
        "ads auto",
        "load MainGUi",
        "frames 2",
        "input Horizontal 1",
        "frametime 0.0167",
        "frames 2",
        "press \"@Main Menu/Play\"",
        "pointer at 640 360.5",
        "pointer 0 down",
        "set @Volume.Slider.value 0.25",
        "input \"Mouse X\" -0.3",
        "focus false",
        "frames 1",
        "ads close",
        "expect scene test",
        "expect hash " + scenario::WorldHash::hex(scenario::WorldHash::of(engine())),
    };
    EXPECT_EQ(readLines(file), expected);
}

TEST_F(SessionRecorderTest, EndsWithPositionChecksOfMovingObjectsAPathFinds) {
    SceneObject& ball = scene().createObject("Ball");
    ball.addComponent<Rigidbody>();
    ball.transform().setPosition({1.5f, 0, -2});
    // Two of the same name: a path finds only the first, so the second is not checked.
    SceneObject& twin = scene().createObject("Ball");
    twin.addComponent<Rigidbody>();
    const auto file = tempDir() / "end.scn";
    SessionRecorder r(file);
    r.begin(engine(), {}, "load MainGUi");
    r.finish(engine());
    const auto lines = readLines(file);
    // No prefs and no frames here, so four lines remain: the load, the scene check, one position
    // and the hash.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "expect position @Ball 1.5 0 -2 0.001");
    EXPECT_EQ(lines[3].rfind("expect hash ", 0), 0u);
}

TEST(SessionRecorderNumbers, WritesTheCalendarAsWallclockReadsIt) {
    // 1717232400 is 19875 whole days of 86400 seconds plus 32400, which is nine hours.
    EXPECT_EQ(SessionRecorder::utcTime(1717232400), "2024-06-01 09:00:00");
    EXPECT_EQ(SessionRecorder::utcTime(0), "1970-01-01 00:00:00");
}

TEST(SessionRecorderFile, RefusesAFileItCannotWrite) {
    EXPECT_THROW(SessionRecorder("/no/such/folder/session.scn"), std::runtime_error);
}

}  // namespace
}  // namespace zuvy::frontend
