#pragma once

#include <optional>

namespace zuvy {

// What depends on the challenge number: the countdown it starts with, the
// play camera, the minimap, the chaser and what the countdown's end means.
struct ChallengeRow {
    float countdownSeconds = 0;
    bool mainCamera = false;
    bool mazeCamera = false;
    bool hurdlesCamera = false;
    bool minimapWhilePlaying = false;
    // The chase challenge: its chaser runs once the controls are on, and the
    // countdown's end is the chaser's business (surviving wins), not a fail.
    bool chaser = false;
    bool failsAtTimeOut = true;
};

constexpr int kLastChallenge = 4;

// The row of challenge `number`, or none outside 0 to 4.
std::optional<ChallengeRow> challengeRow(int number);

// The challenge the menu offers for a stored "dc"; a value no challenge has
// (a damaged profile) offers the first.
int offeredChallenge(int storedDc);

}  // namespace zuvy
