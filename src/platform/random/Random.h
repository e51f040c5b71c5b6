#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// The game's random numbers. One seeded source per run, seeded again at
// every program start, so a scenario draws the same numbers every time it
// runs and a bug seen once can be replayed.
class Random : public Service, public EngineSystem {
public:
    static constexpr std::uint64_t kSeed = 0x5eed2u;

    Random() { seed(kSeed); }

    void seed(std::uint64_t value) { engine_.seed(value); }
    // Uniform between the two bounds, both included; bounds given the wrong
    // way round are swapped.
    float range(float min, float max);
    // Uniform over the ball of radius 1.
    Vec3 insideUnitSphere();

    void restart() override { seed(kSeed); }

private:
    std::mt19937_64 engine_;
};

template <>
struct DefaultService<Random> {
    static std::unique_ptr<Random> create(Engine& engine);
};

}  // namespace zuvy
