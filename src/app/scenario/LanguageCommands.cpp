// The player's language: the system's as a program start finds it, the one
// in use, and a label as the player reads it (the model keeps its English).
#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/engine/Engine.h"
#include "platform/text/Language.h"
#include "platform/ui/Text.h"

namespace zuvy::scenario {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// `system-language "de_DE.UTF-8"`: the desktop's locale as LANG gives it,
// read at the next program start (`restart`), as a real start would.
void systemLanguage(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::string locale = args.text(0);
    s.engine().service<Language>().setSystem(Language::systemCode(nullptr, nullptr, locale.c_str()));
}

void expectLanguage(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::string want = args.text(0);
    const std::string& got = s.engine().service<Language>().current();
    s.check(got == want, "language " + quoted(want), quoted(got));
}

void expectShownText(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const std::string want = args.text(1);
    const TargetResolver resolver = s.resolver();
    const Text& label = resolver.componentOf<Text>(resolver.resolve(args.target(0)));
    const std::string got = s.engine().service<Language>().text(label.text);
    s.check(got == want, "'" + args.name(0) + "' to read " + quoted(want) + " on screen",
            quoted(got) + " (the label holds " + quoted(label.text) + ")");
}

}  // namespace

void addLanguageCommands(CommandTable& t) {
    t.add("system-language", "system-language \"LOCALE\"", systemLanguage);
    t.add("expect language", "expect language \"CODE\"", expectLanguage);
    t.add("expect shown-text", "expect shown-text TARGET \"S\"", expectShownText);
}

}  // namespace zuvy::scenario
