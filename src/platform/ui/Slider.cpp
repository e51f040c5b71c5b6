/*
 * Stores the number last written and works out the readable value from it and the current range on
 * each read. Both writers end in setValue, which runs the bindings only when the readable value
 * has changed.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

float Slider::value() const {
    // std::clamp needs its lower bound first, so the ends are sorted and a reversed range such as
    // 10..0 works too.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float v = std::clamp(value_, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float value) {
    if (std::isnan(value)) return;
    // Compared as read, not as stored: at 1 in a range 0..1, writing 5 still reads 1 and runs
    // nothing.
    const float before = this->value();
    value_ = value;
    const float after = this->value();
    if (after == before) return;
    if (Engine::exists() && Engine::current().lifecycle().callbacksHeld()) return;
    runBindings(onValueChanged, *this, "onValueChanged", after);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    return span == 0 ? 0 : (value() - minValue) / span;
}

void Slider::setNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    setValue(minValue + std::clamp(fraction, 0.0f, 1.0f) * (maxValue - minValue));
}

ZUVY_REGISTER(Slider) {
    cls.base<Component>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .property("value", &Slider::value, &Slider::setValue)
        .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace zuvy
