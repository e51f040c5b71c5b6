#pragma once

#include <optional>
#include <string_view>

namespace zuvy {

// How a tween's progress (0 to 1 in time) maps to progress along its motion.
// Every curve starts at 0 and ends exactly at 1; elastic and back overshoot
// on the way.
enum class Ease { Linear, ElasticOut, BackOut };

float applyEase(Ease ease, float t);
// "linear", "elasticOut", "backOut"; nothing for any other name.
std::optional<Ease> easeNamed(std::string_view name);

}  // namespace zuvy
