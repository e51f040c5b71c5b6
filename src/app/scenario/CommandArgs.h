#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "app/scenario/ScenarioToken.h"
#include "app/scenario/TargetPath.h"
#include "platform/reflect/Value.h"

namespace zuvy::scenario {

// The arguments of one command line, read as the kinds the language knows.
// Every accessor throws ScenarioError naming the argument and the usage.
class CommandArgs {
public:
    CommandArgs(std::string usage, std::span<const ScenarioToken> tokens) : usage_(std::move(usage)), tokens_(tokens) {}

    std::size_t size() const { return tokens_.size(); }
    void expectCount(std::size_t count) const { expectCount(count, count); }
    void expectCount(std::size_t min, std::size_t max) const;
    const ScenarioToken& at(std::size_t i) const;
    // An unquoted word equal to `word` (a keyword such as "absent" or "fired").
    bool isWord(std::size_t i, const char* word) const;

    // A name: a word, or a quoted string for names with blanks.
    std::string name(std::size_t i) const;
    // A quoted string.
    std::string text(std::size_t i) const;
    TargetPath target(std::size_t i) const;
    int integer(std::size_t i) const;
    float number(std::size_t i) const;
    bool boolean(std::size_t i) const;
    // int, float, true/false, a quoted string, or none.
    Value value(std::size_t i) const;

    [[noreturn]] void fail(const std::string& why) const;

private:
    std::string usage_;
    std::span<const ScenarioToken> tokens_;
};

// Reads a literal as CommandArgs::value does; `ok` is false when the token
// is none of the kinds a value can be.
Value parseLiteral(const ScenarioToken& token, bool& ok);

}  // namespace zuvy::scenario
