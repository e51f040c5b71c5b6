// The challenge chaser and the contact volumes in the daily-challenge mode,
// against the challenge sequencer and level end themselves, playing
// challenge 3 (the chase).
#include <gtest/gtest.h>

#include <fstream>

#include "activities/BackTriggerDetect.h"
#include "activities/EnemyControllerchallenge.h"
#include "activities/FrontTriggerDetect.h"
#include "challenge/avtivitycontrollergp.h"
#include "challenge/myLevelController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

// A challenge field: the girl with her two contact volumes, a chaser 12 m
// ahead of her, a hurdle to her side, the cameras and four lose rigs.
constexpr const char* kChallengeScene = R"(objects:
  - name: Systems
    components:
      - {type: AudioClipsSource}
      - {type: myLevelController, Controls: Canvas/Controls, BasicControls: Canvas/Basic, LevelEndPanel: Canvas/End}
      - type: avtivitycontrollergp
        mlc: Systems
        ActivityPanel: Canvas/Panel
        ActivityInfo: Canvas/Panel/Info
        ActivityLevelText: Canvas/Panel/Level
        DollarText: Canvas/Dollars
        Player: Girl
        Body: Girl/Body
        PlayerPrefshand: PlayerPrefsHandler
        SkinHandler: TextureHandler
        PlayerMainCamera: Cameras/Main
        mazecamera: Cameras/Maze
        hurdlescamera: Cameras/Hurdles
        CameraBrain: Cameras/Brain
        Minimap: Canvas/Minimap
        timer: Canvas/Timer
        TimerText: Canvas/Timer
        Activities:
          - {LoseCutCam: Cameras/Lose0}
          - {LoseCutCam: Cameras/Lose1}
          - {LoseCutCam: Cameras/Lose2}
          - {ActivityObject: Activity, ActivityPosition: Start, WinCutCam: Cameras/Win, LoseCutCam: Cameras/Lose3}
  - name: Canvas
    children:
      - name: Controls
      - name: Basic
      - name: End
      - name: Minimap
      - {name: Dollars, components: [{type: Text}]}
      - {name: Timer, components: [{type: Text}]}
      - name: Panel
        children:
          - {name: Info, components: [{type: Text}]}
          - {name: Level, components: [{type: Text}]}
  - name: Cameras
    children:
      - name: Main
      - name: Maze
      - name: Hurdles
      - {name: Brain, active: false}
      - {name: Win, active: false}
      - {name: Lose0, active: false}
      - {name: Lose1, active: false}
      - {name: Lose2, active: false}
      - {name: Lose3, active: false}
  - name: Activity
  - name: Start
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [60, 1, 60]}, {type: NavArea}]
  - name: Girl
    tag: Player
    components:
      - {type: CharacterMotor}
      - {type: Animator, controller: Girl}
    children:
      - {name: Body, components: [{type: SkinnedMeshRenderer, primitive: capsule}]}
      - name: Front
        position: [0, 0.9, 0.3]
        components: [{type: BoxCollider, size: [0.7, 1.2, 0.4], isTrigger: true}, {type: FrontTriggerDetect}]
      - name: Back
        position: [0, 0.9, -0.3]
        components: [{type: BoxCollider, size: [0.7, 1.2, 0.4], isTrigger: true}, {type: BackTriggerDetect}]
  - name: Chaser
    tag: Enemy
    position: [0, 0, 12]
    components:
      - {type: NavMeshAgent, speed: 4}
      - {type: CapsuleCollider, radius: 0.35, height: 1.8, center: [0, 0.9, 0]}
      - {type: Animator, controller: Chaser}
      - {type: EnemyControllerchallenge, Target: Girl, vThirdPerson: Girl}
  - name: Hurdle
    tag: Obstacle
    position: [6, 0, 0]
    components: [{type: BoxCollider, size: [2, 1, 0.3], center: [0, 0.5, 0]}]
  - name: Bench
    position: [-6, 0, 0]
    components: [{type: BoxCollider, size: [2, 0.5, 0.6], center: [0, 0.25, 0]}]
)";

