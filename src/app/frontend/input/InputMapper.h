#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frontend/input/TouchStick.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/input/KeyMap.h"

union SDL_Event;
struct _SDL_GameController;

namespace zuvy {
class Button;
class Engine;
class Slider;
}  // namespace zuvy

namespace zuvy::frontend {

class SessionRecorder;

// Turns the window's events into what the game reads, through the same
// entry points the scenario runner uses: the Input service's axes and
// pointer, UiEvents for presses and slider drags, Engine::setFocus, and the
// simulated network's close lever. Keys and a controller's buttons go
// through KeyMap (the player's bindings) to UiFocus, which moves the focus
// and presses buttons; their move keys are summed into the axes. The mouse
// and fingers press UI, drag the on-screen stick in the lower left, and move
// "Mouse X"/"Mouse Y". Every finger is routed on its own: one on the UI
// presses it, one in the stick's corner takes the stick while no other
// holds it, and the rest lie on the world, where TouchGestures makes two of
// them turn the camera and three pan it. A game controller's sticks go to
// the Gamepad service: the left one moves (and steps the focus in menus),
// the right one turns the camera.
class InputMapper {
public:
    // Pointer movement per pixel, as "Mouse X"/"Mouse Y" report it.
    static constexpr float kMouseAxisPerPixel = Input::kAxisPerPixel;

    InputMapper(Engine& engine, SessionRecorder* recorder);
    ~InputMapper();

    // `drawable` is the GL surface in pixels, `window` the window in its
    // own units (they differ on high-density screens).
    void setScreen(glm::ivec2 drawable, glm::ivec2 window);
    // False when the event asks the program to quit.
    bool handle(const SDL_Event& event);
    void setRecorder(SessionRecorder* recorder) { recorder_ = recorder; }
    // Just before each frame: axes into the Input service.
    void beforeFrame();
    // Just after each frame: the cursor as the game wants it.
    void afterFrame();

    // False from the window losing focus until it has it again.
    bool focused() const { return focused_; }
    const TouchStick& stick() const { return stick_; }
    Handle<Button> heldButton() const { return held_; }

private:
    enum class PointerRole { None, Ui, Slider, Stick, World };
    bool focused_ = true;
    struct Pointer {
        PointerRole role = PointerRole::None;
        Handle<Button> button;
        Handle<Slider> slider;
    };
    struct Finger {
        long long id = 0;
        int number = 0;  // as a recording names it: the lowest not in use, from 1
        Vec2 at{0, 0};
        Pointer pointer;
    };

    Vec2 toPixels(float windowX, float windowY) const;
    void pointerDown(Pointer& p, const Vec2& at);
    void pointerMoved(Pointer& p, const Vec2& at);
    void pointerUp(Pointer& p, const Vec2& at);
    bool pressAdvert(const Vec2& at);
    KeyMap& keyMap();
    // A key's or pad button's command carried out at the UI, its press recorded.
    void perform(Command command);
    void setAxis(const std::string& name, float value);
    void setPointerButton(int button, bool down);
    void openController(int index);
    void finger(const SDL_Event& event);
    void finger(std::uint32_t type, long long id, const Vec2& at);
    void liftAllFingers();
    Finger* findFinger(long long id);
    int freeFingerNumber() const;
    // Where the first finger is, unless a gesture of several has the pointer.
    void primaryFingerAt(long long id, const Vec2& at);
    // The sticks as the controller last reported them, into the Gamepad
    // service (and the recording) once before each frame.
    void sendSticks();

    Engine& engine_;
    SessionRecorder* recorder_;
    glm::ivec2 drawable_{1280, 720};
    glm::ivec2 window_{1280, 720};
    TouchStick stick_;
    Handle<Button> held_;
    Pointer mouse_;
    std::vector<Finger> fingers_;
    std::optional<long long> primaryFinger_;  // the finger that is the pointer
    bool cursorShown_ = true;
    Vec2 mouseMotion_{0, 0};
    std::array<Vec2, 2> sticks_{};      // left, right: raw -1..1, y up
    std::array<Vec2, 2> sticksSent_{};  // what the Gamepad service was last given
    _SDL_GameController* controller_ = nullptr;
    std::array<float, 4> written_{};  // what the Input service was last given per axis
    std::optional<Vec2> pointerWritten_;
};

}  // namespace zuvy::frontend
