#pragma once

#include "platform/ui/Text.h"

namespace zuvy {

// The label's text as a decimal integer: an optional minus sign and digits,
// blanks around them allowed. Anything else, or a number out of range, is
// an error that names the label and what it holds.
int readDecimalLabel(const Text& label);

}  // namespace zuvy
