/*
 * Publishes one catalogue through the static Instance handle and registers the cue fields under
 * their own names. Code that plays a cue reads it through that handle, so the cue names in effect
 * are those of whichever component claimed it.
 */
#include "platform/audio/AudioClipsSource.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void AudioClipsSource::onCreate() {
    // A second catalogue created while the first is live does not replace it; its cue names stay
    // unused as long as Instance points elsewhere.
    if (!Instance.get()) Instance = this;
}

ZUVY_REGISTER(AudioClipsSource) {
    cls.field("MainMenuClip", &AudioClipsSource::MainMenuClip)
        .field("GamePlayClip", &AudioClipsSource::GamePlayClip)
        .field("GenericButtonClick", &AudioClipsSource::GenericButtonClick)
        .field("GirlGetHitSound", &AudioClipsSource::GirlGetHitSound)
        .field("BoyGetHitSound", &AudioClipsSource::BoyGetHitSound)
        .field("LevelFailedClip", &AudioClipsSource::LevelFailedClip)
        .field("LevelSuccessClip", &AudioClipsSource::LevelSuccessClip)
        .field("BalloonPop", &AudioClipsSource::BalloonPop)
        .field("ThrowSound", &AudioClipsSource::ThrowSound)
        .field("PickItemSound", &AudioClipsSource::PickItemSound)
        .field("Wohoo", &AudioClipsSource::Wohoo)
        .field("BoySadClip", &AudioClipsSource::BoySadClip)
        .field("GirlLaughClip", &AudioClipsSource::GirlLaughClip)
        .field("Thankyou", &AudioClipsSource::Thankyou)
        .field("YayySound", &AudioClipsSource::YayySound)
        .staticField("Instance", &AudioClipsSource::Instance)
        .resetStatics([] {
            // Once the handle is empty, the next onCreate can claim it again. The label is set
            // after the assignment, on the emptied handle.
            AudioClipsSource::Instance = nullptr;
            AudioClipsSource::Instance.setLabel("AudioClipsSource.Instance");
        });
}

}  // namespace zuvy
