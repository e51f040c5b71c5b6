/*
 * Maps command names to handlers and picks the handler for a tokenised line. The command groups
 * fill one shared table through add on the first call of standard; match looks up the first two
 * words joined by a blank, then the first word alone. The spec pointer it returns points into the
 * table, so it is valid only while that entry lives.
 */
#include "app/scenario/CommandTable.h"

#include "app/scenario/ScenarioError.h"

namespace zuvy::scenario {

// The name is copied into the spec before it is moved into the key. Adding a name again replaces
// the earlier entry.
void CommandTable::add(std::string name, std::string usage, CommandHandler run) {
    CommandSpec spec{name, std::move(usage), run};
    commands_[std::move(name)] = std::move(spec);
}

CommandTable::Match CommandTable::match(std::span<const ScenarioToken> tokens) const {
    if (tokens.empty()) throw ScenarioError("empty command");
    const ScenarioToken& first = tokens[0];
    if (first.quoted) throw ScenarioError("a line must start with a command, not a string");
    // For example, input clear finds its own entry and takes 2 tokens, while input Horizontal 1
    // finds no such pair and falls back to input with 1.
    if (tokens.size() > 1 && !tokens[1].quoted) {
        const std::string two = first.text + " " + tokens[1].text;
        if (auto it = commands_.find(two); it != commands_.end()) return {&it->second, 2};
    }
    if (auto it = commands_.find(first.text); it != commands_.end()) return {&it->second, 1};
    // Words that only start two-word commands get a message of their own.
    struct Family {
        const char* word;
        const char* part;
        const char* examples;
    };
    static const Family families[] = {
        {"expect", "check", "expect value, expect text, ..."},
        {"ads", "lever", "loaded, load-failed, earn, close, show-failed, auto"},
    };
    for (const Family& f : families) {
        if (first.text != f.word) continue;
        if (tokens.size() < 2) throw ScenarioError("'" + first.text + "' needs a " + f.part + " (" + f.examples + ")");
        throw ScenarioError("unknown " + std::string(f.part) + " '" + first.text + " " + tokens[1].text + "'");
    }
    throw ScenarioError("unknown command '" + first.text + "'");
}

const CommandTable& CommandTable::standard() {
    static const CommandTable table = [] {
        CommandTable t;
        addSetupCommands(t);
        addActingCommands(t);
        addContactCommands(t);
        addUiCommands(t);
        addInputCommands(t);
        addAdCommands(t);
        addObjectChecks(t);
        addServiceChecks(t);
        addProfileCommands(t);
        addComfortCommands(t);
        addLanguageCommands(t);
        addScriptCommands(t);
        return t;
    }();
    return table;
}

}  // namespace zuvy::scenario
