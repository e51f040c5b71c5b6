/*
 * Turns SDL events into game input: handle() acts at once on presses, keys, touches and focus, but
 * only stores mouse motion and stick positions. beforeFrame() then sends the sticks, sums keys,
 * on-screen stick and pad into the axes, and writes those that changed; afterFrame() updates the
 * cursor. The mouse's left button and each finger share one path, pointerDown(), pointerMoved()
 * and pointerUp(), steered by the role the press was given. While a recorder is set, what took
 * effect is noted beside the call that did it, so the order of those calls is also the order of
 * the recording.
 */
#include "app/frontend/input/InputMapper.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "app/frontend/recording/SessionRecorder.h"
#include "app/frontend/ui/AdOverlayLayout.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::frontend {

namespace {

// Matched by index with `want` and `written_` in beforeFrame(), so the three must keep the same
// order.
constexpr const char* kAxes[4] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
// The d-pad's buttons as a recording names them.
constexpr std::pair<PadButton, const char*> kDpad[4] = {{PadButton::DpadUp, "Up"},
                                                        {PadButton::DpadDown, "Down"},
                                                        {PadButton::DpadLeft, "Left"},
                                                        {PadButton::DpadRight, "Right"}};

// Raw values run from -32768 to 32767. The lowest divides to slightly less than -1, which the
// clamp brings back to -1; 16384 gives about 0.5.
float stickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// SDL numbers the middle button 2 and the right one 3, while the game's order is left 0, right 1,
// middle 2. Other buttons give -1, which handle() drops.
int pointerButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Opens a controller that is already plugged in. If opening one fails, controller_ stays null and
// the loop tries the next.
InputMapper::InputMapper(Engine& engine, SessionRecorder* recorder) : engine_(engine), recorder_(recorder) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && !controller_) openController(i);
}

InputMapper::~InputMapper() {
    if (controller_) SDL_GameControllerClose(controller_);
}

// `index` is SDL's device index, not the instance id that a removal event carries. The controller
// in use is kept, so a second one plugged in is ignored.
void InputMapper::openController(int index) {
    if (controller_) return;
    controller_ = SDL_GameControllerOpen(index);
}

// Held to at least 1 by 1, because the scale from window units to pixels divides by the window's
// size.
void InputMapper::setScreen(glm::ivec2 drawable, glm::ivec2 window) {
    drawable_ = glm::max(drawable, glm::ivec2(1));
    window_ = glm::max(window, glm::ivec2(1));
}

// With a 2560x1440 surface in a 1280x720 window, k is 2, and the window point (100, 20) becomes
// (200, 1400): 700 units up from the bottom, doubled.
Vec2 InputMapper::toPixels(float x, float y) const {
    const Vec2 k = Vec2(drawable_) / Vec2(window_);
    // The game counts pixels from the bottom-left corner.
    return Vec2(x * k.x, (static_cast<float>(window_.y) - y) * k.y);
}

void InputMapper::setAxis(const std::string& name, float value) {
    engine_.service<Input>().setAxis(name, value);
    if (recorder_) recorder_->axis(name, value);
}

void InputMapper::setPointerButton(int button, bool down) {
    Input& input = engine_.service<Input>();
    // Compares with the pointer's own hold on the button, so a repeated state is neither set nor
    // recorded twice.
    if (input.pointerHeldBy(button, Input::Holder::Pointer) == down) return;
    input.setPointerButton(button, down);
    if (down) keyMap().used(MoveDevice::Stick);
    if (recorder_) recorder_->pointerButton(button, down);
}

