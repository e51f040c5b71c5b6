#include "challenge/ChallengeTable.h"

#include <array>

namespace zuvy {

namespace {
// The cameras are the same at the scene's start and once the controls are on.
constexpr std::array<ChallengeRow, 5> kRows{{
    //  s    main   maze   hurdles minimap chaser failsAtTimeOut
    {120, false, true, false, true, false, true},   // 0: the maze's centre
    {60, true, false, false, false, false, true},   // 1: stepping stones
    {120, false, false, true, false, false, true},  // 2: hurdle course
    {60, false, false, true, true, true, false},    // 3: survive the chaser
    {120, false, true, false, true, false, true},   // 4: collect the way out
}};
}  // namespace

std::optional<ChallengeRow> challengeRow(int number) {
    if (number < 0 || number >= static_cast<int>(kRows.size())) return std::nullopt;
    return kRows[static_cast<std::size_t>(number)];
}

int offeredChallenge(int storedDc) { return challengeRow(storedDc) ? storedDc : 0; }

}  // namespace zuvy
