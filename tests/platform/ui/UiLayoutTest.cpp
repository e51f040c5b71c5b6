/*
 * Checks where UI elements land on the screen, in pixels from the lower-left corner with y going
 * up. The tests build a small tree under a Canvas and ask UiLayout for rectangles at a given
 * screen size; no frame runs in between, so the answers come from the fields as they stand. The
 * canvas scale comes from the screen less its safe insets, and elements are placed inside their
 * parents at that scale, with a reference size of 1280x720.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

class UiLayoutTest : public EngineTest {
protected:
    // Anchors and pivot are fractions of a rectangle, while position and size are in reference
    // units. The size is added to the span between the anchors, so it is the full size when they
    // coincide and may be negative when they are apart.
    SceneObject& element(const char* name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                         Vec2 position, Vec2 size) {
        SceneObject& o = scene().createObject(name, &parent);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return o;
    }
    // The tolerance absorbs rounding from scales such as 1180/1280. A missing rectangle ends only
    // this helper, since ASSERT_TRUE returns from the function it stands in; the calling test goes
    // on to its next check.
    static void expectRect(const std::optional<ScreenRect>& r, Vec2 min, Vec2 max, const std::string& what) {
        ASSERT_TRUE(r.has_value()) << what;
        EXPECT_NEAR(r->min.x, min.x, 1e-3) << what;
        EXPECT_NEAR(r->min.y, min.y, 1e-3) << what;
        EXPECT_NEAR(r->max.x, max.x, 1e-3) << what;
        EXPECT_NEAR(r->max.y, max.y, 1e-3) << what;
    }
};

TEST_F(UiLayoutTest, CanvasScaleKeepsTheReferenceAreaInsideAnyScreen) {
    auto& canvas = scene().createObject("Canvas").addComponent<Canvas>();
    struct Case {
        Vec2 screen;
        float scale;
    };
    // The scale is the smaller of width/1280 and height/720. For 2560x720 those are 2 and 1,
    // giving 1; for 720x1280 they are 0.5625 and about 1.78, giving 0.5625. A zero size gives 1,
    // not 0.
    const Case cases[] = {
        {{1280, 720}, 1},
        {{2560, 1440}, 2},
        {{640, 360}, 0.5f},
        {{2560, 720}, 1},        // wide and short: the height decides
        {{720, 1280}, 0.5625f},  // a phone held upright: the width decides
        {{0, 0}, 1},             // a window not yet sized
    };
    for (const Case& c : cases)
        EXPECT_NEAR(canvas.scaleFor(c.screen), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y;
}

TEST_F(UiLayoutTest, AnchorsPivotsAndSizesPlaceElementsAndScaleWithTheScreen) {
    SceneObject& root = scene().createObject("Canvas");
    root.addComponent<Canvas>();
    SceneObject& centred = element("Centred", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    SceneObject& corner = element("Corner", root, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    // The anchors span 1280, the size takes 20 off and the centred pivot leaves 10 free on either
    // side: x 10 to 1270. With the pivot at the top, the height of 80 hangs down from 720 to 640.
    SceneObject& topBar = element("TopBar", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 80});
    SceneObject& inset = element("Inset", topBar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    SceneObject& plain = scene().createObject("Plain", &inset);  // no rect: fills its parent

    const Vec2 small{1280, 720};
    expectRect(UiLayout::screenRect(centred, small), {540, 310}, {740, 410}, "centred");
    expectRect(UiLayout::screenRect(corner, small), {10, 20}, {110, 70}, "corner");
    expectRect(UiLayout::screenRect(topBar, small), {10, 640}, {1270, 720}, "top bar");
    expectRect(UiLayout::screenRect(inset, small), {15, 645}, {1265, 715}, "inset");
    expectRect(UiLayout::screenRect(plain, small), {15, 645}, {1265, 715}, "plain");
    expectRect(UiLayout::screenRect(root, small), {0, 0}, {1280, 720}, "canvas");

    const Vec2 big{2560, 1440};
    expectRect(UiLayout::screenRect(centred, big), {1080, 620}, {1480, 820}, "centred, doubled");
    expectRect(UiLayout::screenRect(corner, big), {20, 40}, {220, 140}, "corner, doubled");
    expectRect(UiLayout::screenRect(topBar, big), {20, 1280}, {2540, 1440}, "top bar, doubled");
    expectRect(UiLayout::screenRect(inset, big), {30, 1290}, {2530, 1430}, "inset, doubled");
}

TEST_F(UiLayoutTest, ElementsStayInsideTheSafeInsetsWhileTheCanvasBackdropFillsTheScreen) {
    SceneObject& root = scene().createObject("Canvas");
    root.addComponent<Canvas>();
    root.addComponent<Image>();
    SceneObject& corner = element("Corner", root, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    SceneObject& topRight = element("TopRight", root, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50});
    Screen& screen = engine().service<Screen>();
    ASSERT_TRUE(screen.setSize({1280, 720}));
    // In the order left, bottom, right, top: the safe area runs from x 60 to 1240 and y 10 to 690.
    ASSERT_TRUE(screen.setSafeInsets({60, 10, 40, 30}));

    expectRect(UiLayout::screenRect(root, {1280, 720}), {0, 0}, {1280, 720}, "canvas");
    // The reference resolution is fitted into the safe area (1180x680), not
    // the screen: everything shrinks alike, so what keeps apart without a
    // notch keeps apart with one.
    const float k = 1180.0f / 1280.0f;
    // The height would allow 680/720, about 0.944; the width's 0.922 is smaller and so decides.
    EXPECT_FLOAT_EQ(UiLayout::scaleOf(corner, {1280, 720}), k);
    expectRect(UiLayout::screenRect(corner, {1280, 720}), {60 + 10 * k, 10 + 20 * k}, {60 + 110 * k, 10 + 70 * k},
               "lower-left corner");
    expectRect(UiLayout::screenRect(topRight, {1280, 720}), {1240 - 100 * k, 690 - 50 * k}, {1240, 690},
               "upper-right corner");
    // Asked at another size (a headless run at the reference size), the
    // insets scale with it.
    expectRect(UiLayout::screenRect(topRight, {2560, 1440}), {2480 - 200 * k, 1380 - 100 * k}, {2480, 1380}, "doubled");
    // What is drawn is what is hit-tested: the backdrop fills, the button is inset.
    bool backdrop = false;
    // The flag is needed because the loop checks nothing when the root is not listed, and a
    // backdrop left undrawn would then pass.
    for (const UiDrawItem& item : UiLayout::shownGraphics({1280, 720})) {
        if (&item.graphic->gameObject() == &root) {
            backdrop = true;
            expectRect(item.rect, {0, 0}, {1280, 720}, "drawn backdrop");
        }
    }
    EXPECT_TRUE(backdrop);

    struct Refused {
        Screen::Insets insets;
        const char* why;
    };
    // On the 1280x720 screen set above, 400 + 300 = 700 exceeds half the width, 640, and 200 + 200
    // = 400 exceeds half the height, 360. No single inset does, so the sum is what is judged.
    const Refused refused[] = {
        {{-1, 0, 0, 0}, "negative"},
        {{std::nanf(""), 0, 0, 0}, "not a number"},
        {{400, 0, 300, 0}, "more than half the width"},
        {{0, 200, 0, 200}, "more than half the height"},
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(screen.setSafeInsets(r.insets)) << r.why;
        EXPECT_EQ(screen.safeInsets(), (Screen::Insets{60, 10, 40, 30})) << r.why << ": the last good insets stay";
    }
    ASSERT_TRUE(screen.setSafeInsets({}));
    expectRect(UiLayout::screenRect(corner, {1280, 720}), {10, 20}, {110, 70}, "no insets");
}

TEST_F(UiLayoutTest, ALocalScaleGrowsAnElementAboutItsPivotWithItsChildren) {
    SceneObject& root = scene().createObject("Canvas");
    root.addComponent<Canvas>();
    // Pivot at the bottom-left corner: it stays put while the rest grows.
    SceneObject& counter = element("Counter", root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    // Unscaled, its centre is the counter's upper-right corner (300, 200) plus (-20, -10), so it
    // covers 260 to 300 by 180 to 200. Stretching those distances from (100, 100) by 1.5 gives 340
    // to 400 by 220 to 250.
    SceneObject& badge = element("Badge", counter, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {40, 20});
    SceneObject& fill = scene().createObject("Fill", &counter);
    counter.transform().setLocalScale(Vec3(1.5f, 1.5f, 1));

    const Vec2 screen{1280, 720};
    expectRect(UiLayout::screenRect(counter, screen), {100, 100}, {400, 250}, "scaled about its corner");
    // The child's offset and size grow too: it keeps its place on the parent.
    expectRect(UiLayout::screenRect(badge, screen), {340, 220}, {400, 250}, "child of a scaled element");
    expectRect(UiLayout::screenRect(fill, screen), {100, 100}, {400, 250}, "filling a scaled element");

    // Labels and corners are drawn at the element's own scale.
    counter.addComponent<Image>();
    badge.addComponent<Image>();
    std::vector<float> scales;
    // Only the two objects given an Image are listed. The badge has no local scale of its own, so
    // its 1.5 comes from the counter.
    for (const UiDrawItem& item : UiLayout::shownGraphics(screen)) scales.push_back(item.scale);
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_FLOAT_EQ(scales[0], 1.5f);
    EXPECT_FLOAT_EQ(scales[1], 1.5f);

    // Back to 1, and scaled about a centred pivot instead.
    counter.transform().setLocalScale(Vec3(1));
    expectRect(UiLayout::screenRect(counter, screen), {100, 100}, {300, 200}, "unscaled");
    SceneObject& centred = element("Centred", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    centred.transform().setLocalScale(Vec3(0.5f, 2, 1));
    expectRect(UiLayout::screenRect(centred, screen), {590, 260}, {690, 460}, "centred, squeezed and stretched");
}

TEST_F(UiLayoutTest, ObjectsOutsideACanvasHaveNoScreenRect) {
    SceneObject& loose = scene().createObject("Loose");
    loose.addComponent<UiRect>();
    // With no canvas above the object the result is empty, not a rectangle at the origin, so
    // callers must test it before use.
    EXPECT_FALSE(UiLayout::screenRect(loose, {1280, 720}).has_value());
}

}  // namespace

}  // namespace zuvy::test
