/*
 * Opens an audio device, on a thread of its own where there are threads, and hands the outcome to
 * the frame thread through one atomic flag. Opening fills mixer_, device_ and whyNot_ and then
 * sets opened_; frame() sees the flag and sets adopted_, and until then the playing and query
 * methods leave the mixer alone. Cue names become numbers, and requests go to the mixer as an
 * operation with such a number. close() wakes the device's thread to let SDL go, and the
 * destructor joins it.
 */
#include "app/frontend/audio/SynthSoundService.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/engine/Engine.h"

namespace zuvy::frontend {

namespace {

void fill(void* user, Uint8* stream, int bytes) {
    // SDL counts in bytes, while a stereo frame is two floats: 4096 bytes are 512 frames.
    static_cast<SynthSoundService*>(user)->mixDevice(reinterpret_cast<float*>(stream),
                                                     bytes / static_cast<int>(sizeof(float) * 2));
}

}  // namespace

void SynthSoundService::mixDevice(float* out, int frames) { mixer_->mix(out, frames); }

SynthSoundService::SynthSoundService() {
    int id = 0;
    // The ids follow the order of cueNames(), the order in which openDevice() fills the mixer's
    // cues, so an id is also an index there.
    for (std::string_view name : CueSynth::cueNames()) ids_.emplace(std::string(name), id++);
}

std::unique_ptr<SynthSoundService> SynthSoundService::open() {
    std::unique_ptr<SynthSoundService> service(new SynthSoundService());
    if (kOwnThreads) {
        // The thread borrows the service through a plain pointer, which holds because the
        // destructor joins it before the members go.
        service->deviceThread_ = std::thread([raw = service.get()] { raw->runDevice(); });
    } else {
        service->openDevice();  // the browser's Web Audio opens without waiting
    }
    return service;
}

bool SynthSoundService::closing() const {
    const std::lock_guard lock(closingMutex_);
    return closing_;
}

void SynthSoundService::runDevice() {
    openDevice();
    if (device_ != 0) {
        std::unique_lock lock(closingMutex_);
        // The condition is checked before sleeping, so a close() that came first ends the wait at
        // once.
        closingChanged_.wait(lock, [&] { return closing_; });
    }
    closeDevice();
}

void SynthSoundService::openDevice() {
    // SDL's audio alone: SDL_InitSubSystem would also count one more user
    // of the event subsystem, a count the window's thread changes too.
    if (SDL_AudioInit(nullptr) != 0) {
        whyNot_ = std::string("no audio: ") + SDL_GetError();
        opened_.store(true, std::memory_order_release);
        return;
    }
    audioUp_ = true;
    SDL_AudioSpec want{};
    // The device is opened with no changes allowed, so SDL converts if the hardware differs and
    // the callback can count on stereo floats at the cues' own rate.
    want.freq = CueSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Opened paused: the callback runs only once the mixer below exists.
    const unsigned device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device == 0) {
        whyNot_ = std::string("no audio device: ") + SDL_GetError();
        opened_.store(true, std::memory_order_release);
        return;
    }
    // Synthesised only for a device that plays them: seconds of samples
    // each, not worth finishing for a game that is closing.
    std::vector<SynthCue> cues;
    for (std::string_view name : CueSynth::cueNames()) {
        if (closing()) {
            // device_ is still 0 here, so closeDevice() would not close this one.
            SDL_CloseAudioDevice(device);
            whyNot_ = "closed while the device opened";
            opened_.store(true, std::memory_order_release);
            return;
        }
        cues.push_back(CueSynth::make(name));
    }
    mixer_ = std::make_unique<AudioMixer>(std::move(cues));
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    opened_.store(true, std::memory_order_release);
}

void SynthSoundService::closeDevice() {
    // Once closed, the callback no longer runs: the mixer stays for the frame thread.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    // device_ keeps its number after closing, as the frame thread may read it without a lock once
    // opened_ is set.
    if (audioUp_) SDL_AudioQuit();
    audioUp_ = false;
    letGo_.store(true, std::memory_order_release);
}

void SynthSoundService::close() {
    // The destructor calls this again after an explicit close().
    if (closed_) return;
    closed_ = true;
    if (!kOwnThreads) {
        closeDevice();
        return;
    }
    {
        // Changed under the lock, so the change cannot fall between the waiting thread's check and
        // its sleep and leave it sleeping.
        const std::lock_guard lock(closingMutex_);
        closing_ = true;
    }
    closingChanged_.notify_all();
}

SynthSoundService::~SynthSoundService() {
    close();
    if (deviceThread_.joinable()) deviceThread_.join();
}

void SynthSoundService::frame() {
    if (settled_ || closed_ || !opened_.load(std::memory_order_acquire)) return;
    settled_ = true;
    if (device_ == 0) {
        if (Engine::exists()) Engine::current().log().write("playing without sound: " + whyNot_);
        return;
    }
    adopted_ = true;
    // Gains set before this point were only stored by gainsChanged().
    mixer_->setGains(effectsGain_, musicGain_);
    // What the game asked for while the device was opening: the music, which is still wanted.
    if (const int id = cueId(currentMusic()); id >= 0) mixer_->post({AudioMixer::Op::PlayMusic, id});
}

void SynthSoundService::gainsChanged(float effects, float music) {
    effectsGain_ = effects;
    musicGain_ = music;
    if (ready()) mixer_->setGains(effects, music);
}

int SynthSoundService::cueId(const std::string& cue) {
    if (cue.empty()) return -1;
    if (auto it = ids_.find(cue); it != ids_.end()) return it->second;
    // The set remembers reported names, so an unknown cue asked for repeatedly gives at most one
    // line.
    if (unknownReported_.insert(cue).second && Engine::exists())
        Engine::current().log().write("no sound is made for the cue '" + cue + "'");
    return -1;
}

bool SynthSoundService::isEffectPlaying(const std::string& cue) const {
    // Looked up directly rather than through cueId(), so that a mere question logs nothing.
    auto it = ids_.find(cue);
    return ready() && it != ids_.end() && mixer_->effectSounding(it->second);
}

int SynthSoundService::effectStarts(const std::string& cue) const {
    auto it = ids_.find(cue);
    return ready() && it != ids_.end() ? mixer_->effectStarts(it->second) : 0;
}

bool SynthSoundService::musicSounding(const std::string& cue) const {
    auto it = ids_.find(cue);
    return ready() && it != ids_.end() && mixer_->musicCue() == it->second;
}

void SynthSoundService::startEffect(const std::string& cue) {
    // The name is looked up before ready(), so an unknown cue is reported even while the device is
    // opening.
    if (const int id = cueId(cue); id >= 0 && ready()) mixer_->post({AudioMixer::Op::PlayEffect, id});
}

void SynthSoundService::endEffect(const std::string& cue) {
    if (!ready()) return;
    if (auto it = ids_.find(cue); it != ids_.end()) mixer_->post({AudioMixer::Op::StopEffect, it->second});
}

void SynthSoundService::endAllEffects() {
    if (ready()) mixer_->post({AudioMixer::Op::StopEffects, -1});
}

void SynthSoundService::startMusic(const std::string& cue) {
    if (const int id = cueId(cue); id >= 0 && ready()) mixer_->post({AudioMixer::Op::PlayMusic, id});
}

void SynthSoundService::endMusic() {
    if (ready()) mixer_->post({AudioMixer::Op::StopMusic, -1});
}

}  // namespace zuvy::frontend
