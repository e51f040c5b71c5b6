/*
 * Turns key and controller presses into commands and keeps the player's bindings. A key going down
 * first serves a pending capture; otherwise it is remembered as held and looked up by commandOf,
 * which tries the bindings before the fixed keys. heldMove runs the held keys through the same
 * lookup and adds the d-pad, so a new binding counts at once for a key already down. The bindings
 * are filled in on the first write; until then key answers with the defaults.
 */
#include "platform/input/KeyMap.h"

#include <algorithm>

namespace zuvy {

namespace {

// In the order of Command, because commandName uses the enum value as the index.
constexpr std::array<std::string_view, 12> kNames = {"None",      "MoveUp", "MoveDown",  "MoveLeft",
                                                     "MoveRight", "Throw",  "Pause",     "Confirm",
                                                     "Back",      "Home",   "FocusNext", "FocusPrevious"};

// Throw is 5 and MoveUp is 1, so Throw gets slot 4. Only remappable commands fit bindings_, so
// callers check isRemappable or walk kRemappable first.
std::size_t slot(Command c) { return static_cast<std::size_t>(c) - static_cast<std::size_t>(Command::MoveUp); }

// Keys that do something without a binding.
Command fixedCommand(KeyCode key, bool shift) {
    switch (key) {
        case keys::kUp: return Command::MoveUp;
        case keys::kDown: return Command::MoveDown;
        case keys::kLeft: return Command::MoveLeft;
        case keys::kRight: return Command::MoveRight;
        case keys::kKeypadEnter: return Command::Confirm;
        case keys::kTab: return shift ? Command::FocusPrevious : Command::FocusNext;
        // Escape gets here only once Pause has moved to another key and nothing else took it; with
        // the default bindings commandOf has already answered Pause.
        case keys::kEscape:
        case keys::kBackspace: return Command::Back;
        case keys::kHome:
        case keys::kH: return Command::Home;
        default: return Command::None;
    }
}

}  // namespace

std::string_view KeyMap::commandName(Command command) { return kNames[static_cast<std::size_t>(command)]; }

std::optional<Command> KeyMap::commandByName(std::string_view name) {
    // Starts past "None", which therefore does not count as a command's name. Letter case matters
    // here, unlike in keyByName.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Command>(i);
    return std::nullopt;
}

bool KeyMap::isRemappable(Command command) {
    return std::find(kRemappable.begin(), kRemappable.end(), command) != kRemappable.end();
}

bool KeyMap::isMove(Command command) {
    return command == Command::MoveUp || command == Command::MoveDown || command == Command::MoveLeft ||
           command == Command::MoveRight;
}

KeyCode KeyMap::defaultKey(Command command) {
    switch (command) {
        case Command::MoveUp: return keys::kW;
        case Command::MoveDown: return keys::kS;
        case Command::MoveLeft: return keys::kA;
        case Command::MoveRight: return keys::kD;
        case Command::Throw: return keys::kSpace;
        case Command::Pause: return keys::kEscape;
        case Command::Confirm: return keys::kReturn;
        default: return keys::kNone;
    }
}

void KeyMap::ensureDefaults() {
    if (initialised_) return;
    initialised_ = true;
    for (Command c : kRemappable) bindings_[slot(c)] = defaultKey(c);
}

KeyCode KeyMap::key(Command command) const {
    if (!isRemappable(command)) return keys::kNone;
    // A const method cannot fill bindings_, so before the first write the default is worked out
    // instead of read.
    return initialised_ ? bindings_[slot(command)] : defaultKey(command);
}

bool KeyMap::bind(Command command, KeyCode key) {
    if (!isRemappable(command) || keyName(key).empty()) return false;
    // The swap below compares and copies stored keys, so the defaults must be in place first.
    ensureDefaults();
    KeyCode& mine = bindings_[slot(command)];
    if (mine == key) return true;
    // The swap: with Throw on Space and Pause on Escape, binding Throw to Escape hands Space to
    // Pause. This has to happen before mine is overwritten, as it still holds the old key.
    for (Command other : kRemappable)
        if (other != command && bindings_[slot(other)] == key) bindings_[slot(other)] = mine;
    mine = key;
    changed();
    return true;
}

void KeyMap::changed() {
    // Counted before the callback runs, so a listener that reads revision sees the new number.
    ++revision_;
    if (onChange_) onChange_();
}

void KeyMap::resetBindings() {
    ensureDefaults();
    bool any = false;
    for (Command c : kRemappable) {
        // Compared before the line below overwrites it, so a reset that alters nothing reports no
        // change, and one that alters several keys reports just one.
        any = any || bindings_[slot(c)] != defaultKey(c);
        bindings_[slot(c)] = defaultKey(c);
    }
    if (any) changed();
}

void KeyMap::captureNext(Command command) {
    if (isRemappable(command)) capturing_ = command;
}

Command KeyMap::commandOf(KeyCode key) const {
    // The player's bindings come first, so H bound to Throw throws and no longer goes home.
    for (Command c : kRemappable)
        if (this->key(c) == key) return c;
    const bool shift = held_.contains(keys::kLeftShift) || held_.contains(keys::kRightShift);
    return fixedCommand(key, shift);
}

Command KeyMap::keyDown(KeyCode key) {
    // Shift does not end a capture; it is handled as an ordinary key while the capture goes on
    // waiting.
    if (capturing_ && key != keys::kLeftShift && key != keys::kRightShift) {
        const Command command = *capturing_;
        // Cleared before bind, whose change callback may ask capturing. The capture is over even
        // if bind refuses the key.
        capturing_.reset();
        bind(command, key);
        // The captured key is not added to held_, so this press does not start moving anything.
        return Command::None;
    }
    held_.insert(key);
    lastDevice_ = MoveDevice::Keys;
    return commandOf(key);
}

void KeyMap::keyUp(KeyCode key) { held_.erase(key); }

Command KeyMap::padButton(PadButton button, bool down) {
    if (down) lastDevice_ = MoveDevice::Pad;
    const auto dpad = [&](int i, Command c) {
        padHeld_[static_cast<std::size_t>(i)] = down;
        if (down) {
            padPressedLast_ = i;
        } else if (padPressedLast_ == i) {
            // When the latest direction is let go, another held one takes over, picked in the
            // order up, down, left, right and not by press time. Holding left and then tapping up
            // goes from 2 to 0 and back to 2.
            const auto other = std::find(padHeld_.begin(), padHeld_.end(), true);
            padPressedLast_ = other == padHeld_.end() ? -1 : static_cast<int>(other - padHeld_.begin());
        }
        return down ? c : Command::None;
    };
    switch (button) {
        case PadButton::DpadUp: return dpad(0, Command::MoveUp);
        case PadButton::DpadDown: return dpad(1, Command::MoveDown);
        case PadButton::DpadLeft: return dpad(2, Command::MoveLeft);
        case PadButton::DpadRight: return dpad(3, Command::MoveRight);
        default: break;
    }
    // The d-pad has returned by now, since its releases must update padHeld_; a release of any
    // other button carries nothing.
    if (!down) return Command::None;
    switch (button) {
        case PadButton::A: return Command::Confirm;
        case PadButton::B: return Command::Back;
        case PadButton::X: return Command::Throw;
        case PadButton::Start: return Command::Pause;
        case PadButton::Back: return Command::Home;
        default: return Command::None;
    }
}

void KeyMap::releaseAll() {
    held_.clear();
    padHeld_.fill(false);
    padPressedLast_ = -1;
}

Command KeyMap::heldPadWay() const {
    // Same order as the indices padButton gives the d-pad, since padPressedLast_ picks from it.
    static constexpr Command kWays[4] = {Command::MoveUp, Command::MoveDown, Command::MoveLeft, Command::MoveRight};
    return padPressedLast_ < 0 ? Command::None : kWays[padPressedLast_];
}

bool KeyMap::padDown(PadButton button) const {
    switch (button) {
        case PadButton::DpadUp: return padHeld_[0];
        case PadButton::DpadDown: return padHeld_[1];
        case PadButton::DpadLeft: return padHeld_[2];
        case PadButton::DpadRight: return padHeld_[3];
        default: return false;
    }
}

Vec2 KeyMap::heldMove() const {
    bool up = padHeld_[0], down = padHeld_[1], left = padHeld_[2], right = padHeld_[3];
    for (KeyCode k : held_) {
        switch (commandOf(k)) {
            case Command::MoveUp: up = true; break;
            case Command::MoveDown: down = true; break;
            case Command::MoveLeft: left = true; break;
            case Command::MoveRight: right = true; break;
            default: break;
        }
    }
    // Opposite ways cancel to 0. Up with right gives (1, 1), which is not shortened to length one.
    return Vec2((right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f));
}

void KeyMap::restart() {
    // Enough to bring the defaults back: key ignores bindings_ until the next write refills it.
    // The revision and the callback stay as they are.
    initialised_ = false;
    held_.clear();
    padHeld_.fill(false);
    padPressedLast_ = -1;
    capturing_.reset();
    lastDevice_ = MoveDevice::Stick;
}

std::unique_ptr<KeyMap> DefaultService<KeyMap>::create(Engine&) { return std::make_unique<KeyMap>(); }

}  // namespace zuvy
