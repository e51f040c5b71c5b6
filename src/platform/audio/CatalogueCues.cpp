#include "platform/audio/CatalogueCues.h"

#include "platform/audio/SoundService.h"
#include "platform/engine/Engine.h"

namespace zuvy {

namespace {
SoundService& sound() { return Engine::current().service<SoundService>(); }
// Throws MissingReference when the scene has no catalogue: the calling
// callback is then logged and skipped, as for any missing object.
const std::string& cueName(Cue cue) { return (*AudioClipsSource::Instance).*cue; }
}  // namespace

void playEffect(Cue cue) { sound().playEffect(cueName(cue)); }
void stopEffect(Cue cue) { sound().stopEffect(cueName(cue)); }
void playMusic(Cue cue) { sound().playMusic(cueName(cue)); }
void stopMusic(Cue cue) { sound().stopMusic(cueName(cue)); }

}  // namespace zuvy
