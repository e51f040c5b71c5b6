#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/input/KeyMap.h"

namespace zuvy {

class Engine;
class Store;

// The player's settings besides the two sound switches: volumes, text
// size, captions, the window and the keys. Each is an integer in the
// profile under a key of our own, read with its default, held to its
// range when read (a hand-edited profile cannot break the game), and put
// into the services at every program start and whenever it is set.
class PlayerSettings {
public:
    static constexpr const char* kMusicVolume = "MusicVolume";      // percent 0..100, default 100
    static constexpr const char* kEffectsVolume = "EffectsVolume";  // percent 0..100, default 100
    static constexpr const char* kTextSize = "TextSize";            // percent, one of kTextSizes, default 100
    static constexpr const char* kCaptions = "Captions";            // 1 on, 0 off, default 0
    static constexpr const char* kFullscreen = "Fullscreen";        // 1 full screen, 0 a window, default 0
    static constexpr const char* kWindowWidth = "WindowWidth";      // pixels, with kWindowHeight one of resolutions()
    static constexpr const char* kWindowHeight = "WindowHeight";
    // The language the player chose, as Language::codeNumber gives it ("de"
    // is 133); absent, the game follows the system's language.
    static constexpr const char* kLanguage = "Language";
    // 0 the display's rate, 1 the battery saver (30 a second), 2 unlimited; default 0.
    static constexpr const char* kFrameRate = "FrameRate";
    // The world's render scale in percent, one of kRenderScales; 0, the
    // default, leaves it to the window (chosen from how long frames take).
    static constexpr const char* kRenderScale = "RenderScale";
    static constexpr std::array<int, 4> kRenderScales = {0, 100, 75, 50};
    // The window's own last choice on Auto, in percent, so that the next
    // start begins at it instead of finding it again over its first seconds.
    static constexpr const char* kRenderScaleChosen = "RenderScaleChosen";
    // A remapped key is stored under "Key" + the command's name ("KeyMoveUp",
    // "KeyThrow", ...) as its USB HID number; absent, the key is the default.
    static std::string keyFor(Command command);

    static constexpr std::array<int, 3> kTextSizes = {100, 125, 150};
    struct Resolution {
        int width = 0;
        int height = 0;
        bool operator==(const Resolution&) const = default;
    };
    // The window sizes offered, landscape ones first and a phone held upright last.
    static const std::vector<Resolution>& resolutions();

    static int musicVolume();
    static int effectsVolume();
    static int textSize();
    static bool captions();
    static bool fullscreen();
    // The stored size, or the first of resolutions() when none is stored.
    static Resolution resolution();
    static int frameRate();
    static int renderScale();

    // The chosen language's code, or the system's nearest one.
    static std::string language();

    // Each stores its value and puts it into the service at once.
    static void SetMusicVolume(int percent);
    static void SetEffectsVolume(int percent);
    // The nearest of kTextSizes.
    static void SetTextSize(int percent);
    static void SetCaptions(bool on);
    static void SetFullscreen(bool on);
    // The nearest of resolutions() by shape and size.
    static void SetResolution(int width, int height);
    // The nearest language there is ("de_AT" reads "de"); every text shows
    // in it from the next frame on.
    static void SetLanguage(std::string code);
    // 0, 1 or 2, as kFrameRate; anything else is held to that range.
    static void SetFrameRate(int mode);
    // 0 (the window's choice) or the nearest of the other kRenderScales.
    static void SetRenderScale(int percent);
    // The next key to go down becomes the command's ("MoveUp", ..., "Confirm").
    static void RemapKey(std::string command);
    static void ResetKeys();

    // Everything stored, into the services; run at every program start.
    static void applyAll(Engine& engine);
};

}  // namespace zuvy
