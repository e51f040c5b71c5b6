// `input` and `pointer`: the controls held as a player would hold them.
#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace zuvy::scenario {

namespace {

Input& input(ScenarioSession& s) { return s.engine().service<Input>(); }

void holdAxis(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const std::string axis = args.name(0);
    if (!input(s).setAxis(axis, args.number(1)))
        throw ScenarioError("unknown input axis '" + axis + "' (Horizontal, Vertical, Mouse X, Mouse Y)");
}

void clearInput(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(0);
    input(s).releaseAll();
}

void pointerButton(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const int button = args.integer(0);
    if (!args.isWord(1, "down") && !args.isWord(1, "up")) args.fail("say down or up");
    if (!input(s).setPointerButton(button, args.isWord(1, "down")))
        args.fail("pointer buttons are 0, 1 and 2, got " + std::to_string(button));
}

void pointerAt(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    input(s).setPointerPosition(Vec2(args.number(0), args.number(1)));
}

}  // namespace

void addInputCommands(CommandTable& t) {
    t.add("input", "input AXIS VALUE | input clear", holdAxis);
    t.add("input clear", "input clear", clearInput);
    t.add("pointer", "pointer BUTTON down | pointer BUTTON up | pointer at X Y", pointerButton);
    t.add("pointer at", "pointer at X Y", pointerAt);
}

}  // namespace zuvy::scenario
