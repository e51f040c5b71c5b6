/*
 * Checks how a script line is split into words and quoted strings, and how the parser numbers the
 * lines it keeps. The tokenizer throws ScenarioError on a broken string, whereas the parser stores
 * the error in that line, so the lines around it still come through.
 */
#include <gtest/gtest.h>

#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioLexer.h"
#include "app/scenario/ScenarioParser.h"

namespace zuvy::scenario {
namespace {

// Tokens written as a string: words bare, quoted ones in <>.
std::string render(const std::vector<ScenarioToken>& tokens) {
    std::string out;
    for (const auto& t : tokens) {
        if (!out.empty()) out += ' ';
        // The brackets keep an empty quoted string visible as <>, where it would otherwise look
        // like no token.
        out += t.quoted ? "<" + t.text + ">" : t.text;
    }
    return out;
}

TEST(ScenarioLexer, SplitsWordsStringsAndComments) {
    struct Case {
        const char* line;
        const char* tokens;
    };
    // A carriage return counts as white space, and a # starts a comment even when glued to a word;
    // only quotes protect it.
    const Case cases[] = {
        {"frames 10", "frames 10"},
        {"  \tframes\t 10  \r", "frames 10"},
        {"expect text @Canvas/Label \"Level 1\"", "expect text @Canvas/Label <Level 1>"},
        {"expect log \"say \\\"hi\\\" \\\\ bye\"", "expect log <say \"hi\" \\ bye>"},
        {"expect text X \"\"", "expect text X <>"},
        {"frames 3 # run a little", "frames 3"},
        {"frames 3#glued comment", "frames 3"},
        {"expect log \"# not a comment\"", "expect log <# not a comment>"},
        {"# only a comment", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(render(ScenarioLexer::tokenize(c.line)), c.tokens) << c.line;
}

TEST(ScenarioLexer, RejectsBrokenStrings) {
    const char* bad[] = {
        "expect log \"open",        // never closed
        "expect log \"ends in \\",  // escape at the very end
        "expect log \"tab \\t\"",   // unknown escape
        "expect log \"a\"b",        // glued to the next word
        "expect log a\"b\"",        // quote inside a word
    };
    for (const char* line : bad) EXPECT_THROW(ScenarioLexer::tokenize(line), ScenarioError) << line;
}

TEST(ScenarioParser, KeepsLineNumbersAndDropsEmptyLines) {
    const auto lines = ScenarioParser::parse("# header\n\nframes 1\r\n  \nexpect log \"x\n# end");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(render(lines[0].tokens), "frames 1");
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_FALSE(lines[1].error.empty());
}

}  // namespace
}  // namespace zuvy::scenario
