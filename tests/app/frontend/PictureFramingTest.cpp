#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/frontend/PictureFraming.h"

namespace zuvy::frontend {
namespace {

// Where the points land on a picture from `view`: the widest of them as a
// share of the half-width and half-height, and how far off centre they sit.
struct Landing {
    float fillX = 0, fillY = 0;
    float offX = 0, offY = 0;
    float nearest = 1e9f;  // depth of the nearest point
    bool allAhead = true;
};

Landing land(const CameraView& view, const std::vector<Vec3>& points, float aspect) {
    const float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float tanX = tanY * aspect;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    Landing l;
    for (const Vec3& p : points) {
        const Vec3 v = glm::inverse(view.rotation) * (p - view.position);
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
    orchard.push_back({0, 0, -8});
    orchard.push_back({0, 1.8f, -8});
    const Case cases[] = {
        {"a deep strip, looked down on from behind", boxCorners({-2.4f, 0, -8.3f}, {2.4f, 1.8f, 2.4f}), {6, 5, -16},
         {18, -20, 0}, 2.2f},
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
        EXPECT_FLOAT_EQ(glm::dot(framed.rotation * Vec3(0, 0, 1), view.rotation * Vec3(0, 0, 1)), 1.0f);
        const Landing l = land(framed, c.points, c.aspect);
        EXPECT_TRUE(l.allAhead);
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

TEST(PictureFramingTest, NothingToFrameLeavesTheView) {
    CameraView view;
    view.position = {1, 2, 3};
    EXPECT_EQ(framedOn(view, {}, 2).position, view.position);
}

}  // namespace
}  // namespace zuvy::frontend
