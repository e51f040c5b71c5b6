#include <SDL.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "WindowFixture.h"
#include "app/frontend/AdOverlayLayout.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/WorldHash.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/store/Store.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::test {
namespace {

// Steps of a fixed length, so the session is the same on a busy machine.
constexpr float kFrame = 1.0f / 30.0f;

class PlaythroughReplayTest : public WindowTest {
protected:
    void play(float seconds) { steps(static_cast<int>(std::ceil(seconds / kFrame))); }

    SceneObject* find(const std::string& path) { return fe().engine().scenes().findPath(path); }
    bool shown(const std::string& path) {
        SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }

    // A click on the button as the player makes it: pointer over it, down, up.
    void click(const std::string& path) {
        SceneObject* button = find(path);
        ASSERT_TRUE(button && button->activeInHierarchy()) << path << " is not shown";
        const auto rect = UiLayout::screenRect(*button, Vec2(fe().window().drawableSize()));
        ASSERT_TRUE(rect) << path;
        clickAt(rect->center());
    }
    void clickAt(Vec2 at) {
        mouseMove(at);
        mouseButton(at, true);
        steps(1);
        mouseButton(at, false);
        steps(1);
    }
    void hold(int sdlKey, float seconds) {
        key(sdlKey, true);
        play(seconds);
        key(sdlKey, false);
        steps(1);
    }
    void openLevelFromTheMenu(const std::string& level) {
        click("Canvas/MainMenu/PlayButton");
        click("Canvas/CharacterSelectPanel/SelectButton");
        click("Canvas/EpisodeSelectPanel/Episode1");
        click("Canvas/LevelSelectPanel/Grid/" + level);
        steps(3);
        ASSERT_EQ(fe().engine().scenes().activeSceneName(), "qwerty");
        click("Canvas/ActivityPanel/StartButton");
        click("Canvas/BasicControls/SkipButton");
    }
};

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(PlaythroughReplayTest, LevelsPlayedInTheWindowReplayHeadlessToTheSameWorldHash) {
    frontend::FrontEndConfig config = baseConfig();
    config.sceneFile.reset();
    config.scene = "MainGUi";
    config.fixedFrameTime = kFrame;
    config.record = tempDir() / "session.scn";
    if (!open(config)) return;
    Store& profile = fe().engine().store();

    // Level 1 from a fresh menu: walk the garden path on the keyboard, claim.
    openLevelFromTheMenu("Level01");
    hold(SDLK_w, 3.5f);
    play(4.5f);
    ASSERT_TRUE(shown("Canvas/LevelEnd/RewardPanel"));
    click("Canvas/LevelEnd/RewardPanel/ClaimButton");
    play(3.3f);
    click("Canvas/LevelEnd/LevelPassed/Content/HomeButton");
    steps(3);
    EXPECT_EQ(profile.getInt("Diamonds"), 50);

    // The berry skin bought with it in the carousel.
    click("Canvas/MainMenu/PlayButton");
    click("Canvas/CharacterSelectPanel/NextButton");
    click("Canvas/CharacterSelectPanel/UnlockButton");
    EXPECT_EQ(profile.getInt("Text1"), 1);
    click("Canvas/CharacterSelectPanel/BackButton");

    // Level 2 on the trampoline, the reward doubled by the advert, which the
    // player closes with the overlay's button once it has paid.
    openLevelFromTheMenu("Level02");
    hold(SDLK_UP, 1.6f);
    play(10);
    ASSERT_TRUE(shown("Canvas/LevelEnd/RewardPanel"));
    click("Canvas/LevelEnd/RewardPanel/DoubleRewardButton");
    play(5.2f);
    const auto& overlay = SimulatedAdNetwork::of(fe().engine()).overlay();
    ASSERT_TRUE(overlay.screen && overlay.screen->closable);
    clickAt(frontend::AdOverlayLayout::closeButton(Vec2(fe().window().drawableSize())).center());
    play(6);
    click("Canvas/LevelEnd/LevelPassed/Content/HomeButton");
    steps(3);
    EXPECT_EQ(profile.getInt("Diamonds"), 20);
    EXPECT_EQ(profile.getInt("LevelCompleted"), 2);

    fe().finishRecording();
    const std::string hash = scenario::WorldHash::hex(scenario::WorldHash::of(fe().engine()));
    fe_.reset();

    const std::string script = readAll(*config.record);
    EXPECT_NE(script.find("press @Canvas/LevelSelectPanel/Grid/Level02"), std::string::npos);
    EXPECT_NE(script.find("ads close"), std::string::npos);
    EXPECT_NE(script.find("expect hash " + hash), std::string::npos) << script;
    std::stringstream out;
    const int code = scenario::ScenarioRunner::runAll({*config.record}, {}, out);
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_NE(out.str().find(" 0 failed"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace zuvy::test
