#include <SDL.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "WindowFixture.h"
#include "app/frontend/ui/AdOverlayLayout.h"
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
    // The advert on screen, once it has paid, closed with its own button.
    void closeTheAdvert() {
        const auto& overlay = SimulatedAdNetwork::of(fe().engine()).overlay();
        ASSERT_TRUE(overlay.screen && overlay.screen->closable);
        clickAt(frontend::AdOverlayLayout::closeButton(Vec2(fe().window().drawableSize())).center());
    }
    // From the skin carousel: the skin, the first episode, the level's page.
    void openLevelFromTheCarousel(const std::string& level) {
        click("Canvas/CharacterSelectPanel/SelectButton");
        click("Canvas/EpisodeSelectPanel/Episode1");
        click("Canvas/LevelSelectPanel/Pages/" + level);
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
    // A small window draws quicker; nothing in these levels reads the
    // pointer's pixels, and the UI lays itself out for any size.
    config.window.width = 640;
    config.window.height = 360;
    config.record = tempDir() / "session.scn";
    if (!open(config)) return;
    Store& profile = fe().engine().store();

    // Level 1 from a fresh menu: walk the garden path on the keyboard, claim.
    click("Canvas/MainMenu/PlayButton");
    openLevelFromTheCarousel("Level01");
    hold(SDLK_w, 3.5f);
    play(4.5f);
    ASSERT_TRUE(shown("Canvas/LevelEnd/RewardPanel"));
    click("Canvas/LevelEnd/RewardPanel/ClaimButton");
    play(3.3f);
    click("Canvas/LevelEnd/LevelPassed/Content/HomeButton");
    steps(3);
    EXPECT_EQ(profile.getInt("Diamonds"), 10);

    // The shop's advert for coins, watched and closed with the overlay's
    // button; then the berry skin bought in the carousel.
    click("Canvas/MainMenu/ShopButton");
    click("Canvas/Shop/ExtraCoinsButton");
    play(5.2f);
    closeTheAdvert();
    steps(2);
    EXPECT_EQ(profile.getInt("Diamonds"), 110);
    click("Canvas/Shop/SkinsButton");
    click("Canvas/CharacterSelectPanel/NextButton");
    click("Canvas/CharacterSelectPanel/UnlockButton");
    EXPECT_EQ(profile.getInt("Text1"), 1);
    EXPECT_EQ(profile.getInt("Diamonds"), 60);

    // Level 2 on the trampoline in it, the reward doubled by an advert.
    openLevelFromTheCarousel("Level02");
    hold(SDLK_UP, 1.6f);
    play(10);
    ASSERT_TRUE(shown("Canvas/LevelEnd/RewardPanel"));
    click("Canvas/LevelEnd/RewardPanel/DoubleRewardButton");
    play(5.2f);
    closeTheAdvert();
    play(6);
    click("Canvas/LevelEnd/LevelPassed/Content/HomeButton");
    steps(3);
    EXPECT_EQ(profile.getInt("Diamonds"), 80);
    EXPECT_EQ(profile.getInt("LevelCompleted"), 2);
    EXPECT_EQ(profile.getInt("SelChar"), 1);

    fe().finishRecording();
    const std::string hash = scenario::WorldHash::hex(scenario::WorldHash::of(fe().engine()));
    fe_.reset();

    const std::string script = readAll(*config.record);
    EXPECT_NE(script.find("press @Canvas/LevelSelectPanel/Pages/Level02"), std::string::npos);
    EXPECT_NE(script.find("ads close"), std::string::npos);
    EXPECT_NE(script.find("expect hash " + hash), std::string::npos) << script;
    std::stringstream out;
    const int code = scenario::ScenarioRunner::runAll({*config.record}, {}, out);
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_NE(out.str().find(" 0 failed"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace zuvy::test