// True means the advert has taken the press: pointerDown() then leaves the role at None, and the
// moves and release that follow do nothing to the UI, the stick or the world.
bool InputMapper::pressAdvert(const Vec2& at) {
    // Null when there is no ad service or it is another kind of network; presses then go on to the
    // game as usual.
    auto* network = dynamic_cast<SimulatedAdNetwork*>(engine_.findService<AdNetwork>());
    if (!network) return false;
    const AdOverlay overlay = network->overlay();
    if (!overlay.screen) return false;
    // A full-screen advert covers the game: no press goes past it. Taps on
    // the advert itself are ignored, since a recorded session could not
    // play a landing page again.
    if (overlay.screen->closable && AdOverlayLayout::closeButton(Vec2(drawable_)).contains(at) && network->close()) {
        if (recorder_) recorder_->adClosed();
    }
    return true;
}

KeyMap& InputMapper::keyMap() { return engine_.service<KeyMap>(); }

void InputMapper::perform(Command command) {
    if (command == Command::None) return;
    // The command is carried out first and its outcome recorded, not the key behind it. A command
    // that closes, presses and moves nothing therefore leaves no trace in the recording.
    const UiFocus::Done done = engine_.service<UiFocus>().perform(command);
    if (!recorder_) return;
    if (done.advertClosed) recorder_->adClosed();
    if (done.pressed) recorder_->press(done.pressed->gameObject());
    if (done.moved) recorder_->slider(done.moved->gameObject(), done.moved->value());
}

// Decides what this press is for, in a fixed order: advert, UI, stick, world. The role then stays
// until pointerUp(), so a drag that starts on the world does not begin to press buttons it passes
// over.
void InputMapper::pointerDown(Pointer& p, const Vec2& at) {
    p = {};
    engine_.service<UiFocus>().pointerUsed();
    if (pressAdvert(at)) return;
    const Vec2 screen(drawable_);
    if (UiGraphic* hit = UiEvents::hitTest(at, screen)) {
        SceneObject& object = hit->gameObject();
        if (Slider* slider = object.getComponentInParent<Slider>()) {
            p.role = PointerRole::Slider;
            p.slider = slider;
            // The press itself counts as the first drag, so a slider tapped without moving is
            // still handled and recorded.
            pointerMoved(p, at);
            return;
        }
        // UI that belongs to no button takes the role as well, which keeps the press from reaching
        // the stick or the world behind it.
        p.role = PointerRole::Ui;
        if (Button* button = object.getComponentInParent<Button>()) {
            p.button = button;
            held_ = button;
        }
        return;
    }
    // A second finger in the stick's corner must not snatch the stick from
    // the first: it lies on the world.
    if (!stick_.active() && stick_.press(at, screen)) {
        p.role = PointerRole::Stick;
        return;
    }
    p.role = PointerRole::World;
}

void InputMapper::pointerMoved(Pointer& p, const Vec2& at) {
    if (p.role == PointerRole::Stick) stick_.move(at);
    if (p.role == PointerRole::Slider) {
        // The slider may have been destroyed since the press, in which case the handle gives null.
        // The drag comes before the test of recorder_, so it happens without a recorder too, and
        // the value recorded is the one after the drag.
        Slider* slider = p.slider.get();
        if (slider && UiEvents::pointerDrag(at, Vec2(drawable_)) && recorder_)
            recorder_->slider(slider->gameObject(), slider->value());
    }
}

void InputMapper::pointerUp(Pointer& p, const Vec2& at) {
    if (p.role == PointerRole::Stick) stick_.release();
    if (p.role == PointerRole::Ui) {
        // A click counts where it ends: sliding off a button lets it go.
        Button* button = p.button.get();
        UiGraphic* hit = UiEvents::hitTest(at, Vec2(drawable_));
        // The click needs the same button at both ends: pressed on one and let go on another,
        // neither is clicked. A button destroyed in the meantime gives null and is not clicked
        // either.
        if (button && hit && hit->gameObject().getComponentInParent<Button>() == button) {
            const PointerClick click = UiEvents::pointerClick(at, Vec2(drawable_));
            if (click.press && recorder_) recorder_->press(button->gameObject());
        }
        held_ = nullptr;
    }
    // With the role back at None, mouse movement without a press passes through pointerMoved()
    // with no effect.
    p = {};
}

