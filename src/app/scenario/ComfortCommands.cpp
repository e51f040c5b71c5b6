// Keys, a controller's buttons and the UI's focus as a player on a keyboard
// or a pad drives them, and checks on the player's settings as the services
// carry them out: volumes, the silence out of focus, text size, captions,
// the window.
#include <cmath>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/audio/Captions.h"
#include "platform/audio/SoundService.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/KeyMap.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiPreferences.h"

namespace zuvy::scenario {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
const char* word(bool b) { return b ? "true" : "false"; }

// The move keys held and the controller's left stick go into the axes as
// the window sums them in.
void carryOut(ScenarioSession& s, Command command) {
    Engine& engine = s.engine();
    // Keys and stick add up, so the sum is cut to the axis range: a key worth 1 with the stick at
    // 0.5 would give 1.5 and becomes 1.
    const Vec2 move =
        glm::clamp(engine.service<KeyMap>().heldMove() + engine.service<Gamepad>().stick(Gamepad::Stick::Left),
                   Vec2(-1), Vec2(1));
    Input& input = engine.service<Input>();
    // Both axes are written on every call, even with no command, so that letting go of a key or
    // centring the stick also takes its share out of the axes.
    input.setAxis("Horizontal", move.x);
    input.setAxis("Vertical", move.y);
    if (command != Command::None) engine.service<UiFocus>().perform(command);
}

// `key NAME` presses and lets go; `key NAME down|up` does one of them.
void key(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1, 2);
    const auto code = keyByName(args.name(0));
    // The code is dereferenced below without another test, so fail() must not return.
    if (!code) args.fail("no key named '" + args.name(0) + "' (A..Z, 0..9, Space, Return, Escape, Tab, Left, F1, ...)");
    // With the name alone both flags are true, which makes a tap. With a second word only one can
    // be true, and neither is when the word is something else.
    const bool down = args.size() == 1 || args.isWord(1, "down");
    const bool up = args.size() == 1 || args.isWord(1, "up");
    if (!down && !up) args.fail("say down or up");
    KeyMap& keys = s.engine().service<KeyMap>();
    Command command = Command::None;
    // Only the press yields a command; the release just ends the hold. The axes are worked out
    // after both, so a tapped move key no longer counts as held by then, and steering needs a
    // separate down and up.
    if (down) command = keys.keyDown(*code);
    if (up) keys.keyUp(*code);
    carryOut(s, command);
}

// Buttons take two routes. RightStick and RightShoulder are states held in the Gamepad, set
// directly with no command to perform. The others go through the KeyMap, which answers a press
// with a command for carryOut, as it does for keys.
void pad(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1, 2);
    static const std::pair<const char*, PadButton> kButtons[] = {
        {"A", PadButton::A},           {"B", PadButton::B},
        {"X", PadButton::X},           {"Y", PadButton::Y},
        {"Start", PadButton::Start},   {"Back", PadButton::Back},
        {"Up", PadButton::DpadUp},     {"Down", PadButton::DpadDown},
        {"Left", PadButton::DpadLeft}, {"Right", PadButton::DpadRight},
    };
    const std::string name = args.name(0);
    const bool down = args.size() == 1 || args.isWord(1, "down");
    const bool up = args.size() == 1 || args.isWord(1, "up");
    if (name == "RightStick" || name == "RightShoulder") {
        if (!down && !up) args.fail("say down or up");
        // A click is a press and a release before the next frame.
        Gamepad& gamepad = s.engine().service<Gamepad>();
        // Shared by press and release, so that both reach the same control whichever of the two
        // names was given.
        const auto hold = [&](bool held) {
            if (name == "RightStick") {
                gamepad.setStickPressed(Gamepad::Stick::Right, held);
            } else {
                gamepad.setPanHeld(held);
            }
        };
        if (down) hold(true);
        if (up) hold(false);
        return;
    }
    const auto* found =
        std::find_if(std::begin(kButtons), std::end(kButtons), [&](const auto& b) { return name == b.first; });
    // An unknown name must stop here, since found is dereferenced below and would point past the
    // table.
    if (found == std::end(kButtons))
        args.fail("no pad button '" + name +
                  "' (A, B, X, Y, Start, Back, Up, Down, Left, Right, RightStick, RightShoulder)");
    // Tested before the KeyMap is touched, so a misspelt second word presses nothing.
    if (!down && !up) args.fail("say down or up");
    KeyMap& keys = s.engine().service<KeyMap>();
    Command command = Command::None;
    if (down) command = keys.padButton(found->second, true);
    if (up) keys.padButton(found->second, false);
    carryOut(s, command);
}

