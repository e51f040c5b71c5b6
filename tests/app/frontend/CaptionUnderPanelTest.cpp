// A level's hint caption lies under the panels: on the pause panel of the
// first level, showing or hiding the walking hint changes no pixel of the
// panel, whose buttons the player must read.
#include <algorithm>

#include "WindowFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::test {
namespace {

class CaptionUnderPanelTest : public WindowTest {};

TEST_F(CaptionUnderPanelTest, TheWalkingHintNeverCoversThePausePanel) {
    frontend::FrontEndConfig config = baseConfig();
    config.scene = "qwerty";
    config.sceneFile.reset();
    config.statics = {{"LevelController", "CurrentLevel", 0}};
    config.fixedFrameTime = 1.0f / 60.0f;
    if (!open(config)) return;
    steps(2);
    pressButton("Canvas/ActivityPanel/StartButton");
    steps(2);
    pressButton("Canvas/BasicControls/SkipButton");
    steps(2);
    pressButton("Canvas/BasicControls/PauseButton");
    steps(2);
    SceneObject* hint = findObject("Canvas/Tutorials/Tutorial0");
    SceneObject* panel = findObject("Canvas/PausePanel");
    ASSERT_TRUE(hint && panel);
    ASSERT_TRUE(hint->activeInHierarchy());
    ASSERT_TRUE(panel->activeInHierarchy());

    const frontend::ImageRgba withHint = fe().capture();
    hint->setActive(false);
    const frontend::ImageRgba withoutHint = fe().capture();
    const Vec2 screen(static_cast<float>(withHint.width), static_cast<float>(withHint.height));
    const auto rect = UiLayout::screenRect(*panel, screen);
    ASSERT_TRUE(rect.has_value());
    // The panel sits in the middle, so its rows are the same counted from
    // the top or the bottom; clear of its rounded corners. Through the
    // panel's slight translucency what lies under it may tint a pixel faintly.
    constexpr int kCorner = 24;
    int changed = 0;
    const int x0 = std::max(0, static_cast<int>(rect->min.x) + kCorner);
    const int x1 = std::min(withHint.width, static_cast<int>(rect->max.x) - kCorner);
    const int y0 = std::max(0, static_cast<int>(rect->min.y) + kCorner);
    const int y1 = std::min(withHint.height, static_cast<int>(rect->max.y) - kCorner);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color a = withHint.at(x, y), b = withoutHint.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.3f) ++changed;
        }
    EXPECT_EQ(changed, 0) << "the hint shows over " << changed << " pixels of the pause panel";
}

}  // namespace
}  // namespace zuvy::test
