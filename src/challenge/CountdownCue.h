#pragma once

#include <string>

#include "challenge/avtivitycontrollergp.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// A tick in each of a challenge's last seconds, while its countdown shows,
// with a caption saying how many are left: the end comes as no surprise to
// a player who is not watching the clock, or who cannot hear.
class CountdownCue : public Component {
public:
    Handle<avtivitycontrollergp> sequencer;
    int lastSeconds = 5;
    std::string cue = "CountdownTick";

    // After the frame, so it reads the countdown the sequencer just counted.
    void onAfterFrame() override;

private:
    int ticked_ = 0;  // the whole second last ticked, 0 for none
};

}  // namespace zuvy
