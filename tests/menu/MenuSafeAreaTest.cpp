// The menu under a notch and rounded corners: at any safe-area insets the
// page allows (up to a quarter of each side), on a phone's landscape screen
// and the desktop's, every element of the menu's front page stays inside
// the safe area and clear of the header bar above it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiLayout.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

std::string describe(const ScreenRect& r) {
    std::ostringstream out;
    out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return out.str();
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) + 0.5f &&
           std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y) + 0.5f;
}

class MenuSafeAreaTest : public EngineTest {};

TEST_F(MenuSafeAreaTest, TheFrontPageKeepsClearOfTheHeaderAndInsideTheSafeAreaAtAnyInsets) {
    ASSERT_EQ(engine().scenes().loadNow("MainGUi"), std::nullopt);
    frames(2);
    struct Shape {
        const char* name;
        Vec2 size;
    };
    // The test phone's drawing buffer (844x390 CSS px at the page's cap) and the desktop's window.
    const Shape shapes[] = {{"phone", {1688, 780}}, {"desktop", {1280, 720}}};
    struct Insets {
        const char* name;
        float left, bottom, right, top;  // shares of the side, as the page hands them over
    };
    const Insets insets[] = {
        {"none", 0, 0, 0, 0},
        {"a notch at the top", 0, 0, 0, 0.06f},
        {"a deep notch at the top", 0, 0, 0, 0.25f},
        {"a notch at the side, held landscape", 0.06f, 0.03f, 0.06f, 0},
        {"a quarter on every side", 0.25f, 0.25f, 0.25f, 0.25f},
    };
    SceneObject* header = engine().scenes().findPath("Canvas/Header");
    SceneObject* front = engine().scenes().findPath("Canvas/MainMenu");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(front, nullptr);
    Screen& screen = engine().service<Screen>();
    for (const Shape& shape : shapes) {
        for (const Insets& in : insets) {
            SCOPED_TRACE(std::string(shape.name) + ", " + in.name);
            ASSERT_TRUE(screen.setSize(shape.size));
            const Screen::Insets pixels{in.left * shape.size.x, in.bottom * shape.size.y, in.right * shape.size.x,
                                        in.top * shape.size.y};
            ASSERT_TRUE(screen.setSafeInsets(pixels));
            const ScreenRect safe{{pixels.left, pixels.bottom},
                                  {shape.size.x - pixels.right, shape.size.y - pixels.top}};
            const auto bar = UiLayout::screenRect(*header, shape.size);
            ASSERT_TRUE(bar);
            for (const auto& child : front->children()) {
                if (!child->activeInHierarchy()) continue;
                const auto rect = UiLayout::screenRect(*child, shape.size);
                ASSERT_TRUE(rect) << child->path();
                EXPECT_FALSE(overlap(*rect, *bar))
                    << child->path() << " at " << describe(*rect) << " runs into the header at " << describe(*bar);
                EXPECT_TRUE(rect->min.x >= safe.min.x - 0.5f && rect->min.y >= safe.min.y - 0.5f &&
                            rect->max.x <= safe.max.x + 0.5f && rect->max.y <= safe.max.y + 0.5f)
                    << child->path() << " at " << describe(*rect) << " leaves the safe area " << describe(safe);
            }
        }
    }
}

}  // namespace
}  // namespace zuvy::test
