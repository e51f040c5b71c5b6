#pragma once

#include <string>

#include "platform/audio/AudioClipsSource.h"

namespace zuvy {

// The game's sounds by their catalogue field: the cue comes from the shared
// catalogue of the scene, the sound service plays it.
using Cue = std::string AudioClipsSource::*;

void playEffect(Cue cue);
void stopEffect(Cue cue);
void playMusic(Cue cue);
void stopMusic(Cue cue);

}  // namespace zuvy
