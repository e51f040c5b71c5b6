/*
 * Turns the tokens of one scenario line into typed values, or throws a ScenarioError. The typed
 * readers fetch their token through at, which refuses a missing index, then convert it and hand a
 * mismatch to fail, which adds the usage text. Quoting decides the kind: a quoted token is a
 * string and is not read as a number or keyword. The tokens are only viewed through a span, so the
 * caller must keep them alive.
 */
#include "app/scenario/CommandArgs.h"
#include "platform/core/CharConv.h"

#include <charconv>
#include <cmath>

#include "app/scenario/ScenarioError.h"

namespace zuvy::scenario {

namespace {

// The whole token must be the number: 12 is read, while 12a, 1.5, +5 and anything outside the
// range of int give nullopt.
std::optional<int> asInt(const std::string& s) {
    int v = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::optional<float> asFloat(const std::string& s) {
    float v = 0;
    const char* begin = s.data();
    const char* end = begin + s.size();
    // from_chars takes no leading '+'; a scenario may write one.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = fromChars(begin, end, v, std::chars_format::fixed | std::chars_format::scientific);
    // Besides leftovers such as the x in 1.5x, this turns away infinity and NaN, so callers get
    // finite numbers only.
    if (begin == end || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string shown(const ScenarioToken& t) { return t.quoted ? "\"" + t.text + "\"" : "'" + t.text + "'"; }

}  // namespace

Value parseLiteral(const ScenarioToken& token, bool& ok) {
    ok = true;
    if (token.quoted) return Value(token.text);
    if (token.text == "true") return Value(true);
    if (token.text == "false") return Value(false);
    if (token.text == "none") return Value();
    // Trying int first picks the type: 3 becomes an int, 3.0 and +3 become floats, and 3000000000,
    // too big for a 32-bit int, ends up as a float too.
    if (auto i = asInt(token.text)) return Value(*i);
    if (auto f = asFloat(token.text)) return Value(*f);
    ok = false;
    return Value();
}

// Callers dereference an optional or end without a return right after this call, so it must keep
// throwing.
void CommandArgs::fail(const std::string& why) const { throw ScenarioError(why + " (usage: " + usage_ + ")"); }

void CommandArgs::expectCount(std::size_t min, std::size_t max) const {
    if (tokens_.size() < min || tokens_.size() > max) {
        const std::string n = std::to_string(tokens_.size());
        fail(tokens_.size() < min ? "too few arguments (" + n + ")" : "too many arguments (" + n + ")");
    }
}

const ScenarioToken& CommandArgs::at(std::size_t i) const {
    if (i >= tokens_.size()) fail("argument " + std::to_string(i + 1) + " is missing");
    return tokens_[i];
}

// A missing token gives false rather than an error, so an optional keyword can be probed without a
// count check.
bool CommandArgs::isWord(std::size_t i, const char* word) const {
    return i < tokens_.size() && !tokens_[i].quoted && tokens_[i].text == word;
}

std::string CommandArgs::name(std::size_t i) const {
    const ScenarioToken& t = at(i);
    if (t.text.empty()) fail("argument " + std::to_string(i + 1) + " is an empty name");
    return t.text;
}

std::string CommandArgs::text(std::size_t i) const {
    const ScenarioToken& t = at(i);
    if (!t.quoted) fail("argument " + std::to_string(i + 1) + " must be a quoted string, got " + shown(t));
    return t.text;
}

TargetPath CommandArgs::target(std::size_t i) const { return TargetPath::parse(name(i)); }

int CommandArgs::integer(std::size_t i) const {
    const ScenarioToken& t = at(i);
    auto v = t.quoted ? std::nullopt : asInt(t.text);
    if (!v) fail("argument " + std::to_string(i + 1) + " must be a whole number, got " + shown(t));
    return *v;
}

float CommandArgs::number(std::size_t i) const {
    const ScenarioToken& t = at(i);
    std::optional<float> v;
    if (!t.quoted) {
        if (auto n = asInt(t.text)) v = static_cast<float>(*n);
        else v = asFloat(t.text);
    }
    if (!v) fail("argument " + std::to_string(i + 1) + " must be a number, got " + shown(t));
    return *v;
}

bool CommandArgs::boolean(std::size_t i) const {
    const ScenarioToken& t = at(i);
    if (!t.quoted && t.text == "true") return true;
    if (!t.quoted && t.text == "false") return false;
    fail("argument " + std::to_string(i + 1) + " must be true or false, got " + shown(t));
}

Value CommandArgs::value(std::size_t i) const {
    const ScenarioToken& t = at(i);
    bool ok = false;
    Value v = parseLiteral(t, ok);
    if (!ok)
        fail("argument " + std::to_string(i + 1) +
             " must be a value (a number, true/false, none or a quoted string), got " + shown(t));
    return v;
}

}  // namespace zuvy::scenario