// `pad stick left|right X Y`: the stick held there, each way -1..1, y up.
void padStick(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(3);
    if (!args.isWord(0, "left") && !args.isWord(0, "right")) args.fail("say left or right");
    const Vec2 raw(args.number(1), args.number(2));
    // Each axis is checked by itself, so a corner such as 1 1 is accepted although it lies about
    // 1.41 from the centre.
    if (std::abs(raw.x) > 1 || std::abs(raw.y) > 1) args.fail("a stick reaches -1 to 1 each way");
    s.engine().service<Gamepad>().setStick(args.isWord(0, "left") ? Gamepad::Stick::Left : Gamepad::Stick::Right, raw);
    // A stick moves the axes but performs no command, so the focus stays put. carryOut reads the
    // left stick only; after a change to the right one it writes the axes from the left stick and
    // keys as they are.
    carryOut(s, Command::None);
}

// Accepts null because the focus may be on nothing, and the failure message still has to say so.
std::string describe(const SceneObject* object) {
    if (!object) return "nothing";
    std::string text = "'";
    return text.append(object->path()).append("'");
}

void expectFocus(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const SceneObject* got = s.engine().service<UiFocus>().focused();
    // Handled before the target is resolved, because no object stands for the absence of focus.
    // The word none is therefore never looked up as a target here.
    if (args.isWord(0, "none")) {
        s.check(got == nullptr, "no focus", describe(got));
        return;
    }
    const TargetResolver resolver = s.resolver();
    const SceneObject& want = resolver.objectOf(resolver.resolve(args.target(0)));
    // Compares the objects themselves, not their paths; the paths only serve the message.
    s.check(got == &want, "focus on " + describe(&want), describe(got));
}

void expectFocusRing(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const bool want = args.boolean(0);
    const bool got = s.engine().service<UiFocus>().ringShown();
    s.check(got == want, std::string("focus ring shown ") + word(want), word(got));
}

void expectKey(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const auto command = KeyMap::commandByName(args.name(0));
    // The order matters: isRemappable may look at the command only once the name is known to be
    // one.
    if (!command || !KeyMap::isRemappable(*command))
        args.fail("no remappable command '" + args.name(0) +
                  "' (MoveUp, MoveDown, MoveLeft, MoveRight, Throw, Pause, Confirm)");
    const std::string want = args.text(1);
    // The comparison is on the text keyName gives, not on key codes, so the script must spell the
    // key exactly that way.
    const std::string got = keyName(s.engine().service<KeyMap>().key(*command));
    s.check(got == want, args.name(0) + " on " + quoted(want), quoted(got));
}

void expectVolume(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const SoundService& sound = s.engine().service<SoundService>();
    // The starting value is never checked: a word other than music or effects ends in fail().
    float got = 0;
    if (args.isWord(0, "music")) {
        got = sound.musicVolume();
    } else if (args.isWord(0, "effects")) {
        got = sound.effectsVolume();
    } else {
        args.fail("say music or effects");
    }
    const float want = args.number(1);
    // The tolerance absorbs float rounding on the way through the settings: for a wanted 0.7,
    // 0.70005 passes and 0.7002 does not.
    s.check(std::abs(got - want) <= 1e-4f, args.name(0) + " volume " + Value(want).describe(), Value(got).describe());
}

void expectSilenced(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const bool want = args.boolean(0);
    // Silence is asked for separately from the volumes, so a volume of 0 is not what this check
    // looks at.
    const bool got = s.engine().service<SoundService>().silenced();
    s.check(got == want, std::string("sound silenced ") + word(want), word(got));
}

void expectTextScale(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const float want = args.number(0);
    const float got = s.engine().service<UiPreferences>().textScale();
    s.check(std::abs(got - want) <= 1e-4f, "text scale " + Value(want).describe(), Value(got).describe());
}

// Lists the captions for failure messages, quoted and parted by commas, as in "one", "two". An
// empty list gets words of its own, so the message does not end in a blank.
std::string shownCaptions(const Captions& captions) {
    std::string all;
    for (const auto& line : captions.lines()) all += (all.empty() ? "" : ", ") + quoted(line.text);
    return all.empty() ? "no caption" : all;
}

