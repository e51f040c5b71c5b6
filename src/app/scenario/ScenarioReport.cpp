#include "app/scenario/ScenarioReport.h"

#include <algorithm>
#include <ostream>

#include "platform/scene/SceneError.h"

namespace zuvy::scenario {

namespace {

// One report line per problem: a message from the game (or a script of
// random bytes) must not break it into several, hide control codes in it or
// carry bytes that are no text.
std::string oneLine(const std::string& s) {
    // A line of random bytes can be megabytes long; nobody reads past this.
    constexpr std::size_t kMaxLength = 2000;
    std::string out;
    out.reserve(std::min(s.size(), kMaxLength) + 4);
    bool cut = false;
    for (char c : s) {
        if (out.size() >= kMaxLength) {
            cut = true;
            break;
        }
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out = printable(out);
    if (cut) out += " ...";
    return out;
}

}  // namespace

void ScenarioReport::fail(const std::string& where, const std::string& expected, const std::string& got,
                          const std::string& trail) {
    ++failed_;
    out_ << oneLine(where + ": expected " + expected + ", got " + got + trail) << '\n';
}

void ScenarioReport::error(const std::string& where, const std::string& message, const std::string& trail) {
    ++failed_;
    ++errors_;
    out_ << oneLine(where + ": error: " + message + trail) << '\n';
}

void ScenarioReport::note(const std::string& where, const std::string& text) {
    out_ << oneLine(where + ": " + text) << '\n';
}

void ScenarioReport::printSummary() { out_ << passed_ << " passed, " << failed_ << " failed" << std::endl; }

}  // namespace zuvy::scenario
