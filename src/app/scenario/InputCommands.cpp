// `input`, `pointer` and `touch`: the controls held as a player would hold them.
#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiGraphic.h"

namespace zuvy::scenario {

namespace {

Input& input(ScenarioSession& s) { return s.engine().service<Input>(); }

void holdAxis(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const std::string axis = args.name(0);
    if (!input(s).setAxis(axis, args.number(1)))
        throw ScenarioError("unknown input axis '" + axis + "' (Horizontal, Vertical, Mouse X, Mouse Y)");
}

// Goes through three services, not Input alone, since a touch line puts its fingers down in
// TouchGestures.
void clearInput(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(0);
    s.engine().service<TouchGestures>().releaseAll();
    s.engine().service<Gamepad>().releaseAll();
    input(s).releaseAll();
}

// The state word is checked before Input is changed, so a misspelt one has no effect. A line such
// as pointer at 10 20 does not come here, because the table tries the two words pointer at first.
void pointerButton(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const int button = args.integer(0);
    if (!args.isWord(1, "down") && !args.isWord(1, "up")) args.fail("say down or up");
    if (!input(s).setPointerButton(button, args.isWord(1, "down")))
        args.fail("pointer buttons are 0, 1 and 2, got " + std::to_string(button));
    // As the window notes a mouse or a finger.
    if (args.isWord(1, "down")) s.engine().service<KeyMap>().used(MoveDevice::Stick);
}

// Sets the position only; pressing a button there takes a separate pointer line.
void pointerAt(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    input(s).setPointerPosition(Vec2(args.number(0), args.number(1)));
}

// Limits the numbers a script may give its fingers, not how many can be down at once; that limit
// is TouchGestures::kMaxFingers, met when a finger lands.
constexpr int kMaxFingerNumber = 99;

// `touch N down X Y`, `touch N move X Y`, `touch N up`: a finger on the
// world, as the window hands it to the gestures. One that would land on
// the UI is refused: in the window it would press the UI instead.
void touch(ScenarioSession& s, const CommandArgs& args) {
    // A loose range, since the second argument decides the exact count: up takes 2, down and move
    // take 4. A line with 3 passes here and fails further down.
    args.expectCount(2, 4);
    const int finger = args.integer(0);
    if (finger < 0 || finger > kMaxFingerNumber)
        args.fail("fingers are numbered 0 to " + std::to_string(kMaxFingerNumber) + ", got " + std::to_string(finger));
    TouchGestures& gestures = s.engine().service<TouchGestures>();
    if (args.isWord(1, "up")) {
        args.expectCount(2);
        if (!gestures.fingerUp(finger)) args.fail("finger " + std::to_string(finger) + " is not down");
        return;
    }
    if (!args.isWord(1, "down") && !args.isWord(1, "move")) args.fail("say down X Y, move X Y or up");
    args.expectCount(4);
    const Vec2 at(args.number(2), args.number(3));
    // Only a landing is tested against the UI, so a finger that came down on the world may be
    // dragged across it.
    if (args.isWord(1, "move")) {
        if (!gestures.fingerMoved(finger, at)) args.fail("finger " + std::to_string(finger) + " is not down");
        return;
    }
    // Asked before fingerDown, so that a refusal there can be reported as the limit on fingers.
    if (gestures.isDown(finger)) args.fail("finger " + std::to_string(finger) + " is down already");
    if (UiGraphic* hit = UiEvents::hitTest(at, s.engine().service<Screen>().size()))
        args.fail("a finger at " + Value(at.x).describe() + " " + Value(at.y).describe() + " lands on the UI ('" +
                  hit->gameObject().path() + "'): write press for a tap there");
    if (!gestures.fingerDown(finger, at))
        args.fail("at most " + std::to_string(TouchGestures::kMaxFingers) + " fingers are followed");
    s.engine().service<UiFocus>().pointerUsed();
}

}  // namespace

// The usage texts of input and pointer list their two-word forms as well, because a line with a
// misspelt second word, such as input claer, ends up in the one-word handler and shows that
// handler's usage.
void addInputCommands(CommandTable& t) {
    t.add("input", "input AXIS VALUE | input clear", holdAxis);
    t.add("input clear", "input clear", clearInput);
    t.add("pointer", "pointer BUTTON down | pointer BUTTON up | pointer at X Y", pointerButton);
    t.add("pointer at", "pointer at X Y", pointerAt);
    t.add("touch", "touch FINGER down X Y | touch FINGER move X Y | touch FINGER up", touch);
}

}  // namespace zuvy::scenario
