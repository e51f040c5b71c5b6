/*
 * Checks the camera placement that fits a set of points into a picture, and the gathering of those
 * points from a scene. The framing tests hand boxes of corners to framedOn, then project the same
 * points through the returned view with land, so the result is judged by where the points fall and
 * not by the camera's numbers. The subject test builds a small activity and checks the world-space
 * corners cornersOfShapes returns for it. No picture is drawn in either.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/frontend/gl/PictureFraming.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace zuvy::frontend {
namespace {

// Where the points land on a picture from `view`: the widest of them as a
// share of the half-width and half-height, and how far off centre they sit.
struct Landing {
    // Half the span of the points in units where the picture runs from -1 to 1, so 1 means edge to
    // edge.
    float fillX = 0, fillY = 0;
    // The middle of that span in the same units: 0 is centred, 1 is on the edge.
    float offX = 0, offY = 0;
    float nearest = 1e9f;  // depth of the nearest point
    bool allAhead = true;
};

// Turns each point into the view's own space, where z is depth, and divides by depth and the
// half-angle tangents. At 55 degrees and aspect 2.2, tanY is about 0.52 and tanX about 1.15, so a
// point 10 deep and 5.2 up lands at the top edge.
Landing land(const CameraView& view, const std::vector<Vec3>& points, float aspect) {
    const float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float tanX = tanY * aspect;
    // The bounds start inside out so that the first point sets both ends.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    Landing l;
    for (const Vec3& p : points) {
        const Vec3 v = glm::inverse(view.rotation) * (p - view.position);
        // The shares mean nothing for a point behind the eye, so callers check allAhead along with
        // them.
        if (v.z <= view.nearClip) l.allAhead = false;
        l.nearest = std::min(l.nearest, v.z);
        x0 = std::min(x0, v.x / v.z / tanX);
        x1 = std::max(x1, v.x / v.z / tanX);
        y0 = std::min(y0, v.y / v.z / tanY);
        y1 = std::max(y1, v.y / v.z / tanY);
    }
    l.fillX = (x1 - x0) / 2;
    l.fillY = (y1 - y0) / 2;
    l.offX = (x0 + x1) / 2;
    l.offY = (y0 + y1) / 2;
    return l;
}

// The low three bits of i pick max or min for x, y and z: i = 5 gives max x, min y, max z.
std::vector<Vec3> boxCorners(Vec3 min, Vec3 max) {
    std::vector<Vec3> out;
    for (int i = 0; i < 8; ++i)
        out.emplace_back((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
    return out;
}

TEST(PictureFramingTest, PointsAreCentredAndFillThePictureFromTheViewsOwnDirection) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        Vec3 eye;
        Vec3 euler;  // degrees
        float aspect;
    };
    std::vector<Vec3> orchard = boxCorners({-1, 0, -2}, {10, 3.5f, 9});
    // Two points well in front of the box, at z -8 against its -2, make the set lopsided in depth,
    // so aiming at the middle of the box would not centre it.
    orchard.push_back({0, 0, -8});
    orchard.push_back({0, 1.8f, -8});
    const Case cases[] = {
        {"a deep strip, looked down on from behind",
         boxCorners({-2.4f, 0, -8.3f}, {2.4f, 1.8f, 2.4f}),
         {6, 5, -16},
         {18, -20, 0},
         2.2f},
        {"an orchard off to one side of the view", orchard, {6, 5, -16}, {18, -20, 0}, 2.2f},
        {"a tall tower in a square picture", boxCorners({-1, 0, -1}, {1, 12, 1}), {0, 2, -30}, {0, 0, 0}, 1.0f},
        {"a far small prop", boxCorners({40, 0, 40}, {40.5f, 0.5f, 40.5f}), {0, 5, 0}, {10, 45, 0}, 1.6f},
        {"a wide row in a tall picture", boxCorners({-20, 0, 5}, {20, 1, 6}), {0, 3, -10}, {5, 0, 0}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraView view;
        view.position = c.eye;
        view.rotation = glm::quat(glm::radians(c.euler));
        view.fieldOfView = 55;
        const CameraView framed = framedOn(view, c.points, c.aspect);
        // Framing may move the eye but not turn where it looks; equal unit forward vectors have a
        // dot product of 1.
        EXPECT_FLOAT_EQ(glm::dot(framed.rotation * Vec3(0, 0, 1), view.rotation * Vec3(0, 0, 1)), 1.0f);
        const Landing l = land(framed, c.points, c.aspect);
        EXPECT_TRUE(l.allAhead);
        // At a fill of 0.93, centred points leave 3.5% of the picture free on either side. With
        // the 0.91 below, the tighter direction has to land in a narrow band.
        EXPECT_LE(l.fillX, 0.93f);
        EXPECT_LE(l.fillY, 0.93f);
        // Tight in one direction and centred in it, unless coming nearer
        // would put the eye within 4 units of the nearest point.
        if (l.nearest > 4.01f) {
            EXPECT_GE(std::max(l.fillX, l.fillY), 0.91f);
            EXPECT_NEAR(l.fillX > l.fillY ? l.offX : l.offY, 0, 0.02f);
        } else {
            EXPECT_NEAR(l.nearest, 4, 0.01f);
        }
    }
}

class PictureSubjectsTest : public test::EngineTest {
protected:
    // Placed relative to the parent, so the activity's offset of 100 in x shows up in the corners.
    // The renderer is returned so that a test can switch off either it or its object.
    MeshRenderer& shape(const char* name, MeshPrimitive primitive, Vec3 at, Vec3 scale, SceneObject* parent) {
        SceneObject& o = scene().createObject(name, parent);
        o.transform().setLocalPosition(at);
        o.transform().setLocalScale(scale);
        auto& r = o.addComponent<MeshRenderer>();
        r.primitive = primitive;
        return r;
    }
};

TEST_F(PictureSubjectsTest, ThePictureHoldsWhatIsShownAndLeavesTheGroundOut) {
    SceneObject& activity = scene().createObject("Activity");
    activity.transform().setLocalPosition({100, 0, 0});
    shape("Lawn", MeshPrimitive::Plane, {0, 0, 0}, {5, 1, 5}, &activity);              // 50 across, flat
    shape("Floor", MeshPrimitive::Box, {0, 0, 0}, {30, 0.1f, 30}, &activity);          // a slab under it all
    shape("Marker", MeshPrimitive::Cylinder, {0, 0.05f, 6}, {2, 0.1f, 2}, &activity);  // small and flat: kept
    shape("Kid", MeshPrimitive::Capsule, {3, 1, 0}, {0.5f, 0.5f, 0.5f}, &activity);
    shape("Hat", MeshPrimitive::Cone, {3, 1, 0}, {0.2f, 0.2f, 0.2f}, &activity);  // every kind of shape counts
    shape("Hidden", MeshPrimitive::Box, {50, 0, 50}, {1, 1, 1}, &activity).gameObject().setActive(false);
    shape("Off", MeshPrimitive::Box, {-50, 0, -50}, {1, 1, 1}, &activity).setEnabled(false);
    const std::vector<Vec3> corners = cornersOfShapes({&activity, nullptr});
    // Marker, Kid and Hat give eight corners each; the lawn, the floor, the inactive object and
    // the disabled renderer give none. The null root in the list must be passed over.
    ASSERT_EQ(corners.size(), 24u);
    Vec3 low(1e9f), high(-1e9f);
    for (const Vec3& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    // The marker's 2 across at z 6, the kid's capsule at x 3: all near the
    // activity, in world space.
    EXPECT_NEAR(low.x, 99, 1e-4f);
    // The capsule is 1 by 2 by 1 at unit scale, so at 0.5 it reaches 0.25 sideways and 0.5 up from
    // (103, 1): 103.25 and 1.5.
    EXPECT_NEAR(high.x, 103.25f, 1e-4f);
    EXPECT_NEAR(high.z, 7, 1e-4f);
    EXPECT_NEAR(high.y, 1.5f, 1e-4f);
    EXPECT_TRUE(cornersOfShapes({}).empty());
}

TEST(PictureFramingTest, NothingToFrameLeavesTheView) {
    CameraView view;
    view.position = {1, 2, 3};
    EXPECT_EQ(framedOn(view, {}, 2).position, view.position);
}

}  // namespace
}  // namespace zuvy::frontend
