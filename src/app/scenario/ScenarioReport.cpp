#include "app/scenario/ScenarioReport.h"

#include <algorithm>
#include <ostream>

namespace zuvy::scenario {

namespace {

// One report line per problem: a message from the game (or a script of
// random bytes) must not break it into several or hide control codes in it.
std::string oneLine(const std::string& s) {
    // A line of random bytes can be megabytes long; nobody reads past this.
    constexpr std::size_t kMaxLength = 2000;
    std::string out;
    out.reserve(std::min(s.size(), kMaxLength) + 4);
    for (char c : s) {
        if (out.size() >= kMaxLength) {
            out += " ...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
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
