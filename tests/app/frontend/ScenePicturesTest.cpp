#include <cstdlib>

#include "WindowFixture.h"
#include "app/frontend/gl/ScenePictures.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::test {
namespace {

template <class F>
double share(const frontend::ImageRgba& image, const ScreenRect& rect, F&& test) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(rect.min.y) + 8; y < static_cast<int>(rect.max.y) - 8; ++y)
        for (int x = static_cast<int>(rect.min.x) + 8; x < static_cast<int>(rect.max.x) - 8; ++x) {
            ++all;
            if (test(pixel(image, x, y))) ++hits;
        }
    return all ? static_cast<double>(hits) / all : 0;
}

class ScenePicturesTest : public WindowTest {};

// The level pages of the real menu picture each level from the story scene:
// the grass of its ground, the blue bed of level 2's trampoline.
TEST_F(ScenePicturesTest, ALevelPageShowsItsLevelDrawnFromTheStoryScene) {
    frontend::FrontEndConfig config = baseConfig();
    config.sceneFile.reset();
    config.presses = {"Canvas/MainMenu/PlayButton", "Canvas/CharacterSelectPanel/SelectButton",
                      "Canvas/EpisodeSelectPanel/Episode1"};
    if (!open(config)) return;
    fe().engine().store().setInt("LevelCompleted", 1);
    steps(5);
    EXPECT_EQ(fe().pictures().drawnCount(), 1);
    const SceneObject* picture =
        fe().engine().scenes().findPath("Canvas/LevelSelectPanel/Pages/Level02/Face/Content/Picture");
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->activeInHierarchy());
    const ScreenRect rect = UiLayout::screenRect(*picture, Vec2(fe().window().drawableSize())).value();
    const frontend::ImageRgba shot = fe().capture();
    if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS")) shot.writePng(std::filesystem::path(dir) / "level-page.png");

    const double grass = share(shot, rect, [](Rgb p) { return p.g > p.r + 25 && p.g > p.b + 25; });
    const double bed = share(shot, rect, [](Rgb p) { return p.b > 150 && p.b > p.r + 80 && p.b > p.g + 40; });
    const double placeholder = share(shot, rect, [](Rgb p) {
        return std::abs(p.r - 199) < 6 && std::abs(p.g - 227) < 6 && std::abs(p.b - 250) < 6;
    });
    EXPECT_GT(grass, 0.3);
    EXPECT_GT(bed, 0.005);
    EXPECT_LT(placeholder, 0.05);

    // Each page gets its own picture, once: back to a page drawn before
    // draws nothing new.
    const int before = fe().pictures().drawnCount();
    auto press = [&](const char* path) {
        SceneObject* o = fe().engine().scenes().findPath(path);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(UiEvents::press(*o->getComponent<Button>()));
    };
    press("Canvas/LevelSelectPanel/NextButton");
    steps(2);
    EXPECT_EQ(fe().pictures().drawnCount(), before + 1);
    press("Canvas/LevelSelectPanel/PrevButton");
    steps(2);
    EXPECT_EQ(fe().pictures().drawnCount(), before + 1);
}

// A menu left showing makes the story scene's build, its copy and a first
// picture ahead, a step a frame; the pages then open on that copy, and the
// picture drawn ahead, never shown, is no picture of theirs.
TEST_F(ScenePicturesTest, AMenuLeftShowingPreparesTheCopySoThePagesOpenOnIt) {
    frontend::FrontEndConfig config = baseConfig();
    config.sceneFile.reset();
    config.presses = {"Canvas/MainMenu/PlayButton", "Canvas/CharacterSelectPanel/SelectButton"};
    if (!open(config)) return;
    steps(2);
    EXPECT_TRUE(fe().pictures().preparing());
    for (int i = 0; i < 2000 && fe().pictures().preparing(); ++i) fe().step();
    ASSERT_FALSE(fe().pictures().preparing());
    EXPECT_FALSE(fe().engine().scenes().buildingAhead());
    EXPECT_EQ(fe().pictures().keptScenes(), 1u);
    EXPECT_EQ(fe().pictures().keptPictures(), 0u);
    EXPECT_EQ(fe().pictures().drawnCount(), 0);

    SceneObject* episode = fe().engine().scenes().findPath("Canvas/EpisodeSelectPanel/Episode1");
    ASSERT_NE(episode, nullptr);
    ASSERT_TRUE(UiEvents::press(*episode->getComponent<Button>()));
    steps(3);
    EXPECT_EQ(fe().pictures().drawnCount(), 1);
    EXPECT_EQ(fe().pictures().keptScenes(), 1u);
    const SceneObject* picture =
        fe().engine().scenes().findPath("Canvas/LevelSelectPanel/Pages/Level01/Face/Content/Picture");
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->activeInHierarchy());
    const ScreenRect rect = UiLayout::screenRect(*picture, Vec2(fe().window().drawableSize())).value();
    const frontend::ImageRgba shot = fe().capture();
    EXPECT_GT(share(shot, rect, [](Rgb p) { return p.g > p.r + 25 && p.g > p.b + 25; }), 0.3) << "level 1's grass";
}

// The copy of the story scene behind the level pages is as big as the story
// scene itself: once the menu has given way to a level it must not stay.
TEST_F(ScenePicturesTest, TheCopiesBehindThePicturesGoWhenTheMenuGivesWayToALevel) {
    frontend::FrontEndConfig config = baseConfig();
    config.sceneFile.reset();
    config.presses = {"Canvas/MainMenu/PlayButton", "Canvas/CharacterSelectPanel/SelectButton",
                      "Canvas/EpisodeSelectPanel/Episode1"};
    if (!open(config)) return;
    steps(5);
    ASSERT_EQ(fe().pictures().keptScenes(), 1u);
    ASSERT_GE(fe().pictures().keptPictures(), 1u);

    // Closing the pages keeps the copy while the menu is loaded.
    fe().engine().scenes().findPath("Canvas/LevelSelectPanel")->setActive(false);
    steps(2);
    EXPECT_EQ(fe().pictures().keptScenes(), 1u);

    fe().engine().scenes().requestLoad("qwerty");
    steps(3);
    ASSERT_EQ(fe().engine().scenes().activeSceneName(), "qwerty");
    EXPECT_EQ(fe().pictures().keptScenes(), 0u);
    EXPECT_EQ(fe().pictures().keptPictures(), 0u);
}

}  // namespace
}  // namespace zuvy::test