bool InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Scancodes are the USB HID key numbers KeyMap works with.
            const KeyCode key = static_cast<KeyCode>(e.key.keysym.scancode);
            if (e.key.repeat) {
                // A held arrow or Tab walks the focus on at the system's
                // repeat rate, as in any menu; a held confirm, back or pause
                // acts once, and a key being bound is bound by its press.
                if (e.type == SDL_KEYUP || keyMap().capturing()) break;
                // KeyMap is told of each repeat, but only moves and focus steps among the
                // resulting commands are performed.
                const Command command = keyMap().keyDown(key);
                if (KeyMap::isMove(command) || command == Command::FocusNext || command == Command::FocusPrevious)
                    perform(command);
                break;
            }
            if (e.type == SDL_KEYUP) {
                keyMap().keyUp(key);
            } else {
                perform(keyMap().keyDown(key));
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Fingers come as finger events of their own.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = pointerButtonOf(e.button.button);
            if (button < 0) break;
            const Vec2 at = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The position goes in before the button, so anything that reads Input at the press
            // finds the pointer where the click is.
            engine_.service<Input>().setPointerPosition(at);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Only the left button works the UI, the stick and adverts; the right and middle ones
            // just set their state in Input.
            if (button == 0) down ? pointerDown(mouse_, at) : pointerUp(mouse_, at);
            setPointerButton(button, down);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 at = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            const Vec2 k = Vec2(drawable_) / Vec2(window_);
            // Summed, since several motion events can arrive between two frames; beforeFrame()
            // uses the total and empties it. At k = 2, moves of 3 and 5 units add up to 16 pixels.
            // The y is negated because SDL counts downwards.
            mouseMotion_ += Vec2(static_cast<float>(e.motion.xrel) * k.x, -static_cast<float>(e.motion.yrel) * k.y);
            engine_.service<Input>().setPointerPosition(at);
            pointerMoved(mouse_, at);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e); break;
        case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is an instance id, unlike the index in the added event, so it is
            // compared with the open controller's own id. Unplugging another device leaves this
            // one alone.
            if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // Its sticks centre at the next frame; a stick held in, the
                // shoulder and the d-pad are let go now (a held d-pad repeats).
                sticks_ = {};
                // Each control is let go only if it is held, so the recording gets no release
                // without a press.
                if (engine_.service<Gamepad>().stickPressed(Gamepad::Stick::Right)) {
                    engine_.service<Gamepad>().setStickPressed(Gamepad::Stick::Right, false);
                    if (recorder_) recorder_->padButton("RightStick", false);
                }
                if (engine_.service<Gamepad>().panHeld()) {
                    engine_.service<Gamepad>().setPanHeld(false);
                    if (recorder_) recorder_->padButton("RightShoulder", false);
                }
                for (const auto& [button, name] : kDpad) {
                    if (!keyMap().padDown(button)) continue;
                    keyMap().padButton(button, false);
                    if (recorder_) recorder_->padButton(name, false);
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Only stored here: sendSticks() passes on the latest position once a frame, however
            // many events came. SDL's stick y grows downwards, so both y values are negated to
            // make up positive.
            const float v = stickValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: sticks_[0].x = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: sticks_[0].y = -v; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: sticks_[1].x = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: sticks_[1].y = -v; break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // The right stick's click and the right shoulder go straight to the Gamepad service
            // and skip KeyMap, so they give no UI command.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSTICK) {
                engine_.service<Gamepad>().setStickPressed(Gamepad::Stick::Right, down);
                if (recorder_) recorder_->padButton("RightStick", down);
                break;
            }
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
                engine_.service<Gamepad>().setPanHeld(down);
                if (recorder_) recorder_->padButton("RightShoulder", down);
                break;
            }
            std::optional<PadButton> button;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: button = PadButton::DpadLeft; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: button = PadButton::DpadRight; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: button = PadButton::DpadDown; break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: button = PadButton::DpadUp; break;
                case SDL_CONTROLLER_BUTTON_A: button = PadButton::A; break;
                case SDL_CONTROLLER_BUTTON_B: button = PadButton::B; break;
                case SDL_CONTROLLER_BUTTON_X: button = PadButton::X; break;
                case SDL_CONTROLLER_BUTTON_Y: button = PadButton::Y; break;
                case SDL_CONTROLLER_BUTTON_START: button = PadButton::Start; break;
                case SDL_CONTROLLER_BUTTON_BACK: button = PadButton::Back; break;
                default: break;
            }
            if (!button) break;
            // A held d-pad repeats its step in the replay as it does here.
            if (keyMap().padDown(*button) != down && recorder_)
                for (const auto& [dpad, name] : kDpad)
                    if (dpad == *button) recorder_->padButton(name, down);
            // The test above reads padDown() before this call changes it, so only a real change of
            // the d-pad is recorded. Other buttons are not in kDpad; what they press in the UI is
            // recorded by perform().
            perform(keyMap().padButton(*button, down));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // Keys let go while another window had focus never arrive,
                // and a phone cancels the touches of an app it sends away.
                if (!focused) {
                    // Done before setFocus() and its record, so the finger releases come ahead of
                    // the loss of focus in the recording.
                    keyMap().releaseAll();
                    liftAllFingers();
                }
                focused_ = focused;
                engine_.setFocus(focused);
                if (recorder_) recorder_->focus(focused);
            }
            break;
        default: break;
    }
    return true;
}

