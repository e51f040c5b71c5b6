// Buttons, labels and images: `press` and the checks on what the UI shows.
#include <cmath>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "app/scenario/TextPattern.h"
#include "platform/core/Joined.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace zuvy::scenario {

namespace {

// Writes a flag as the word a script line would use, so expected and actual values read alike in a
// failure.
const char* word(bool b) { return b ? "true" : "false"; }
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Resolves argument i as a target, then narrows it to its component of type T. The result refers
// to the live component, so each command uses it at once and doesn't keep it.
template <class T>
T& componentArg(ScenarioSession& s, const CommandArgs& args, std::size_t i) {
    const TargetResolver resolver = s.resolver();
    return resolver.componentOf<T>(resolver.resolve(args.target(i)));
}

void press(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    Button& button = componentArg<Button>(s, args, 0);
    // A refused press becomes an error with its reason, so a script can't carry on as if the click
    // had landed.
    const PressResult result = UiEvents::press(button);
    if (!result) throw ScenarioError("cannot press: " + result.reason);
}

void expectText(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const std::string want = args.text(1);
    const std::string& got = componentArg<Text>(s, args, 0).text;
    // The comparison is exact, so a difference in case or spacing fails.
    s.check(got == want, joined({"'", args.name(0), "' to read ", quoted(want)}), quoted(got));
}

void expectTextMatches(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const std::string pattern = args.text(1);
    // Built before the target is resolved, so a bad pattern is reported even when the label is
    // missing too.
    const TextPattern re(pattern);
    const std::string& got = componentArg<Text>(s, args, 0).text;
    // The whole label must match: for "Score 10" the pattern "Score" fails and "Score [0-9]+"
    // passes.
    const bool matched = re.matchesWhole(got);
    s.check(matched, joined({"'", args.name(0), "' to match ", quoted(pattern)}), quoted(got));
}

void expectInteractable(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const bool want = args.boolean(1);
    const bool got = componentArg<Button>(s, args, 0).interactable;
    s.check(got == want, joined({"'", args.name(0), "' interactable ", word(want)}), word(got));
}

void expectFill(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2, 3);
    const float want = args.number(1);
    const float tolerance = args.size() > 2 ? args.number(2) : 1e-4f;
    // No difference could be within a negative tolerance, so even equal values would fail.
    if (tolerance < 0) args.fail("the tolerance must not be negative");
    const float got = componentArg<Image>(s, args, 0).fillAmount();
    // With 0.5 wanted and a tolerance of 0.01, a fill of 0.508 passes and 0.52 fails. A NaN fill
    // fails, because the comparison is then false.
    s.check(std::abs(got - want) <= tolerance,
            joined({"'", args.name(0), "' filled ", Value(want).describe(),
                    args.size() > 2 ? joined({" within ", Value(tolerance).describe()}) : ""}),
            Value(got).describe());
}

}  // namespace

// Argument indexes in the handlers count from after the command's name, so TARGET is argument 0
// for one-word and two-word commands alike.
void addUiCommands(CommandTable& t) {
    t.add("press", "press TARGET", press);
    t.add("expect text", "expect text TARGET \"S\"", expectText);
    t.add("expect text-matches", "expect text-matches TARGET \"REGEX\"", expectTextMatches);
    t.add("expect interactable", "expect interactable TARGET BOOL", expectInteractable);
    t.add("expect fill", "expect fill TARGET FLOAT [TOL]", expectFill);
}

}  // namespace zuvy::scenario
