/*
 * Builds small levels out of marked boxes, makes a navigation mesh from them and steps agents
 * across it to see where they end up. A marked box is walkable ground unless its obstacle flag is
 * set. Most tests create the level and the agent, call build(), set a destination and step; a
 * loaded scene gets its mesh without that call. The mesh belongs to its scene, so loops over cases
 * begin with a new empty one. Tests of failures clear the log first and then compare its lines,
 * because a problem that lasts for many steps must be reported once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/navigation/NavArea.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

// Distance on the ground plane; a difference in height between an agent and its goal does not
// count.
float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

class NavigationWorldTest : public EngineTest {
protected:
    // The fixed frame time turns counts into seconds: step(100) is 2 s of game time.
    void step(int n = 1) { frames(n, 0.02f); }

    BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(position);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        return c;
    }
    // A 30 m square of ground with a wall across the middle, from z = -8 to 8.
    void level() {
        // Boxes are centred on their position, so a height of 1 at y = -0.5 puts the surface at y
        // = 0, where the agents stand. The ground ends at z = 15 and the wall at z = 8, which
        // leaves 7 m to pass at either end.
        box("Ground", Vec3(0, -0.5f, 0), Vec3(30, 1, 30)).gameObject().addComponent<NavArea>();
        box("Wall", Vec3(0, 1, 0), Vec3(1, 2, 16)).gameObject().addComponent<NavArea>().obstacle = true;
    }
    NavMeshAgent& agent(const Vec3& at) {
        SceneObject& o = scene().createObject("Chaser");
        o.transform().setPosition(at);
        return o.addComponent<NavMeshAgent>();
    }
    NavigationWorld& nav() { return engine().service<NavigationWorld>(); }
};

TEST_F(NavigationWorldTest, AgentGoesAroundTheWallAndStopsAtItsDestination) {
    for (float stopping : {0.0f, 2.0f}) {
        SCOPED_TRACE("stopping distance " + std::to_string(stopping));
        engine().scenes().createEmptyScene("test");
        level();
        NavMeshAgent& a = agent(Vec3(-5, 0, 0));
        a.stoppingDistance = stopping;
        ASSERT_TRUE(nav().build());
        const Vec3 goal(5, 0, 0);
        ASSERT_TRUE(a.setDestination(goal));
        EXPECT_TRUE(a.hasPath());

        bool throughWall = false;
        // At most 750 * 0.02 = 15 s. An agent that never arrives leaves the loop with its path,
        // and the hasPath() check below fails.
        for (int i = 0; i < 750 && a.hasPath(); ++i) {
            step();
            const Vec3 p = a.transform().position();
            // This is the wall's own footprint, checked after every step because the end position
            // alone would not tell which way the agent went.
            throughWall |= std::abs(p.x) < 0.5f && std::abs(p.z) < 8.0f;
        }
        EXPECT_FALSE(throughWall);
        EXPECT_FALSE(a.hasPath());
        EXPECT_NEAR(flatDistance(a.transform().position(), goal), std::max(stopping, 0.0f), 0.15f);
        EXPECT_LE(a.remainingDistance(), stopping + 0.05f);
        // Stopping 2 m short, within the 0.15 allowed above, still leaves x at 2.85 or more, so
        // this bound holds for both stopping distances.
        EXPECT_GT(a.transform().position().x, 2.0f);  // came round to the far side

        const Vec3 arrived = a.transform().position();
        step(100);  // and stays there
        EXPECT_NEAR(glm::length(a.transform().position() - arrived), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(a.velocity()), 0.0f, 1e-3f);
    }
}

TEST_F(NavigationWorldTest, AgentWithoutSpeedOrSwitchedOffStaysPut) {
    struct Case {
        const char* name;
        void (*hold)(NavMeshAgent&);
        void (*release)(NavMeshAgent&);
    };
    const Case cases[] = {
        {"speed 0", [](NavMeshAgent& a) { a.speed = 0; }, [](NavMeshAgent& a) { a.speed = 3.5f; }},
        {"stopped", [](NavMeshAgent& a) { a.isStopped = true; }, [](NavMeshAgent& a) { a.isStopped = false; }},
        {"disabled", [](NavMeshAgent& a) { a.setEnabled(false); },
         [](NavMeshAgent& a) {
             // A disabled agent is given its destination anew, while the other two cases go on to
             // the one they had.
             a.setEnabled(true);
             a.setDestination(Vec3(-5, 0, 10));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().scenes().createEmptyScene("test");
        level();
        NavMeshAgent& a = agent(Vec3(-5, 0, 5));
        ASSERT_TRUE(nav().build());
        step();
        a.setDestination(Vec3(-5, 0, 10));
        step(5);  // under way
        c.hold(a);
        // Taken after the hold, so that whatever movement follows happens while the agent is held.
        const Vec3 held = a.transform().position();
        step(100);
        EXPECT_NEAR(glm::length(a.transform().position() - held), 0.0f, 1e-4f);

        c.release(a);  // and it goes on when let go
        // 4 s for what is left of a 5 m walk along the wall.
        step(200);
        EXPECT_NEAR(flatDistance(a.transform().position(), Vec3(-5, 0, 10)), 0.0f, 0.15f);
    }
}

TEST_F(NavigationWorldTest, MeshWithoutWalkableGroundIsOneLineAndAgentsStayPut) {
    // There is a marker, but it is an obstacle, so the build has nothing to walk on and says so. A
    // scene with no active marker at all loses its mesh without a line, as the last test shows.
    box("Crate", Vec3(0, 0.5f, 0), Vec3(1)).gameObject().addComponent<NavArea>().obstacle = true;
    NavMeshAgent& a = agent(Vec3(2, 0, 2));
    engine().log().clear();
    EXPECT_FALSE(nav().build());
    EXPECT_FALSE(a.setDestination(Vec3(5, 0, 5)));
    step(50);
    // One line covers the failed build, the refused destination and 50 steps.
    EXPECT_EQ(engine().log().lines(),
              std::vector<std::string>{"NavigationWorld: no navigation mesh (no walkable ground); agents stay put"});
    EXPECT_EQ(a.transform().position(), Vec3(2, 0, 2));
    EXPECT_FALSE(nav().hasMesh());
}

TEST_F(NavigationWorldTest, DestinationOffTheMeshIsOneLineAndAgentStaysPut) {
    level();
    NavMeshAgent& a = agent(Vec3(-5, 0, 0));
    ASSERT_TRUE(nav().build());
    engine().log().clear();
    for (int i = 0; i < 20; ++i) {  // asked every step, as a chaser does
        // The ground ends 15 m from the origin, so this point is far outside it. Twenty refusals
        // for the same destination must leave one line.
        EXPECT_FALSE(a.setDestination(Vec3(100, 0, 100)));
        step();
    }
    EXPECT_EQ(engine().log().lines(),
              std::vector<std::string>{
                  "NavMeshAgent on 'Chaser': destination (100, 0, 100) is off the navigation mesh; it stays put"});
    EXPECT_FALSE(a.hasPath());
    EXPECT_NEAR(flatDistance(a.transform().position(), Vec3(-5, 0, 0)), 0.0f, 1e-3f);

    // A reachable one afterwards works, and a later bad one is reported again.
    EXPECT_TRUE(a.setDestination(Vec3(-5, 0, 5)));
    step(100);
    EXPECT_FALSE(a.setDestination(Vec3(0, 0, -100)));
    // The log was not cleared in between: one line is from the loop and one from this refusal. The
    // accepted destination between them is what lets the agent report again.
    EXPECT_EQ(engine().log().lines().size(), 2u);
}

TEST_F(NavigationWorldTest, LoadedSceneBuildsItsMesh) {
    const auto file = tempDir() / "Level.yaml";
    std::ofstream(file) << R"(objects:
  - name: Ground
    position: [0, -0.5, 0]
    components:
      - {type: BoxCollider, size: [20, 1, 20]}
      - {type: NavArea}
  - name: Follower
    position: [3, 0, 3]
    components:
      - {type: NavMeshAgent, speed: 5, stoppingDistance: 1}
)";
    // The load gives a value that tests true on failure, hence the ASSERT_FALSE.
    ASSERT_FALSE(engine().scenes().loadFile(file, "Level", -1));
    EXPECT_TRUE(nav().hasMesh());
    EXPECT_GT(nav().polygonCount(), 0u);
    auto* follower = scene().findRoot("Follower")->getComponent<NavMeshAgent>();
    // The agent is on the mesh straight after loading, with no step run yet.
    EXPECT_TRUE(follower->onMesh());
    EXPECT_TRUE(follower->setDestination(Vec3(-6, 0, -6)));
    // The way is about 12.7 m, less 1 m of stopping distance. At speed 5, 4 s are enough for 20 m.
    step(200);
    EXPECT_NEAR(flatDistance(follower->transform().position(), Vec3(-6, 0, -6)), 1.0f, 0.15f);

    engine().scenes().createEmptyScene("next");  // the mesh goes with its scene
    EXPECT_FALSE(nav().hasMesh());
}


TEST_F(NavigationWorldTest, MeshFollowsMarkersSwitchedOnOrOffAfterTheBuild) {
    // A level's own ground, off until its level is played.
    SceneObject& area = scene().createObject("Area");
    area.setActive(false);
    // This ground covers x from 50 to 70 and the level's own ends at 15, so an agent at x = 58 has
    // nothing under it while the area is off.
    BoxCollider& ground = box("AreaGround", Vec3(60, -0.5f, 0), Vec3(20, 1, 20));
    // The ground is itself active; it is switched off and on through its parent, and the mesh has
    // to follow that as well.
    ground.gameObject().setParent(&area);
    ground.gameObject().addComponent<NavArea>();
    level();
    ASSERT_TRUE(nav().build());
    NavMeshAgent& a = agent(Vec3(58, 0, 0));
    step();
    EXPECT_FALSE(a.onMesh());

    engine().log().clear();
    area.setActive(true);
    step();  // rebuilt at the step after
    EXPECT_TRUE(a.onMesh());
    ASSERT_TRUE(a.setDestination(Vec3(64, 0, 4)));
    step(150);
    EXPECT_NEAR(flatDistance(a.transform().position(), Vec3(64, 0, 4)), 0.0f, 0.15f);

    // Every marker off: the mesh goes, quietly.
    area.setActive(false);
    // With the area already off, these two hold the last active markers.
    for (SceneObject* name : {scene().findRoot("Ground"), scene().findRoot("Wall")}) name->setActive(false);
    step();
    EXPECT_FALSE(nav().hasMesh());
    EXPECT_TRUE(engine().log().lines().empty());
}

}  // namespace

}  // namespace zuvy::test