// Every test loads its own copy of the scene through loadAs and then drives it in one of two ways:
// frames with a set input for the chaser's run, or direct calls to the contact handlers for a
// touch. The accessors look objects up afresh on each call, so they stay right after a reload.
class ChaseChallengeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before any scene loads, so the sequencer starts with it. Counting from 0, 3 is the
        // last Activities record, the one with Lose3; the first three hold only a lose camera.
        myLevelController::CurrentLevel = 3;
    }
    // Writes the scene to a file, loads it under the given name and build index, and runs one
    // frame so that its components are up. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void loadAs(const std::string& name, int buildIndex, bool withSequencer = true) {
        std::string yaml = kChallengeScene;
        if (!withSequencer) {
            const auto from = yaml.find("      - type: avtivitycontrollergp");
            // The cut runs from the sequencer's line to the Canvas object, so the sequencer has to
            // stay the last component of Systems; one listed after it would be cut as well.
            yaml.erase(from, yaml.find("  - name: Canvas") - from);
        }
        const auto file = tempDir() / "challenge.yaml";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before loadFile reads it.
        std::ofstream(file) << yaml;
        ASSERT_EQ(engine().scenes().loadFile(file, name, buildIndex), std::nullopt);
        frames(1);
    }
    // The path must exist, as the result is dereferenced unchecked.
    SceneObject& object(const std::string& path) { return *engine().scenes().findPath(path); }
    avtivitycontrollergp& sequencer() { return *avtivitycontrollergp::Instance; }
    EnemyControllerchallenge& chaser() { return *EnemyControllerchallenge::Instance; }
    NavMeshAgent& agent() { return *object("Chaser").getComponent<NavMeshAgent>(); }
    CharacterMotor& girl() { return *object("Girl").getComponent<CharacterMotor>(); }
    Animator& girlAnimator() { return *object("Girl").getComponent<Animator>(); }
    Collider& collider(const std::string& path) { return *object(path).getComponent<Collider>(); }
    // Calls the handler directly instead of moving bodies together, so a test decides exactly
    // which volume is touched, by what and in which order.
    void touchFront(const std::string& other) {
        object("Girl/Front").getComponent<FrontTriggerDetect>()->onTriggerEntered(collider(other));
    }
    void touchBack(const std::string& other) {
        object("Girl/Back").getComponent<BackTriggerDetect>()->onTriggerEntered(collider(other));
    }
    // Counts requests for the sound by name. The cast relies on the fixture having a SoundRecorder
    // as its SoundService.
    int hits() { return static_cast<SoundRecorder&>(engine().service<SoundService>()).timesAsked("GirlGetHitSound"); }
    // Challenges won: the offered challenge moves on with each.
    int wins() { return engine().store().getInt("dc", 0); }
    // Frames of 0.02 s are one fixed step each.
    void steps(int n, Vec3 input = Vec3(0)) {
        // Input is written again before each frame, so every step of the run starts from the same
        // value.
        for (int i = 0; i < n; ++i) {
            girl().input = input;
            frames(1, 0.02f);
        }
    }
};

TEST_F(ChaseChallengeTest, TheTimeOutWinsOnceAtAStepWithInputAndTheChaserRunsOnWithout) {
    loadAs("gp", 2);
    // 20 steps are 0.4 s, in which an agent at speed 4 could cover up to 1.6 m, so an unchanged 12
    // means it never set off.
    steps(20);
    EXPECT_FALSE(agent().hasPath()) << "it waits for the challenge to start";
    EXPECT_EQ(agent().transform().position().z, 12.0f);

    sequencer().IsGameStarted = true;
    steps(20, Vec3(0, 0, 1));
    EXPECT_TRUE(agent().hasPath());
    EXPECT_EQ(wins(), 0) << "time is not up";

    // Time is up, and she stands still: the chaser keeps coming.
    sequencer().MyTimer = 0;
    const float before = agent().transform().position().z;
    // The girl is on the lower z side, so coming closer lowers z. Ten steps at speed 4 make at
    // most 0.8 m; 0.5 m leaves room for turning or gathering speed.
    steps(10);
    EXPECT_LT(agent().transform().position().z, before - 0.5f);
    EXPECT_EQ(wins(), 0);

    steps(1, Vec3(-1, 0, 0));
    EXPECT_EQ(wins(), 0) << "steering with a negative component does not count";
    // A timer already past zero counts as time up too.
    sequencer().MyTimer = -3;
    // A small positive component is enough, and five such steps in a row must still give a single
    // win.
    steps(5, Vec3(0.2f, 0, 0));
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(agent().speed, 0.0f);
    EXPECT_FALSE(object("Chaser").getComponent<Animator>()->getBool("Run"));
    EXPECT_FALSE(sequencer().IsDie) << "a win is no catch";
}

