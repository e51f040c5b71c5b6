// One physics step of a level-sized world: 200 fixed boxes (floor tiles,
// walls, props), 50 trigger zones, 20 dynamic spheres kept moving and the
// walking character.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"

namespace {

using namespace zuvy;

struct Level {
    Engine engine;
    PhysicsWorld* world = nullptr;
    CharacterMotor* girl = nullptr;
    std::vector<Rigidbody*> balls;

    Level() {
        Scene& scene = engine.scenes().createEmptyScene("bench");
        auto box = [&](const std::string& name, Vec3 at, Vec3 size, bool trigger) {
            SceneObject& o = scene.createObject(name);
            o.transform().setPosition(at);
            auto& c = o.addComponent<BoxCollider>();
            c.size = size;
            c.isTrigger = trigger;
        };
        // 100 floor tiles of 5 m make a 50 m square; 100 props stand on it.
        for (int i = 0; i < 100; ++i)
            box("Tile" + std::to_string(i), Vec3((i % 10) * 5 - 22.5f, -0.5f, (i / 10) * 5 - 22.5f), Vec3(5, 1, 5),
                false);
        for (int i = 0; i < 100; ++i)
            box("Prop" + std::to_string(i), Vec3((i % 10) * 4.7f - 21, 0.5f, (i / 10) * 4.3f - 20), Vec3(1, 1, 1),
                false);
        for (int i = 0; i < 50; ++i)
            box("Zone" + std::to_string(i), Vec3((i % 10) * 4.5f - 20, 0.5f, (i / 10) * 8.0f - 18), Vec3(1.5f), true);
        for (int i = 0; i < 20; ++i) {
            SceneObject& o = scene.createObject("Ball" + std::to_string(i));
            o.transform().setPosition(Vec3((i % 5) * 3.0f - 6, 2 + i * 0.2f, (i / 5) * 3.0f - 6));
            o.addComponent<SphereCollider>().radius = 0.3f;
            balls.push_back(&o.addComponent<Rigidbody>());
        }
        SceneObject& g = scene.createObject("Girl");
        g.transform().setPosition(Vec3(0, 0.1f, 0));
        girl = &g.addComponent<CharacterMotor>();
        world = &engine.service<PhysicsWorld>();
        for (int i = 0; i < 50; ++i) world->fixedStep();  // settle in
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    int step = 0;
    for (auto _ : state) {
        // The girl runs in circles; every second the balls are kicked (back
        // and forth, so they stay on the floor) and none of them sleeps.
        level.girl->input = Vec3(std::sin(step * 0.01f), 0, std::cos(step * 0.01f));
        if (step % 50 == 0) {
            const float side = (step / 50) % 2 == 0 ? 1.0f : -1.0f;
            for (auto* b : level.balls) b->addImpulse(Vec3(0.3f * side, 2.0f, -0.2f * side));
        }
        level.world->fixedStep();
        ++step;
    }
    state.counters["touching"] = static_cast<double>(level.world->touchingCount());
    state.counters["simulated"] = static_cast<double>(level.world->simulatedCount());
    state.counters["lowestBall"] = [&] {
        float y = 1e9f;
        for (auto* b : level.balls) y = std::min(y, b->transform().position().y);
        return static_cast<double>(y);
    }();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
