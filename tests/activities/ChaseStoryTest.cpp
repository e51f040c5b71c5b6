// The story chaser's step on level 3 of the real story scene, driven one
// fixed step at a time, so that the meter's arithmetic and the order of its
// rules show exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "activities/EnemyController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "story/ActivityController.h"
#include "story/LevelController.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

class ChaseStoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LevelController::CurrentLevel = 2;
        ASSERT_EQ(engine().scenes().loadNow("qwerty"), std::nullopt);
        // The level's area comes on at the first frame; its mesh is cut at
        // the fixed step after.
        frames(3);
        bully = EnemyController::Instance.get();
        ASSERT_NE(bully, nullptr);
        girl = engine().scenes().findPath("Girl")->getComponent<CharacterMotor>();
        meter = LevelController::Instance->FillImage.get();
    }
    void steps(int n, Vec3 input) {
        for (int i = 0; i < n; ++i) {
            girl->input = input;
            bully->onFixedStep();
        }
    }
    // The chaser logs the distance to the girl as a bare number.
    int distanceLines() const {
        const auto& lines = engine_->log().lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return !line.empty() &&
                   std::all_of(line.begin(), line.end(), [](char c) { return std::isdigit(c) || c == '.'; });
        }));
    }
    bool girlWins() { return girl->gameObject().getComponent<Animator>()->getBool("Win"); }
    int wohoos() { return static_cast<SoundRecorder&>(engine().service<SoundService>()).timesAsked("Wohoo"); }

    EnemyController* bully = nullptr;
    CharacterMotor* girl = nullptr;
    Image* meter = nullptr;
};

TEST_F(ChaseStoryTest, OnlyPositiveInputFillsTheMeterEvenBeforeTheStart) {
    ASSERT_FALSE(ActivityController::Instance->IsGameStarted);
    const int linesBefore = distanceLines();
    const struct {
        Vec3 input;
        bool counts;
    } cases[] = {
        {{0, 0, 0}, false},   {{-1, 0, -1}, false},  {{-0.5f, 0, 0}, false}, {{1, 0, 0}, true},
        {{0, 0.2f, 0}, true}, {{-1, 0, 0.1f}, true}, {{0.1f, 0, -1}, true},
    };
    for (const auto& c : cases) {
        meter->setFillAmount(0);
        steps(10, c.input);
        EXPECT_NEAR(meter->fillAmount(), c.counts ? 0.009f : 0.0f, 1e-6f)
            << "input " << c.input.x << ", " << c.input.y << ", " << c.input.z;
    }
    // Before the start the chaser neither heads anywhere nor logs.
    EXPECT_FALSE(bully->gameObject().getComponent<NavMeshAgent>()->hasPath());
    EXPECT_EQ(distanceLines(), linesBefore);
}

TEST_F(ChaseStoryTest, TheMeterIsFullAfter1112StepsAndAFullMeterWinsAtEveryStepWithInput) {
    meter->setFillAmount(0);
    steps(1111, Vec3(1, 0, 0));
    EXPECT_LT(meter->fillAmount(), 1.0f);
    EXPECT_FALSE(girlWins());
    EXPECT_EQ(wohoos(), 0);

    steps(1, Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(meter->fillAmount(), 1.0f);
    EXPECT_TRUE(girlWins());
    EXPECT_EQ(bully->gameObject().getComponent<NavMeshAgent>()->speed, 0.0f);
    EXPECT_FALSE(bully->gameObject().getComponent<Animator>()->getBool("Run"));
    EXPECT_EQ(wohoos(), 1);

    // No guard: the win is asked for again while the meter stays full and
    // she pushes on, and not in a step without input.
    steps(2, Vec3(0, 0, 1));
    steps(3, Vec3(0, 0, 0));
    EXPECT_EQ(wohoos(), 3);
}

TEST_F(ChaseStoryTest, OnceStartedTheChaserHeadsForItsTargetAndLogsTheDistance) {
    ActivityController::Instance->IsGameStarted = true;
    const int linesBefore = distanceLines();
    steps(1, Vec3(0, 0, 0));
    const NavMeshAgent& agent = *bully->gameObject().getComponent<NavMeshAgent>();
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.destination().z, girl->transform().position().z, 0.1f);
    EXPECT_EQ(distanceLines(), linesBefore + 1);
    const float logged = std::stof(engine_->log().lines().back());
    EXPECT_NEAR(logged, distance(girl->transform().position(), bully->transform().position()), 1e-4f);
}

}  // namespace
}  // namespace zuvy::test
