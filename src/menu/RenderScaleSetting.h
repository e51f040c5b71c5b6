#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace zuvy {

// The settings screen's render scale: left to the game (from how long its
// frames take), or the world drawn at all, three quarters or half of the
// screen's pixels along each side, the UI sharp at full size. The button's
// label says the stored choice; each press takes the next one, stored and
// applied at once.
class RenderScaleSetting : public Component {
public:
    Handle<Text> label;

    void onEnable() override;
    void Next();

    // The label of a stored choice (a percentage, 0 for the game's own).
    static std::string nameOf(int percent);

private:
    void show();
};

}  // namespace zuvy
