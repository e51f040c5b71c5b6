// The player's language: the system's as a program start finds it, the one
// in use, and a label as the player reads it (the model keeps its English).
#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/audio/Captions.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/notifications/Notifications.h"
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

// `expect translated`: every text shown now (the live labels, the captions,
// the delivered reminders) has its translation in every language. Texts
// the code puts together are checked as the player would see them.
void expectTranslated(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(0);
    Engine& engine = s.engine();
    const Language& language = engine.service<Language>();
    std::string faults;
    const auto check = [&](const std::string& text, const std::string& where) {
        const auto codes = language.lacking(text);
        if (codes.empty()) return;
        std::string list;
        for (const auto& c : codes) list += (list.empty() ? "" : ", ") + c;
        faults += (faults.empty() ? "" : "; ") + quoted(text) + " (" + where + ") in " + list;
    };
    for (Scene* scene : engine.scenes().loadedScenes())
        for (const auto& root : scene->roots())
            for (Text* label : root->getComponentsInChildren<Text>())
                if (label->isLive() && !label->text.empty()) check(label->text, label->gameObject().path());
    for (const auto& line : engine.service<Captions>().lines()) check(line.text, "a caption");
    for (const Notification& n : engine.service<Notifications>().delivered()) {
        check(n.title, "a reminder's title");
        check(n.text, "a reminder");
    }
    s.check(faults.empty(), "every text shown translated (assets/lang/texts.pot and every .po)",
            faults.empty() ? "all" : "none for " + faults);
}

}  // namespace

void addLanguageCommands(CommandTable& t) {
    t.add("system-language", "system-language \"LOCALE\"", systemLanguage);
    t.add("expect language", "expect language \"CODE\"", expectLanguage);
    t.add("expect shown-text", "expect shown-text TARGET \"S\"", expectShownText);
    t.add("expect translated", "expect translated", expectTranslated);
}

}  // namespace zuvy::scenario