// The result points into fingers_ and holds only until a finger is added or removed.
InputMapper::Finger* InputMapper::findFinger(long long id) {
    const auto f = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& each) { return each.id == id; });
    return f == fingers_.end() ? nullptr : &*f;
}

// With 1 and 3 in use this gives 2. The loop always ends, since n fingers can take up at most n
// numbers.
int InputMapper::freeFingerNumber() const {
    for (int n = 1;; ++n)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.number == n; })) return n;
}

void InputMapper::primaryFingerAt(long long id, const Vec2& at) {
    if (primaryFinger_ == id && !engine_.service<TouchGestures>().holdsPointer())
        engine_.service<Input>().setPointerPosition(at);
}

void InputMapper::finger(const SDL_Event& e) {
    const long long id = static_cast<long long>(e.tfinger.fingerId);
    // SDL gives touches as fractions of the window from its top-left corner, so they scale by the
    // surface directly. On 1280x720, (0.25, 0.25) becomes (320, 540).
    const Vec2 at(e.tfinger.x * static_cast<float>(drawable_.x), (1 - e.tfinger.y) * static_cast<float>(drawable_.y));
    finger(e.type, id, at);
}

// Each finger goes through the normal release, so the stick, the gestures and button 0 are let go
// and recorded as usual. That release also erases the finger, which ends the loop.
void InputMapper::liftAllFingers() {
    while (!fingers_.empty()) {
        Finger& f = fingers_.back();
        // A cancelled touch presses nothing it rests on.
        if (f.pointer.role == PointerRole::Ui) {
            // Without its role, pointerUp() sends no click. It would then not clear held_ either,
            // so that is done here.
            f.pointer = {};
            held_ = nullptr;
        }
        finger(SDL_FINGERUP, f.id, f.at);
    }
}

