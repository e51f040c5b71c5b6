#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiBinding.h"

namespace zuvy {

// A value picked along a bar. The value always reads inside minValue ..
// maxValue; it is kept as written and clamped when read, so a scene may
// give the value before or after the range.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    // Run after each change of the value, except while a scene or copy is
    // being built (the objects they call may not be wired yet).
    std::vector<UiBinding> onValueChanged;

    float value() const;
    // A value that is not a number is refused and changes nothing.
    void setValue(float value);
    // The fraction 0..1 of the bar the value stands at.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

private:
    float value_ = 0;
};

}  // namespace zuvy
