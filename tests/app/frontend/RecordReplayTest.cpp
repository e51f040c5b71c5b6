/*
 * Plays a short session in the window through SDL events while it is being recorded, then runs the
 * recording through the scenario runner and expects the same end state. The values to compare are
 * taken from the live engine and appended to the script as expect lines, so the replay itself does
 * the comparing. The order matters: finish the recording, read the state, drop the front end, then
 * extend the script and run it.
 */
#include <SDL.h>

#include <fstream>
#include <sstream>

#include "TestComponents.h"
#include "WindowFixture.h"
#include "app/frontend/recording/SessionRecorder.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/core/NumberText.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::test {
namespace {

// A file that cannot be opened reads as an empty string, so the searches below fail instead of
// crashing.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RecordReplayTest : public WindowTest {};

TEST_F(RecordReplayTest, ASessionPlayedInTheWindowReplaysHeadlessToTheSameEnd) {
    // The scene goes beside the recording: a scenario loads test scenes
    // only from its own folder.
    const auto dir = tempDir();
    std::filesystem::copy_file(dataDir() / "FrontEndTest.yaml", dir / "FrontEndTest.yaml");
    frontend::FrontEndConfig config = baseConfig();
    config.sceneFile = dir / "FrontEndTest.yaml";
    config.record = dir / "session.scn";
    if (!open(config)) return;

    // Walk right on the keyboard, then diagonally with the stick, press
    // Play, lose focus: real frame times throughout, whatever they are.
    key(SDLK_d, true);
    steps(25);
    key(SDLK_d, false);
    const Vec2 from(150, 150);
    mouseButton(from, true);
    mouseMove(from + Vec2(40, 40));
    steps(20);
    mouseButton(from + Vec2(40, 40), false);
    steps(3);
    const SceneObject* play = fe().engine().scenes().findPath("Canvas/Menu/Play Button");
    // The rect is worked out for a 1280 by 720 picture, so the click lands on the button only if
    // the window has that size.
    const Vec2 at = UiLayout::screenRect(*play, Vec2(1280, 720))->center();
    mouseMove(at);
    mouseButton(at, true);
    steps(2);
    mouseButton(at, false);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    steps(10);
    // No step runs between here and reading the state, so the values belong to the moment the
    // recording ends.
    fe().finishRecording();

    SceneObject* walker = fe().engine().scenes().findPath("Walker");
    // Copied out by value, since the walker goes away with the front end.
    const Vec3 end = walker->transform().position();
    const int presses = fe().engine().scenes().findPath("Switcher")->getComponent<PanelSwitch>()->presses;
    // It did walk: it starts at x = -3, and any positive frame time moves it.
    EXPECT_GT(end.x, -3.0f + 1e-3f);
    EXPECT_EQ(presses, 1);
    fe_.reset();

    const std::string script = readAll(config.record.value());
    EXPECT_NE(script.find("load-file FrontEndTest.yaml MainGUi"), std::string::npos);
    EXPECT_NE(script.find("input Horizontal 1"), std::string::npos);
    // The path contains a space, so the whole argument is expected in quotes.
    EXPECT_NE(script.find("press \"@Canvas/Menu/Play Button\""), std::string::npos);
    EXPECT_NE(script.find("focus false"), std::string::npos);
    {
        // The inner block closes the stream, which flushes the added lines before the runner opens
        // the file.
        std::ofstream more(config.record.value(), std::ios::app);
        more << "expect position @Walker " << numberText(end.x) << ' ' << numberText(end.y) << ' ' << numberText(end.z)
             << " 0.00001\n"
             << "expect value @Switcher.PanelSwitch.presses " << presses << '\n'
             << "expect active @Canvas/Levels true\n";
    }
    std::stringstream out;
    const int code = scenario::ScenarioRunner::runAll({config.record.value()}, {}, out);
    EXPECT_EQ(code, 0) << out.str() << "\n--- the recording ---\n" << readAll(config.record.value());
    // The leading space keeps a count such as 10 failed from matching.
    EXPECT_NE(out.str().find(" 0 failed"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace zuvy::test
