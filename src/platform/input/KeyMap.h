#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"
#include "platform/input/KeyCodes.h"

namespace zuvy {

class Engine;

// What a key or a controller button asks of the game. The first seven are
// the player's to remap; the rest sit on fixed keys.
enum class Command {
    None,
    MoveUp,
    MoveDown,
    MoveLeft,
    MoveRight,
    Throw,
    Pause,
    Confirm,
    Back,
    Home,
    FocusNext,
    FocusPrevious,
};

// A game controller's buttons, on their fixed commands: A confirms, B goes
// back, X throws, Start pauses, Back goes home, the pad moves.
enum class PadButton { A, B, X, Y, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight };

// What the player last pressed or steered with: a tutorial names that control.
enum class MoveDevice { Stick, Keys, Pad };

// Which key does what. Each remappable command has one key (W, S, A, D,
// Space, Escape and Return to begin with); besides them the arrows always
// move, Tab and Shift+Tab step the focus, Escape and Backspace go back,
// Home and H go home and the keypad's Enter confirms, unless the player put
// a command of theirs on one of those keys. The window and the scenario
// runner both feed keys through here, so a remapped key does the same for
// a player and a test.
class KeyMap : public Service, public EngineSystem {
public:
    static constexpr std::array<Command, 7> kRemappable = {Command::MoveUp,    Command::MoveDown, Command::MoveLeft,
                                                           Command::MoveRight, Command::Throw,    Command::Pause,
                                                           Command::Confirm};
    // "MoveUp", ..., "Confirm": the names scenarios and stored keys use.
    static std::string_view commandName(Command command);
    static std::optional<Command> commandByName(std::string_view name);
    static bool isRemappable(Command command);
    static bool isMove(Command command);
    static KeyCode defaultKey(Command command);

    KeyCode key(Command command) const;
    // Puts `command` on `key`. A command that had the key takes this one's
    // old key, so no key ever does two things. Refuses a command that is
    // not remappable or a key without a name.
    bool bind(Command command, KeyCode key);
    void resetBindings();
    // Counts every change of a binding, so a settings screen can show them.
    std::uint64_t revision() const { return revision_; }
    // Called after every change of a binding, so they can be stored.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // The next key to go down goes to `command` instead of doing anything.
    void captureNext(Command command);
    std::optional<Command> capturing() const { return capturing_; }
    void cancelCapture() { capturing_.reset(); }

    // A key went down or up: the command it carries (None while it only
    // completed a capture, or carries nothing).
    Command keyDown(KeyCode key);
    void keyUp(KeyCode key);
    Command padButton(PadButton button, bool down);
    // Every key let go (the window lost focus, so their releases never come).
    void releaseAll();
    // The move keys and pad held now, each way in -1..1.
    Vec2 heldMove() const;
    // The d-pad's way held now, the one pressed last where two are; None
    // while none is. A held d-pad steps the focus again and again (Gamepad).
    Command heldPadWay() const;
    // Whether that d-pad button is held (the other buttons act on their
    // press alone: false).
    bool padDown(PadButton button) const;

    // Keys and pad buttons note themselves; the pointer (a mouse or a finger
    // on the on-screen stick) and the pad's sticks are noted by whoever feeds them.
    MoveDevice lastDevice() const { return lastDevice_; }
    void used(MoveDevice device) { lastDevice_ = device; }

    void restart() override;

private:
    Command commandOf(KeyCode key) const;

    std::array<KeyCode, kRemappable.size()> bindings_{};
    std::set<KeyCode> held_;
    std::array<bool, 4> padHeld_{};  // up, down, left, right
    int padPressedLast_ = -1;        // index into padHeld_
    std::optional<Command> capturing_;
    std::uint64_t revision_ = 0;
    std::function<void()> onChange_;
    void changed();
    bool initialised_ = false;
    MoveDevice lastDevice_ = MoveDevice::Stick;
    void ensureDefaults();
};

template <>
struct DefaultService<KeyMap> {
    static std::unique_ptr<KeyMap> create(Engine& engine);
};

}  // namespace zuvy
