#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// The scene's catalogue of sound cues. Each field names the cue the sound
// service plays for that moment of the game; by default a cue is called
// like its field, so data and scenarios can name sounds by the field.
class AudioClipsSource : public Component {
public:
    std::string MainMenuClip = "MainMenuClip";
    std::string GamePlayClip = "GamePlayClip";
    std::string GenericButtonClick = "GenericButtonClick";
    std::string GirlGetHitSound = "GirlGetHitSound";
    std::string BoyGetHitSound = "BoyGetHitSound";
    std::string LevelFailedClip = "LevelFailedClip";
    std::string LevelSuccessClip = "LevelSuccessClip";
    std::string BalloonPop = "BalloonPop";
    std::string ThrowSound = "ThrowSound";
    std::string PickItemSound = "PickItemSound";
    std::string Wohoo = "Wohoo";
    std::string BoySadClip = "BoySadClip";
    std::string GirlLaughClip = "GirlLaughClip";
    std::string Thankyou = "Thankyou";
    std::string YayySound = "YayySound";

    // The shared catalogue: the first one created while none is live.
    static inline Handle<AudioClipsSource> Instance;

    void onCreate() override;
};

}  // namespace zuvy
