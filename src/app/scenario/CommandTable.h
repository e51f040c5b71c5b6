#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "app/scenario/ScenarioToken.h"

namespace zuvy::scenario {

class CommandArgs;
class ScenarioSession;

using CommandHandler = void (*)(ScenarioSession& session, const CommandArgs& args);

struct CommandSpec {
    std::string name;   // "frames", or two words: "expect text", "ads earn"
    std::string usage;  // as the error messages show it
    CommandHandler run = nullptr;
};

// The commands of the language by name. A two-word name wins over a
// one-word one, so "input clear" and "input AXIS VALUE" can live side by side.
class CommandTable {
public:
    void add(std::string name, std::string usage, CommandHandler run);

    struct Match {
        const CommandSpec* spec = nullptr;
        std::size_t words = 0;  // how many tokens the name took
    };
    // Throws ScenarioError for an unknown command.
    Match match(std::span<const ScenarioToken> tokens) const;

    // Every command of the language.
    static const CommandTable& standard();

private:
    std::map<std::string, CommandSpec, std::less<>> commands_;
};

// Each group of commands adds itself to the table.
void addSetupCommands(CommandTable& table);
void addActingCommands(CommandTable& table);
void addContactCommands(CommandTable& table);
void addUiCommands(CommandTable& table);
void addInputCommands(CommandTable& table);
void addAdCommands(CommandTable& table);
void addObjectChecks(CommandTable& table);
void addServiceChecks(CommandTable& table);
void addProfileCommands(CommandTable& table);
void addComfortCommands(CommandTable& table);
void addLanguageCommands(CommandTable& table);
void addScriptCommands(CommandTable& table);

}  // namespace zuvy::scenario