TEST_F(ChaseChallengeTest, ACatchReportsToTheChallengeSequencerOnce) {
    loadAs("gp", 2);
    // The scene is played under another camera, so the main one is switched on by hand for the
    // catch to have something to hide.
    object("Cameras/Main").setActive(true);
    // On screen as in play, so that the catch is what hides them.
    object("Canvas/Controls").setActive(true);
    ASSERT_TRUE(object("Canvas/Controls").activeSelf());
    // Read before the catch sets it to zero; the check further down that it was not zero shows
    // that the catch made the change.
    const float speed = girl().moveSpeed;
    touchBack("Chaser");
    touchFront("Chaser");  // the same step's second contact changes nothing
    EXPECT_TRUE(sequencer().IsDie);
    EXPECT_EQ(hits(), 1);
    EXPECT_TRUE(girlAnimator().getBool("Die"));
    // Die belongs to a catch and Die2 to an obstacle, so each test also checks that the other flag
    // stays off.
    EXPECT_FALSE(girlAnimator().getBool("Die2"));
    EXPECT_FALSE(object("Canvas/Controls").activeSelf());
    EXPECT_FALSE(object("Cameras/Main").activeSelf());
    EXPECT_TRUE(object("Cameras/Brain").activeSelf());
    EXPECT_TRUE(object("Cameras/Lose3").activeSelf()) << "the record of the challenge being played";
    EXPECT_FALSE(object("Cameras/Lose0").activeSelf());
    EXPECT_EQ(girl().moveSpeed, 0.0f);
    EXPECT_NE(speed, 0.0f);
    EXPECT_EQ(agent().speed, 0.0f);

    touchFront("Hurdle");  // an obstacle after the catch
    EXPECT_EQ(hits(), 1);
    EXPECT_FALSE(girlAnimator().getBool("Die2"));
}

TEST_F(ChaseChallengeTest, AnObstacleEndsTheChallengeUnderTheMainCameraOnly) {
    loadAs("gp", 2);
    // The chase challenge plays under the hurdles camera.
    object("Cameras/Main").setActive(true);
    // On as well, to show that an obstacle hides the main camera and leaves the maze and hurdles
    // cameras as they are.
    object("Cameras/Maze").setActive(true);
    touchFront("Hurdle");
    EXPECT_TRUE(sequencer().IsDie);
    EXPECT_TRUE(girlAnimator().getBool("Die2"));
    EXPECT_FALSE(object("Cameras/Main").activeSelf());
    EXPECT_TRUE(object("Cameras/Maze").activeSelf());
    EXPECT_TRUE(object("Cameras/Hurdles").activeSelf());
    EXPECT_TRUE(object("Cameras/Lose3").activeSelf());
    // No chaser is stopped and her speed is left alone.
    EXPECT_NE(girl().moveSpeed, 0.0f);
    EXPECT_NE(agent().speed, 0.0f);

    touchBack("Chaser");  // a catch after the obstacle changes nothing
    // The one hit is the obstacle's own.
    EXPECT_EQ(hits(), 1);
    EXPECT_FALSE(girlAnimator().getBool("Die"));
    EXPECT_NE(agent().speed, 0.0f);
}

TEST_F(ChaseChallengeTest, OtherTagsAndOtherScenesMeanNothing) {
    const struct {
        const char* scene;
        int buildIndex;
        const char* other;
    } cases[] = {{"gp", 2, "Bench"}, {"gp", 2, "Ground"}, {"Car2dGame", 3, "Hurdle"}, {"Car2dGame", 3, "Chaser"}};
    for (const auto& c : cases) {
        loadAs(c.scene, c.buildIndex);
        object("Cameras/Main").setActive(true);
        touchFront(c.other);
        touchBack(c.other);
        EXPECT_FALSE(sequencer().IsDie) << c.scene << " " << c.other;
        EXPECT_EQ(hits(), 0) << c.scene << " " << c.other;
        EXPECT_TRUE(object("Cameras/Main").activeSelf()) << c.scene << " " << c.other;
    }
}

TEST_F(ChaseChallengeTest, WithoutAChallengeSequencerTheChaserWaitsAndACatchIsOneLogLine) {
    // sequencer() must not be used in this test, as it would dereference an empty Instance.
    loadAs("gp", 2, false);
    steps(50, Vec3(1, 0, 1));
    EXPECT_EQ(agent().transform().position().z, 12.0f);
    // The empty check comes first because back() on an empty list is undefined.
    EXPECT_TRUE(engine().log().lines().empty() ||
                engine().log().lines().back().find("EnemyControllerchallenge") == std::string::npos);
    const std::size_t before = engine().log().lines().size();
    // guarded turns the handler's failure into a log line; the checks below expect exactly one,
    // naming the absent instance.
    engine().lifecycle().guarded(*object("Girl/Back").getComponent<BackTriggerDetect>(), "onTriggerEntered",
                                 [&] { touchBack("Chaser"); });
    ASSERT_EQ(engine().log().lines().size(), before + 1);
    EXPECT_NE(engine().log().lines().back().find("avtivitycontrollergp.Instance"), std::string::npos);
    // The handler stops at the absent sequencer before it reaches her animation.
    EXPECT_FALSE(girlAnimator().getBool("Die"));
}

}  // namespace
}  // namespace zuvy::test
