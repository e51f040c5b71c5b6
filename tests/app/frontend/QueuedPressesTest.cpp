/*
 * Gives the front end a list of button paths to press by itself while the frames are stepped. One
 * test lets both presses happen and reads them back from the recorded script; the other names a
 * button that never shows and expects the step loop to throw.
 */
#include <fstream>
#include <sstream>

#include "TestComponents.h"
#include "WindowFixture.h"
#include "platform/engine/Engine.h"

namespace zuvy::test {
namespace {

class QueuedPressesTest : public WindowTest {
protected:
    PanelSwitch& switcher() { return *fe().engine().scenes().findPath("Switcher")->getComponent<PanelSwitch>(); }
};

TEST_F(QueuedPressesTest, PressesEachButtonOnceItShowsInOrderAndRecordsThem) {
    // One a frame, in the order given.
    frontend::FrontEndConfig config = baseConfig();
    config.presses = {"@Canvas/Menu/Play Button", "Canvas/PauseButton"};
    config.record = tempDir() / "session.scn";
    if (!open(config)) return;
    // Two frames more than the two presses need, so a repeated press would raise the count above
    // 2.
    steps(4);
    EXPECT_EQ(switcher().presses, 2);
    fe().finishRecording();
    std::ifstream in(*config.record);
    std::stringstream script;
    script << in.rdbuf();
    const std::string text = script.str();
    // The path with a space in it is recorded in quotes, the other without.
    const auto play = text.find("press \"@Canvas/Menu/Play Button\"");
    ASSERT_NE(play, std::string::npos) << text;
    // Searching from the first press onwards proves the order as well.
    EXPECT_NE(text.find("press @Canvas/PauseButton", play), std::string::npos) << text;
}

TEST_F(QueuedPressesTest, AScreenshotBeforeTheLastPressIsAnError) {
    frontend::FrontEndConfig config = baseConfig();
    config.presses = {"Canvas/Menu/Play Button", "Canvas/Nowhere"};
    config.screenshot = tempDir() / "shot.png";
    config.screenshotAt = 0.05;
    if (!open(config)) return;
    try {
        // At most ten steps; the throw is the expected way out.
        for (int i = 0; i < 10 && fe().step();) ++i;
        ADD_FAILURE() << "the screenshot was taken without the page asked for";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "--press: 'Canvas/Nowhere' was not shown by the screenshot's time");
    }
    EXPECT_FALSE(std::filesystem::exists(*config.screenshot));
}

}  // namespace
}  // namespace zuvy::test