void InputMapper::finger(std::uint32_t type, long long id, const Vec2& at) {
    TouchGestures& gestures = engine_.service<TouchGestures>();
    if (type == SDL_FINGERDOWN) {
        // A finger already known to be down keeps its first press; a second down for the same id
        // is ignored.
        if (findFinger(id)) return;
        Finger f{id, freeFingerNumber(), at, {}};
        // The first finger is the pointer: button 0 and its position.
        if (!primaryFinger_) primaryFinger_ = id;
        // After the first finger lifts, primaryFinger_ is empty and the next new touch takes it
        // over; fingers still resting on the screen do not.
        primaryFingerAt(id, at);
        pointerDown(f.pointer, at);
        if (f.pointer.role == PointerRole::World && gestures.fingerDown(id, at) && recorder_)
            recorder_->touch(f.number, "down", at);
        if (primaryFinger_ == id) setPointerButton(0, true);
        fingers_.push_back(f);
        return;
    }
    Finger* f = findFinger(id);
    if (!f) return;
    f->at = at;
    primaryFingerAt(id, at);
    // Read now because pointerUp() resets the role, and the gesture must still hear of the release
    // after that.
    const bool world = f->pointer.role == PointerRole::World;
    if (type == SDL_FINGERMOTION) {
        pointerMoved(f->pointer, at);
        if (world && gestures.fingerMoved(id, at) && recorder_) recorder_->touch(f->number, "move", at);
        return;
    }
    pointerUp(f->pointer, at);
    if (world && gestures.fingerUp(id) && recorder_) recorder_->touch(f->number, "up", at);
    if (primaryFinger_ == id) {
        setPointerButton(0, false);
        primaryFinger_.reset();
    }
    // Must stay last: erasing invalidates `f`, whose place in the vector is worked out from the
    // pointer.
    fingers_.erase(fingers_.begin() + (f - fingers_.data()));
}

void InputMapper::sendSticks() {
    static constexpr Gamepad::Stick kSticks[2] = {Gamepad::Stick::Left, Gamepad::Stick::Right};
    for (std::size_t i = 0; i < sticks_.size(); ++i) {
        // Only a stick that moved is sent. A removed controller has its stored sticks set to zero,
        // so their return to centre goes out here as well.
        if (sticks_[i] == sticksSent_[i]) continue;
        engine_.service<Gamepad>().setStick(kSticks[i], sticks_[i]);
        if (recorder_) recorder_->padStick(i == 0 ? "left" : "right", sticks_[i]);
        sticksSent_[i] = sticks_[i];
    }
}

void InputMapper::beforeFrame() {
    // Must come first, since the left stick is read back from the Gamepad service below and would
    // otherwise be a frame late.
    sendSticks();
    const Vec2 keysHeld = keyMap().heldMove();
    const Vec2 pad = engine_.service<Gamepad>().stick(Gamepad::Stick::Left);
    // Movement sources add up and are clamped: a key at 1 with the pad at 0.5 gives 1, a key at -1
    // with the same pad gives -0.5. The mouse axes are not clamped.
    const std::array<float, 4> want = {
        std::clamp(keysHeld.x + stick_.value().x + pad.x, -1.0f, 1.0f),
        std::clamp(keysHeld.y + stick_.value().y + pad.y, -1.0f, 1.0f),
        mouseMotion_.x * kMouseAxisPerPixel,
        mouseMotion_.y * kMouseAxisPerPixel,
    };
    // Motion counts for one frame. With no new events the next frame wants 0, which differs from
    // written_ and sets the axis back; otherwise the last movement would go on.
    mouseMotion_ = Vec2(0);
    for (std::size_t i = 0; i < want.size(); ++i)
        if (want[i] != written_[i]) {
            setAxis(kAxes[i], want[i]);
            written_[i] = want[i];
        }
    const Vec2 pointer = engine_.service<Input>().pointerPosition();
    // pointerWritten_ starts empty and so equals no position, which makes the first frame record
    // the pointer even if it has not moved.
    if (recorder_ && pointerWritten_ != pointer) recorder_->pointerAt(pointer);
    pointerWritten_ = pointer;
}

void InputMapper::afterFrame() {
    // The game hides the cursor while the camera turns or pans.
    const bool visible = engine_.service<Input>().cursorVisible();
    // SDL is called only when the wish changes; cursorShown_ starts true, matching a cursor that
    // is visible at the start.
    if (visible != cursorShown_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = visible;
    }
}

}  // namespace zuvy::frontend
