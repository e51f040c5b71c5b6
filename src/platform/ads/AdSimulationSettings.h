#pragma once

#include <cstdint>

#include "platform/ads/AdvertTypes.h"

namespace zuvy {

// How the simulated network answers.
struct AdSimulationSettings {
    enum class Mode {
        // Initialisation finishes at once; loads, rewards and closes wait for
        // the levers (scenarios, tests).
        Manual,
        // Loads answer by themselves after `latency`, filled with probability
        // `fill`; full-screen adverts count down, then offer a close button.
        Auto,
    };

    Mode mode = Mode::Manual;
    double fill = 1.0;       // 0..1
    double latency = 0.0;    // seconds, also the time initialisation takes
    double countdown = 5.0;  // seconds a full-screen advert plays before it can close
    std::uint64_t seed = 1;  // fill draws are repeatable run to run
    AdvertReward reward{"coins", 1};
    AdvertRevenue revenue{1000, "USD"};  // per impression

    static AdSimulationSettings manual() { return {}; }
    static AdSimulationSettings automatic(double fill, double latency) {
        AdSimulationSettings s;
        s.mode = Mode::Auto;
        s.fill = fill;
        s.latency = latency;
        return s;
    }
};

}  // namespace zuvy
