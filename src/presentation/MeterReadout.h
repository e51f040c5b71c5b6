#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zuvy {

// The level meter's fill written out ("40%") on the bar, so how full it is
// reads without telling its colours apart.
class MeterReadout : public Component {
public:
    Handle<Image> meter;
    Handle<Text> label;

    void onFrame() override;
};

}  // namespace zuvy
