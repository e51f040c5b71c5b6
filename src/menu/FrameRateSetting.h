#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace zuvy {

// The settings screen's frame rate: as often as the display shows pictures,
// 30 a second to save the battery, or unlimited. The button's label says
// the stored choice; each press takes the next one, stored and applied at once.
class FrameRateSetting : public Component {
public:
    Handle<Text> label;

    void onEnable() override;
    void Next();

    // The label of a stored choice (0, 1, 2).
    static std::string nameOf(int mode);

private:
    void show();
};

}  // namespace zuvy
