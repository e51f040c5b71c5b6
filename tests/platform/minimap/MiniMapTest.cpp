/*
 * Puts objects in a scene, gives them icons on a minimap overlay and checks where the icons land,
 * how they turn and when they go. An icon comes about in two ways: a marker component registers
 * its object during a frame once an overlay exists, or a test calls registerObject itself.
 * markers() works from the current transforms, so tests of the second kind run no frames. Where
 * icons are counted after a removal, a frame or two is run first.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/minimap/MiniMap.h"
#include "presentation/MiniMapComponent.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

class MiniMapTest : public EngineTest {
protected:
    MiniMap& overlay() {
        SceneObject& canvas = scene().createObject("CanvasMiniMap");
        MiniMap& map = canvas.addComponent<MiniMap>();
        // The range reaches from the centre to the edge: 100 pixels of half height over 10 units
        // gives the scale below.
        map.range = 10;
        map.mapSize = Vec2(200, 200);  // 10 pixels per world unit
        return map;
    }
    SceneObject& marked(const char* name, const Vec3& at) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(at);
        auto& m = o.addComponent<MiniMapComponent>();
        // Set before a frame runs, because registration hands this sprite on to the icon entry.
        m.icon = Sprite{"dot"};
        return o;
    }
};

TEST_F(MiniMapTest, MarkersRegisterOnceTheOverlayExistsAndCanBeHiddenOrRemoved) {
    SceneObject& boy = marked("Boy", Vec3(3, 0, 4));
    // With no overlay the component stays unregistered but does not give up; the overlay added
    // below picks it up one frame later.
    frames(3);
    EXPECT_FALSE(boy.getComponent<MiniMapComponent>()->registered());

    MiniMap& map = overlay();
    frames(1);
    auto& marker = *boy.getComponent<MiniMapComponent>();
    ASSERT_TRUE(marker.registered());
    EXPECT_EQ(marker.overlay(), &map);
    SceneObject* icon = map.iconOf(boy);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(&marker.iconEntry()->gameObject(), icon);
    EXPECT_EQ(marker.iconEntry()->entity.icon, Sprite{"dot"});
    EXPECT_FALSE(marker.iconEntry()->entity.rotateWithObject);
    ASSERT_EQ(map.markers().size(), 1u);
    // With no target the map is centred on the origin. World x and z become map x and y: 3 * 10 =
    // 30 and 4 * 10 = 40.
    EXPECT_EQ(map.markers()[0].position, Vec2(30, 40));

    // Hiding is what the activities do when a target is done.
    EXPECT_TRUE(map.hideIcon(boy));
    // A hidden icon still exists but is inactive, and markers() leaves it out.
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(map.markers().empty());
    SceneObject& stranger = scene().createObject("Stranger");
    EXPECT_FALSE(map.hideIcon(stranger));

    map.unregisterObject(boy);
    EXPECT_EQ(map.iconOf(boy), nullptr);
    frames(1);
    EXPECT_EQ(map.iconCount(), 0u);
}

TEST_F(MiniMapTest, ACopyOfARegisteredMarkerRegistersItsOwnIcon) {
    MiniMap& map = overlay();
    SceneObject& kid = marked("Kid", Vec3(1, 0, 1));
    frames(1);
    // The original is already registered when it is copied. The copy must not take over its entry,
    // or both objects would share one icon.
    SceneObject& twin = engine().scenes().instantiate(kid);
    auto& copy = *twin.getComponent<MiniMapComponent>();
    EXPECT_FALSE(copy.registered());
    EXPECT_EQ(copy.iconEntry(), nullptr);
    frames(1);
    ASSERT_TRUE(copy.registered());
    ASSERT_NE(map.iconOf(twin), nullptr);
    EXPECT_NE(map.iconOf(twin), map.iconOf(kid));
    EXPECT_EQ(copy.iconEntry()->entity.icon, Sprite{"dot"});
}

TEST_F(MiniMapTest, AnOwnerThatIsDestroyedLosesItsIcon) {
    MiniMap& map = overlay();
    SceneObject& kid = marked("Kid", Vec3(1, 0, 1));
    frames(1);
    ASSERT_EQ(map.iconCount(), 1u);
    // A handle, since a plain pointer would dangle once the icon is destroyed; the handle then
    // gives null.
    Handle<SceneObject> icon = map.iconOf(kid);
    engine().scenes().destroyObject(&kid);
    frames(2);
    EXPECT_EQ(map.iconCount(), 0u);
    EXPECT_EQ(icon.get(), nullptr);
}

TEST_F(MiniMapTest, MarkersOffTheMapAreClampedToTheEdgeWithinTheirClampDistance) {
    MiniMap& map = overlay();
    SceneObject& player = scene().createObject("Player");
    player.transform().setPosition(Vec3(100, 0, 100));
    // Positions now count from the player at (100, 0, 100), not from the origin.
    map.target = &player.transform();
    struct Case {
        Vec3 offset;
        bool clamp;
        float clampDist;
        bool shown;
        Vec2 position;
    };
    // An offset of (40, 20) units is (400, 200) pixels. Scaling by 100 / 400 brings it to the edge
    // at (100, 50) with its direction kept. Its distance is about 44.7 units, within a clamp
    // distance of 100 but beyond one of 30.
    const Case cases[] = {
        {{5, 0, -5}, true, 100, true, {50, -50}},   // on the map
        {{40, 0, 20}, true, 100, true, {100, 50}},  // clamped to the right edge
        {{40, 0, 20}, true, 30, false, {}},         // beyond its clamp distance
        {{40, 0, 20}, false, 100, false, {}},       // not clamped at all
    };
    for (const Case& c : cases) {
        SceneObject& o = scene().createObject("Thing");
        o.transform().setPosition(player.transform().position() + c.offset);
        MiniMapEntity e;
        e.clampInBorder = c.clamp;
        e.clampDist = c.clampDist;
        map.registerObject(o, e);
        const auto markers = map.markers();
        ASSERT_EQ(markers.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_NEAR(markers[0].position.x, c.position.x, 1e-3f);
            EXPECT_NEAR(markers[0].position.y, c.position.y, 1e-3f);
            EXPECT_EQ(markers[0].clamped, c.offset.x > 10);
        }
        // The next case expects its own marker alone, so this one has to go first.
        map.unregisterObject(o);
    }
}

TEST_F(MiniMapTest, ARoundMapHoldsIconsOnItsRim) {
    MiniMap& map = overlay();
    map.round = true;
    SceneObject& corner = scene().createObject("Corner");  // inside the square, outside the disc
    corner.transform().setPosition(Vec3(8, 0, 8));
    SceneObject& far = scene().createObject("Far");
    far.transform().setPosition(Vec3(40, 0, 20));
    map.registerObject(corner, MiniMapEntity{});
    map.registerObject(far, MiniMapEntity{});
    const auto markers = map.markers();
    ASSERT_EQ(markers.size(), 2u);
    // The corner lies at (80, 80) pixels, about 113 from the centre and so past the radius of 100.
    // The far one keeps its slope of 20 / 40 = 0.5 when it is pulled in.
    for (const MiniMapMarker& m : markers) {
        EXPECT_TRUE(m.clamped);
        EXPECT_NEAR(glm::length(m.position), 100, 1e-3f);
    }
    EXPECT_NEAR(markers[1].position.y / markers[1].position.x, 0.5f, 1e-4f);
    // The reach the window draws under the icons.
    map.mapSize = Vec2(300, 200);
    // The range goes with the height: 200 pixels are still 10 units each way, so 300 pixels of
    // width reach 15.
    EXPECT_EQ(map.worldHalfExtent(), Vec2(15, 10));
}

TEST_F(MiniMapTest, IconTurnsWithItsObjectWhenAsked) {
    MiniMap& map = overlay();
    SceneObject& o = scene().createObject("Dog");
    o.transform().setEulerAngles(Vec3(0, 90, 0));
    MiniMapEntity e;
    e.rotation = 10;
    map.registerObject(o, e);
    // The object's turn of 90 degrees is added to the entry's own 10. With rotateWithObject off,
    // the 10 is left alone.
    EXPECT_NEAR(map.markers()[0].rotation, 100, 1e-3f);
    e.rotateWithObject = false;
    map.registerObject(o, e);  // a second registration updates the entry
    EXPECT_EQ(map.iconCount(), 1u);
    EXPECT_NEAR(map.markers()[0].rotation, 10, 1e-3f);
}

}  // namespace
}  // namespace zuvy::test
