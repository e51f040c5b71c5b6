#pragma once

namespace zuvy {

class LevelController;

// Adds `share` to the level meter of `level` and says whether the meter is
// full now. The meter clamps what it is given, so "full" is judged on the
// value read back, never on the sum that was written.
bool fillLevelMeter(LevelController& level, float share);

}  // namespace zuvy
