#include "presentation/MeterReadout.h"

#include <cmath>

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void MeterReadout::onFrame() {
    const Image* fill = meter.get();
    Text* text = label.get();
    if (!fill || !text) return;
    // Rounded down, so the bar says 100% only when it is full.
    text->text = std::to_string(static_cast<int>(std::floor(fill->fillAmount() * 100 + 1e-4f))) + "%";
}

ZUVY_REGISTER(MeterReadout) {
    cls.base<Component>().field("meter", &MeterReadout::meter).field("label", &MeterReadout::label);
}

}  // namespace zuvy