// `expect caption "TEXT"`: shown now; `expect captions N`: that many shown.
void expectCaption(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::string want = args.text(0);
    const Captions& captions = s.engine().service<Captions>();
    // One line with exactly this text is enough; other captions may be shown beside it, and part
    // of a line does not match.
    const bool got = std::any_of(captions.lines().begin(), captions.lines().end(),
                                 [&](const Captions::Line& l) { return l.text == want; });
    s.check(got, "caption " + quoted(want), shownCaptions(captions));
}

void expectCaptions(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const int want = args.integer(0);
    const Captions& captions = s.engine().service<Captions>();
    // Made signed to compare with the script's number without a signed and unsigned mix. On
    // failure the message lists the texts rather than the count, which tells more about what went
    // wrong.
    const auto got = static_cast<long>(captions.lines().size());
    s.check(got == want, std::to_string(want) + " caption(s)", shownCaptions(captions));
}

void expectWindow(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(3);
    const Screen::WindowMode& got = s.engine().service<Screen>().windowMode();
    // The script gives width, height, full screen, but the struct takes full screen first, hence
    // the order of the indexes.
    const Screen::WindowMode want{args.boolean(2), Vec2(args.number(0), args.number(1))};
    const auto text = [](const Screen::WindowMode& m) {
        // Sizes are cut to whole numbers for the message only; the check compares the modes as
        // they are.
        std::string t = std::to_string(static_cast<int>(m.size.x));
        t.append("x").append(std::to_string(static_cast<int>(m.size.y)));
        return t.append(m.fullscreen ? " full screen" : " in a window");
    };
    s.check(got == want, "window " + text(want), text(got));
}

// These words must stay the ones expectFrameRate accepts, as it compares by them. A new pacing
// needs a case here and a word there.
const char* pacingName(Screen::Pacing pacing) {
    switch (pacing) {
        case Screen::Pacing::Display: return "display";
        case Screen::Pacing::BatterySaver: return "saver";
        case Screen::Pacing::Unlimited: return "unlimited";
    }
    return "?";
}

void expectFrameRate(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::string want = args.name(0);
    // A misspelt word is reported as a mistake in the script, not as a frame rate that failed the
    // check.
    if (want != "display" && want != "saver" && want != "unlimited")
        args.fail("the frame rate is display, saver or unlimited");
    const std::string got = pacingName(s.engine().service<Screen>().pacing());
    s.check(got == want, "frame rate " + want, got);
}

void expectRenderScale(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::string want = args.name(0);
    if (want != "auto" && want != "100" && want != "75" && want != "50")
        args.fail("the render scale is auto, 100, 75 or 50");
    const float scale = s.engine().service<Screen>().renderScale();
    // A scale of 0 or less reads as auto. Otherwise it becomes a whole percent, rounded because a
    // product just under 75 would be cut to 74 by a plain cast. A scale of 0.85 gives 85, which no
    // accepted word matches, so the check fails and shows it.
    const std::string got = scale <= 0 ? "auto" : std::to_string(static_cast<int>(std::lround(scale * 100)));
    s.check(got == want, "render scale " + want, got);
}

}  // namespace

// Each entry gives the command's name, its usage text and its handler. Handlers count only the
// words after the name: pad stick left 0 1 has three arguments, as padStick expects. When a
// handler's expectCount or accepted words change, its usage text here must change too.
void addComfortCommands(CommandTable& t) {
    t.add("key", "key NAME [down|up]", key);
    t.add("pad", "pad BUTTON [down|up]", pad);
    t.add("pad stick", "pad stick left|right X Y", padStick);
    t.add("expect focus", "expect focus TARGET | expect focus none", expectFocus);
    t.add("expect focus-ring", "expect focus-ring BOOL", expectFocusRing);
    t.add("expect key", "expect key COMMAND \"KEY\"", expectKey);
    t.add("expect volume", "expect volume music|effects FLOAT", expectVolume);
    t.add("expect silenced", "expect silenced BOOL", expectSilenced);
    t.add("expect text-scale", "expect text-scale FLOAT", expectTextScale);
    t.add("expect caption", "expect caption \"TEXT\"", expectCaption);
    t.add("expect captions", "expect captions N", expectCaptions);
    t.add("expect window", "expect window WIDTH HEIGHT FULLSCREEN", expectWindow);
    t.add("expect frame-rate", "expect frame-rate display|saver|unlimited", expectFrameRate);
    t.add("expect render-scale", "expect render-scale auto|100|75|50", expectRenderScale);
}

}  // namespace zuvy::scenario
