/*
 * Times a particle effect and draws nothing itself. play() and stop() flip one flag, enabling and
 * disabling the component go through the same two, and onFrame counts game time while the flag is
 * set.
 */
#include "platform/effects/ParticleEffect.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void ParticleEffect::play() {
    playing_ = true;
    playTime_ = 0;
}

void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::onEnable() {
    if (playOnEnable) play();
}

// Hidden particles are gone particles: showing the object again starts afresh.
void ParticleEffect::onDisable() { stop(); }

void ParticleEffect::onFrame() {
    if (!playing_) return;
    playTime_ += engine().clock().deltaTime();
    // With duration 1 and frames of 0.4 s the time reads 0.4, 0.8, 1.2, so the third frame ends
    // it; playTime_ then stays at 1.2 until the next play().
    if (!looping && playTime_ >= duration) playing_ = false;
}

ZUVY_REGISTER(ParticleEffect) {
    cls.base<Component>()
        .field("playOnEnable", &ParticleEffect::playOnEnable)
        .field("duration", &ParticleEffect::duration)
        .field("looping", &ParticleEffect::looping)
        .field("color", &ParticleEffect::color)
        .field("rate", &ParticleEffect::rate)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("startSize", &ParticleEffect::startSize)
        .field("startSpeed", &ParticleEffect::startSpeed)
        .op("Play", &ParticleEffect::play)
        .op("Stop", &ParticleEffect::stop)
        .op("IsPlaying", &ParticleEffect::isPlaying);
}

}  // namespace zuvy
