// The navigation mesh of a 100 m square level with 50 obstacles, and one
// crowd step of 20 agents crossing it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/navigation/NavArea.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"

namespace {

using namespace zuvy;

// Each benchmark constructs its own Level, whose constructor fills an empty scene with a ground
// slab and obstacles, and then asks the engine's NavigationWorld to build the mesh. One benchmark
// times that build; the other builds once beforehand, adds agents and times the steps that move
// them. The engine is declared before the scene reference because members initialise in
// declaration order and the reference comes from it.
struct Level {
    Engine engine;
    Scene& scene = engine.scenes().createEmptyScene("bench");
    std::vector<NavMeshAgent*> agents;

    Level() {
        box("Ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100), false);
        // Crates and walls of a few sizes spread over a 10 by 5 grid.
        for (int i = 0; i < 50; ++i) {
            // i % 10 picks the column and i / 10 the row, and the small remainders shift boxes off
            // a strict grid: obstacle 7 lands at x = 66.5 - 43 + 1 = 24.5, z = -36 + 3 = -33.
            const float x = (i % 10) * 9.5f - 43 + (i % 3);
            const float z = (i / 10) * 18.0f - 36 + (i % 4);
            const Vec3 size = i % 4 == 0 ? Vec3(6, 2, 1) : Vec3(1.5f + (i % 3), 1.5f, 1.5f + (i % 2));
            // Half the height as y rests the box on the ground, whose top is at 0.
            box("Obstacle" + std::to_string(i), Vec3(x, size.y / 2, z), size, true);
        }
    }
    void box(const std::string& name, Vec3 at, Vec3 size, bool obstacle) {
        SceneObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        o.addComponent<NavArea>().obstacle = obstacle;
    }
};

void BM_NavMeshBuild(benchmark::State& state) {
    Level level;
    NavigationWorld& nav = level.engine.service<NavigationWorld>();
    for (auto _ : state) benchmark::DoNotOptimize(nav.build());
    state.counters["polygons"] = static_cast<double>(nav.polygonCount());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_CrowdStep20(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = level.scene.createObject("Agent" + std::to_string(i));
        o.transform().setPosition(Vec3(-45 + (i % 5) * 2.0f, 0, -45 + (i / 5) * 22.0f));
        level.agents.push_back(&o.addComponent<NavMeshAgent>());
    }
    NavigationWorld& nav = level.engine.service<NavigationWorld>();
    nav.build();
    int step = 0;
    for (auto _ : state) {
        // New far destinations every ten seconds keep every agent walking.
        if (step % 500 == 0) {
            // Steps 0 to 499 head for x = 44, steps 500 to 999 for x = -44, and so on; step 0 sets
            // the first goals before anything moves.
            const float side = (step / 500) % 2 == 0 ? 1.0f : -1.0f;
            for (std::size_t i = 0; i < level.agents.size(); ++i)
                level.agents[i]->setDestination(Vec3(44 * side, 0, -40 + static_cast<float>(i) * 4));
        }
        nav.fixedStep();
        ++step;
    }
    int walking = 0;
    // Counted after the last step, to show how many agents still had a path to follow.
    for (auto* a : level.agents) walking += a->hasPath() ? 1 : 0;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdStep20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
