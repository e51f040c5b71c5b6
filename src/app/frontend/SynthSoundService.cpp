/*
 * Plays synthesised cues through an SDL audio device. The constructor renders every cue and gives
 * it a number, and open() ties the device's callback to the mixer. Later requests only look up the
 * number and post a command, which the audio thread picks up inside fill().
 */
#include "app/frontend/SynthSoundService.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace zuvy::frontend {

namespace {

// Runs on SDL's audio thread. A stereo frame is two floats, so 4096 bytes are 512 frames.
void fill(void* user, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(user)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
}

}  // namespace

SynthSoundService::SynthSoundService() {
    std::vector<SynthCue> cues;
    // Numbers must follow the order of `cues`, because the mixer uses them as indexes.
    int id = 0;
    for (std::string_view name : CueSynth::cueNames()) {
        cues.push_back(CueSynth::make(name));
        ids_.emplace(std::string(name), id++);
    }
    mixer_ = std::make_unique<AudioMixer>(std::move(cues));
}

std::unique_ptr<SynthSoundService> SynthSoundService::open(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SynthSoundService> service(new SynthSoundService());
    SDL_AudioSpec want{};
    want.freq = CueSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = fill;
    want.userdata = service->mixer_.get();
    SDL_AudioSpec got{};
    // The last 0 allows no changes to the format, so SDL converts if the hardware differs and
    // fill() can count on stereo floats.
    service->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (service->device_ == 0) {
        whyNot = std::string("no audio device: ") + SDL_GetError();
        // Needed here because the destructor skips its clean-up while device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(service->device_, 0);
    return service;
}

SynthSoundService::~SynthSoundService() {
    if (device_ != 0) {
        // Closing ends the callback before mixer_, which it uses, is destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Returns -1 for an unknown cue and logs each such name at most once. The name is remembered even
// when there is no engine to log to.
int SynthSoundService::cueId(const std::string& cue) {
    if (auto it = ids_.find(cue); it != ids_.end()) return it->second;
    if (unknownReported_.insert(cue).second && Engine::exists())
        Engine::current().log().write("no sound is made for the cue '" + cue + "'");
    return -1;
}

bool SynthSoundService::isEffectPlaying(const std::string& cue) const {
    auto it = ids_.find(cue);
    return it != ids_.end() && mixer_->effectSounding(it->second);
}

void SynthSoundService::startEffect(const std::string& cue) {
    if (const int id = cueId(cue); id >= 0) mixer_->post({AudioMixer::Op::PlayEffect, id});
}

void SynthSoundService::endEffect(const std::string& cue) {
    if (auto it = ids_.find(cue); it != ids_.end()) mixer_->post({AudioMixer::Op::StopEffect, it->second});
}

void SynthSoundService::endAllEffects() { mixer_->post({AudioMixer::Op::StopEffects, -1}); }

void SynthSoundService::startMusic(const std::string& cue) {
    if (const int id = cueId(cue); id >= 0) mixer_->post({AudioMixer::Op::PlayMusic, id});
}

void SynthSoundService::endMusic() { mixer_->post({AudioMixer::Op::StopMusic, -1}); }

}  // namespace zuvy::frontend
