/*
 * Splits the text of a target into a head and a list of steps, by syntax alone; whether the names
 * exist is settled later by TargetResolver. The head is read up to the first delimiter, then each
 * pass of a loop takes one delimiter and what belongs to it. Malformed text ends in a
 * ScenarioError that quotes the whole target.
 */
#include "app/scenario/TargetPath.h"

#include <charconv>

#include "app/scenario/ScenarioError.h"

namespace zuvy::scenario {

namespace {

bool isDelimiter(char c) { return c == '.' || c == '/' || c == '['; }

// Indexes above this are surely typos; they must not overflow an int.
constexpr int kMaxIndex = 100000000;

int parseIndex(std::string_view digits, std::string_view whole) {
    int value = -1;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // The sign is tested separately because "-0" parses to 0 and would pass the range test. The
    // empty test comes first, as front() needs a character.
    if (digits.empty() || ec != std::errc() || ptr != end || value < 0 || value > kMaxIndex || digits.front() == '+' ||
        digits.front() == '-')
        throw ScenarioError("bad index '" + std::string(digits) + "' in target '" + std::string(whole) + "'");
    return value;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

TargetPath TargetPath::parse(std::string_view text) {
    TargetPath path;
    path.text = std::string(text);
    const std::string whole(text);
    auto fail = [&](const std::string& why) { return ScenarioError(why + " in target '" + whole + "'"); };
    std::size_t i = 0;
    // A rooted head keeps its slashes: "@Root/Door.open" has the head "Root/Door" and one member
    // step. A plain head stops at a slash, so "Door/2" has the head "Door" and a child step.
    if (!text.empty() && text[0] == '@') {
        path.rooted = true;
        i = 1;
        while (i < text.size() && text[i] != '.' && text[i] != '[') ++i;
        path.head = std::string(text.substr(1, i - 1));
        if (path.head.empty() || path.head.front() == '/' || path.head.back() == '/' ||
            path.head.find("//") != std::string::npos)
            throw fail("an empty object name");
    } else {
        while (i < text.size() && !isDelimiter(text[i])) ++i;
        path.head = std::string(text.substr(0, i));
        if (path.head.empty()) throw fail("no class name");
    }
    while (i < text.size()) {
        const char c = text[i++];
        TargetStep step;
        if (c == '[') {
            const std::size_t close = text.find(']', i);
            if (close == std::string_view::npos) throw fail("'[' without ']'");
            step.kind = TargetStep::Kind::Index;
            step.index = parseIndex(text.substr(i, close - i), text);
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < text.size() && !isDelimiter(text[i])) ++i;
            const std::string_view name = text.substr(start, i - start);
            if (name.empty()) throw fail(std::string("an empty name after '") + c + "'");
            if (name.find(']') != std::string_view::npos) throw fail("']' without '['");
            if (c == '.') {
                step.kind = TargetStep::Kind::Member;
                step.name = std::string(name);
            } else if (allDigits(name)) {
                // Only a name made wholly of digits picks a child by position: "/2" is an index,
                // "/2a" a name. Digits inside a rooted head stay part of the name.
                step.kind = TargetStep::Kind::ChildIndex;
                step.index = parseIndex(name, text);
            } else {
                step.kind = TargetStep::Kind::ChildName;
                step.name = std::string(name);
            }
        }
        path.steps.push_back(std::move(step));
    }
    if (path.head.find(']') != std::string::npos) throw fail("']' without '['");
    return path;
}

TargetPath TargetPath::withoutLastStep() const {
    TargetPath shorter = *this;
    // Without steps the text must stay whole, or "@Root/Door" would lose "Door" at its slash. With
    // steps both are shortened together: "Door.items[2]" becomes "Door.items".
    if (!shorter.steps.empty()) {
        shorter.steps.pop_back();
        const std::size_t cut = text.find_last_of(".[/");
        if (cut != std::string::npos) shorter.text = text.substr(0, cut);
    }
    return shorter;
}

}  // namespace zuvy::scenario
