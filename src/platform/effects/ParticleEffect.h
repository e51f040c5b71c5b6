#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zuvy {

// A burst or stream of particles for the front end to draw. The component
// keeps only the timing: it plays for `duration` seconds of game time (or
// until stopped, when looping), and the front end spawns `rate` particles
// a second while it plays, each living `lifetime` seconds.
class ParticleEffect : public Component {
public:
    bool playOnEnable = true;
    float duration = 1;
    bool looping = false;
    Color color;
    float rate = 20;
    float lifetime = 1;
    float startSize = 0.2f;
    float startSpeed = 2;

    // Starts over from the beginning, also while already playing.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Game time since the last play(), for the front end's spawning.
    float playTime() const { return playTime_; }

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    bool playing_ = false;
    float playTime_ = 0;
};

}  // namespace zuvy
