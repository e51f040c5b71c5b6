/*
 * Cuts the script at each newline and gives every piece to the lexer. Dropped lines are counted
 * too, so numbers match the file, and a lexer error is kept in its line so that the following ones
 * are still parsed.
 */
#include "app/scenario/ScenarioParser.h"

#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioLexer.h"

namespace zuvy::scenario {

std::vector<ScenarioLine> ScenarioParser::parse(std::string_view text) {
    std::vector<ScenarioLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        ScenarioLine line;
        line.number = number;
        try {
            line.tokens = ScenarioLexer::tokenize(text.substr(start, end - start));
        } catch (const ScenarioError& e) {
            line.error = e.what();
        }
        if (!line.tokens.empty() || !line.error.empty()) lines.push_back(std::move(line));
        // Text ending in a newline yields one last empty piece, which is dropped above.
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace zuvy::scenario
