#pragma once

#include "platform/reflect/TypeDesc.h"
#include "platform/reflect/Value.h"

namespace zuvy::scenario {

// A scenario literal made into what a field of `type` holds: "#rrggbb" for a
// colour, "x, y, z" for a vector; everything else is left as written.
Value fitToType(const TypeDesc* type, const Value& literal);

// Equality as checks see it: numbers and colours within `tolerance`.
bool valuesMatch(const Value& got, const Value& expected, float tolerance = 1e-4f);

}  // namespace zuvy::scenario
