#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace zuvy {
class Engine;
class SceneObject;
}  // namespace zuvy

namespace zuvy::frontend {

// Writes a play session down as a scenario script, so that
// `zuvy --headless --scenario FILE` plays it again and ends where the
// player ended. Everything the window fed the game goes in, in the order it
// happened between frames: the profile as the session began, axis values
// as they changed, pointer moves and buttons, fingers on the world, the
// controller's sticks, UI presses, slider drags, focus changes and advert
// closes, and each frame's length.
class SessionRecorder {
public:
    // Throws std::runtime_error when the file cannot be written.
    explicit SessionRecorder(const std::filesystem::path& file);
    ~SessionRecorder();

    // Before the start scene loads: the profile and any statics the command
    // line set, then the line that loads the scene.
    void begin(Engine& engine, const std::vector<std::string>& setup, const std::string& loadLine);
    // One frame of `dt` seconds ran.
    void frame(float dt);

    void axis(const std::string& name, float value);
    void pointerAt(const Vec2& pixels);
    void pointerButton(int button, bool down);
    // A finger on the world (`what` is down, move or up) and a controller's
    // stick or stick button, as the scenario's `touch` and `pad` write them.
    void touch(int finger, const char* what, const Vec2& pixels);
    void padStick(const char* which, const Vec2& raw);
    void padButton(const char* name, bool down);
    void press(const SceneObject& button);
    void slider(const SceneObject& slider, float value);
    void focus(bool focused);
    void adClosed();

    // Closes the script with checks of where the session ended, the last
    // of them the world's hash.
    void finish(Engine& engine);

    // "YYYY-MM-DD HH:MM:SS" in UTC, as `wallclock` reads it.
    static std::string utcTime(std::int64_t unixSeconds);
    // `@Path/To/Object`, quoted when a name has a blank or a quote in it.
    static std::string target(const SceneObject& object, const std::string& suffix = "");

private:
    void line(const std::string& text);
    void flushFrames();

    std::ofstream out_;
    std::filesystem::path file_;
    float frameTime_ = 1.0f / 60.0f;
    long pendingFrames_ = 0;
    bool finished_ = false;
};

}  // namespace zuvy::frontend
