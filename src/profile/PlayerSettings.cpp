/*
 * Reads, corrects and applies the player's settings, kept as integers in the profile store. The
 * getters read the store anew on each call and bring the value to one the game offers, so the
 * apply functions need no checks of their own. A setter stores first and applies second, since
 * applying mostly reads the value back through the getter. Keys run the other way: KeyMap holds
 * the live bindings, and its change callback writes them to the store. applyAll, added as a start
 * hook, puts what is stored into the services.
 */
#include "profile/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/Captions.h"
#include "platform/audio/SoundService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StartHooks.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Screen.h"
#include "platform/store/Store.h"
#include "platform/text/Language.h"
#include "platform/ui/UiPreferences.h"

namespace zuvy {

namespace {

Store& store() { return Engine::current().store(); }

// An absent key gives the fallback, and a stored 250 with the range 0..100 reads as 100. low must
// not exceed high, or std::clamp is undefined.
int stored(const char* key, int fallback, int low, int high) {
    return std::clamp(store().getInt(key, fallback), low, high);
}

// 112 is 12 from 100 and 13 from 125, so it gives 100; 113 gives 125. Anything above 150 gives
// 150.
int nearestTextSize(int percent) {
    int best = PlayerSettings::kTextSizes.front();
    for (int size : PlayerSettings::kTextSizes)
        if (std::abs(size - percent) < std::abs(best - percent)) best = size;
    return best;
}

PlayerSettings::Resolution nearestResolution(int width, int height) {
    const auto& all = PlayerSettings::resolutions();
    const auto cost = [&](const PlayerSettings::Resolution& r) {
        // Shape first (upright or not), then size.
        const bool upright = height > width, rUpright = r.height > r.width;
        // The penalty outweighs any ordinary difference in size. 600 x 610 differs by 790 from 720
        // x 1280 and by only 430 from 960 x 540, yet the upright size wins. A square request
        // counts as landscape.
        return (upright != rUpright ? 1e9 : 0) + std::abs(r.width - width) + std::abs(r.height - height);
    };
    // The result is dereferenced at once, so the list must not be empty. On equal cost the earlier
    // entry wins.
    return *std::min_element(all.begin(), all.end(), [&](const auto& a, const auto& b) { return cost(a) < cost(b); });
}

void applySound(Engine& engine) {
    SoundService& sound = engine.service<SoundService>();
    sound.setMusicVolume(static_cast<float>(PlayerSettings::musicVolume()) / 100.0f);
    sound.setEffectsVolume(static_cast<float>(PlayerSettings::effectsVolume()) / 100.0f);
}

// Mode and size go in one request, so a change to either sends the other again as stored.
void applyWindow(Engine& engine) {
    const auto size = PlayerSettings::resolution();
    engine.service<Screen>().requestWindow(
        {PlayerSettings::fullscreen(), Vec2(static_cast<float>(size.width), static_cast<float>(size.height))});
}

void applyFrameRate(Engine& engine) {
    // The position in this array is the stored number, so reordering it changes what existing
    // profiles select. frameRate() holds the index to 0..2; another entry needs that limit, and
    // the one in SetFrameRate, raised too.
    constexpr Screen::Pacing kPacings[] = {Screen::Pacing::Display, Screen::Pacing::BatterySaver,
                                           Screen::Pacing::Unlimited};
    engine.service<Screen>().setPacing(kPacings[PlayerSettings::frameRate()]);
}

int nearestRenderScale(int percent) {
    // 0 stands for the automatic choice and is kept out of the search below. Otherwise 20, which
    // is 20 from 0 and 30 from 50, would turn into automatic instead of 50.
    if (percent <= 0) return 0;
    // Starts at the second entry because the first is the 0 that the loop skips.
    int best = PlayerSettings::kRenderScales[1];
    for (int scale : PlayerSettings::kRenderScales)
        if (scale > 0 && std::abs(scale - percent) < std::abs(best - percent)) best = scale;
    return best;
}

void applyRenderScale(Engine& engine) {
    engine.service<Screen>().setRenderScale(static_cast<float>(PlayerSettings::renderScale()) / 100.0f);
}

void storeKeys(Engine& engine) {
    const KeyMap& keys = engine.service<KeyMap>();
    for (Command c : KeyMap::kRemappable) {
        // Only what differs from the default is stored, so a reset leaves no key behind.
        if (keys.key(c) == KeyMap::defaultKey(c)) {
            engine.store().remove(PlayerSettings::keyFor(c));
        } else {
            engine.store().setInt(PlayerSettings::keyFor(c), keys.key(c));
        }
    }
}

void applyKeys(Engine& engine) {
    KeyMap& keys = engine.service<KeyMap>();
    // Switched off while loading: with a callback left from an earlier call, the reset could run
    // storeKeys and remove the stored keys before they are read below.
    keys.setOnChange(nullptr);
    keys.resetBindings();
    for (Command c : KeyMap::kRemappable)
        if (engine.store().has(PlayerSettings::keyFor(c)))
            keys.bind(c, engine.store().getInt(PlayerSettings::keyFor(c)));
    // Set last, so that only later changes are written back. It captures the engine by reference,
    // so the engine must outlive the callback.
    keys.setOnChange([&engine] { storeKeys(engine); });
}

void applyLanguage(Engine& engine) { engine.service<Language>().set(PlayerSettings::language()); }

// The comma expression adds the hook during static initialisation; the constant exists only to
// give that call a place to run.
const bool kAppliedAtStart = (StartHooks::add(&PlayerSettings::applyAll), true);

}  // namespace

// The command's name is part of the stored key, so renaming a command loses the players' remaps of
// it.
std::string PlayerSettings::keyFor(Command command) { return "Key" + std::string(KeyMap::commandName(command)); }

const std::vector<PlayerSettings::Resolution>& PlayerSettings::resolutions() {
    // The first entry is also the default that resolution() returns, so the order matters beyond
    // display.
    static const std::vector<Resolution> all = {{1280, 720}, {1600, 900}, {1920, 1080}, {960, 540}, {720, 1280}};
    return all;
}

int PlayerSettings::musicVolume() { return stored(kMusicVolume, 100, 0, 100); }
int PlayerSettings::effectsVolume() { return stored(kEffectsVolume, 100, 0, 100); }
int PlayerSettings::textSize() { return nearestTextSize(store().getInt(kTextSize, kTextSizes.front())); }
bool PlayerSettings::captions() { return store().getInt(kCaptions, 0) == 1; }
bool PlayerSettings::fullscreen() { return store().getInt(kFullscreen, 0) == 1; }

std::string PlayerSettings::language() {
    const Language& language = Engine::current().service<Language>();
    // A stored number that names no language offered (one taken out since)
    // reads as no choice.
    const std::string stored = Language::codeOfNumber(store().getInt(kLanguage, 0));
    return language.nearest(language.offers(stored) ? stored : language.system());
}
int PlayerSettings::frameRate() { return stored(kFrameRate, 0, 0, 2); }
int PlayerSettings::renderScale() { return nearestRenderScale(store().getInt(kRenderScale, 0)); }

PlayerSettings::Resolution PlayerSettings::resolution() {
    // A size counts only when both halves are stored; a width alone gives the default.
    if (!store().has(kWindowWidth) || !store().has(kWindowHeight)) return resolutions().front();
    return nearestResolution(store().getInt(kWindowWidth), store().getInt(kWindowHeight));
}

void PlayerSettings::SetMusicVolume(int percent) {
    store().setInt(kMusicVolume, std::clamp(percent, 0, 100));
    applySound(Engine::current());
}

void PlayerSettings::SetEffectsVolume(int percent) {
    store().setInt(kEffectsVolume, std::clamp(percent, 0, 100));
    applySound(Engine::current());
}

void PlayerSettings::SetTextSize(int percent) {
    store().setInt(kTextSize, nearestTextSize(percent));
    // Reads the size back, so the scale matches what was stored: 130 is stored as 125 and applied
    // as 1.25.
    Engine::current().service<UiPreferences>().setTextScale(static_cast<float>(textSize()) / 100.0f);
}

void PlayerSettings::SetCaptions(bool on) {
    store().setInt(kCaptions, on ? 1 : 0);
    Engine::current().service<Captions>().setOn(on);
}

void PlayerSettings::SetFullscreen(bool on) {
    store().setInt(kFullscreen, on ? 1 : 0);
    applyWindow(Engine::current());
}

void PlayerSettings::SetResolution(int width, int height) {
    // Snapped as a pair before storing, so width and height come from the same offered size.
    const Resolution r = nearestResolution(width, height);
    store().setInt(kWindowWidth, r.width);
    store().setInt(kWindowHeight, r.height);
    applyWindow(Engine::current());
}

void PlayerSettings::SetLanguage(std::string code) {
    Language& language = Engine::current().service<Language>();
    // The language found is both stored and set, not the code asked for, so the next start
    // resolves from the same choice.
    const std::string chosen = language.nearest(code);
    store().setInt(kLanguage, Language::codeNumber(chosen));
    language.set(chosen);
}

void PlayerSettings::SetFrameRate(int mode) {
    store().setInt(kFrameRate, std::clamp(mode, 0, 2));
    applyFrameRate(Engine::current());
}

void PlayerSettings::SetRenderScale(int percent) {
    store().setInt(kRenderScale, nearestRenderScale(percent));
    applyRenderScale(Engine::current());
}

void PlayerSettings::RemapKey(std::string command) {
    const auto c = KeyMap::commandByName(command);
    // An unknown name, or a command that may not be remapped, is ignored. Nothing is stored here:
    // the new key reaches the store through the callback set in applyKeys.
    if (c && KeyMap::isRemappable(*c)) Engine::current().service<KeyMap>().captureNext(*c);
}

// Does not touch the store itself; storeKeys, run as the change callback, removes the entry of
// each key that is back at its default.
void PlayerSettings::ResetKeys() { Engine::current().service<KeyMap>().resetBindings(); }

// The getters read from Engine::current() while the services come from the argument, so both must
// be the same engine.
void PlayerSettings::applyAll(Engine& engine) {
    applySound(engine);
    engine.service<UiPreferences>().setTextScale(static_cast<float>(textSize()) / 100.0f);
    engine.service<Captions>().setOn(captions());
    applyKeys(engine);
    applyLanguage(engine);
    applyFrameRate(engine);
    applyRenderScale(engine);
    // A fresh profile leaves the window as the command line made it.
    if (engine.store().has(kFullscreen) || engine.store().has(kWindowWidth)) applyWindow(engine);
}

ZUVY_REGISTER(PlayerSettings) {
    cls.staticOp("SetMusicVolume", &PlayerSettings::SetMusicVolume)
        .staticOp("SetEffectsVolume", &PlayerSettings::SetEffectsVolume)
        .staticOp("SetTextSize", &PlayerSettings::SetTextSize)
        .staticOp("SetCaptions", &PlayerSettings::SetCaptions)
        .staticOp("SetFullscreen", &PlayerSettings::SetFullscreen)
        .staticOp("SetResolution", &PlayerSettings::SetResolution)
        .staticOp("SetLanguage", &PlayerSettings::SetLanguage)
        .staticOp("SetFrameRate", &PlayerSettings::SetFrameRate)
        .staticOp("SetRenderScale", &PlayerSettings::SetRenderScale)
        .staticOp("RemapKey", &PlayerSettings::RemapKey)
        .staticOp("ResetKeys", &PlayerSettings::ResetKeys);
}

}  // namespace zuvy
