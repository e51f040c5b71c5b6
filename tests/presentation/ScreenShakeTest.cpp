#include <gtest/gtest.h>

#include "platform/camera/TopDownCamera.h"
#include "platform/core/SceneObject.h"
#include "presentation/CameraParent.h"
#include "presentation/ScreenShake.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

class ScreenShakeTest : public EngineTest {
protected:
    // A camera on its rig; the rig's follow is off, so only the shake moves it.
    ScreenShake& rigWithoutFollow() {
        auto& cam = scene().createObject("Camera").addComponent<TopDownCamera>();
        cam.target = &scene().createObject("Target").transform();
        cam.intensity = 0.5f;
        frames(1);
        rig_ = cam.rig();
        rig_->getComponent<CameraParent>()->setEnabled(false);
        return *rig_->getComponent<ScreenShake>();
    }
    Vec3 rigAt() const { return rig_->transform().position(); }

    SceneObject* rig_ = nullptr;
};

TEST_F(ScreenShakeTest, ARequestJoltsTheRigInAShrinkingRadiusThenLeavesIt) {
    ScreenShake& shake = rigWithoutFollow();
    const Vec3 origin = rigAt();
    shake.screenShake = true;
    // 0.5 at 0.1 a frame: five frames of jolts, each inside the radius of
    // its frame, and not all of them at the origin.
    float moved = 0;
    for (int i = 0; i < 5; ++i) {
        const float radius = 0.5f - 0.1f * static_cast<float>(i);
        frames(1);
        EXPECT_LE(glm::distance(rigAt(), origin), radius + 1e-5f) << "frame " << i;
        moved += glm::distance(rigAt(), origin);
    }
    EXPECT_FALSE(shake.screenShake);
    EXPECT_GT(moved, 0.2f);
    // Float steps of 0.1 may leave a sliver of radius for one more frame.
    EXPECT_LE(shake.shakeIntensity, 1e-5f);
    frames(1);
    const Vec3 last = rigAt();
    frames(3);
    EXPECT_EQ(rigAt(), last) << "the shake is over";
}

TEST_F(ScreenShakeTest, ARequestDuringAShakeStartsAgainFromWhereTheRigIs) {
    ScreenShake& shake = rigWithoutFollow();
    shake.screenShake = true;
    frames(2);
    const Vec3 midShake = rigAt();
    shake.screenShake = true;
    frames(1);
    EXPECT_EQ(shake.originPosition, midShake);
    EXPECT_NEAR(shake.shakeIntensity, 0.4f, 1e-5f);
}

}  // namespace
}  // namespace zuvy::test
