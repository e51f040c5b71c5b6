/*
 * Cuts a line into tokens in a single pass, with one index that only moves forward. The outer loop
 * skips blanks, stops at a comment and passes each token to the quoted or the bare branch. A throw
 * from either loses the tokens gathered so far, so the caller gets the whole line or none of it.
 */
#include "app/scenario/ScenarioLexer.h"

#include "app/scenario/ScenarioError.h"

namespace zuvy::scenario {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Control bytes would garble the error message that quotes them.
std::string printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) return std::string(1, c);
    static const char* hex = "0123456789abcdef";
    return std::string("\\x") + hex[u >> 4] + hex[u & 15];
}

}  // namespace

std::vector<ScenarioToken> ScenarioLexer::tokenize(std::string_view line) {
    std::vector<ScenarioToken> tokens;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (c == '#') break;
        ScenarioToken token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char s = line[i++];
                if (s == '"') {
                    closed = true;
                    break;
                }
                if (s == '\\') {
                    // A backslash at the very end leaves `closed` false and so ends in the
                    // unclosed-string error.
                    if (i >= n) break;
                    const char e = line[i++];
                    if (e != '"' && e != '\\')
                        throw ScenarioError("unknown escape '\\" + printable(e) + "' in a string (only \\\" and \\\\)");
                    token.text += e;
                } else {
                    token.text += s;
                }
            }
            if (!closed) throw ScenarioError("the string is not closed with '\"'");
            // `"a"b` is refused, while `"a"#b` is a string followed by a comment.
            if (i < n && !isBlank(line[i]) && line[i] != '#')
                throw ScenarioError("a blank must follow the closing '\"' of a string");
        } else {
            while (i < n && !isBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') throw ScenarioError("a '\"' inside a word; put the whole string in quotes");
                token.text += line[i++];
            }
        }
        // An empty pair of quotes also lands here, as a quoted token with empty text, so it still
        // counts as an argument.
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace zuvy::scenario
