/*
 * Feeds small gettext catalogues, written inline as strings, through the parser and checks what
 * comes back: headers, entries, translations or the error thrown. The tests build on each other:
 * first plain lookups, then refusals, then the static pattern matcher by itself, and last
 * translate() using such patterns to rebuild a sentence around its values. No test reads a file or
 * shares a catalogue with another, so each can run alone and in any order.
 */
#include "platform/text/Catalogue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zuvy {
namespace {

// The second argument is the name that errors begin with, so the expected messages below start
// with "t.po:" and a line number.
Catalogue parse(const std::string& text) { return Catalogue::parse(text, "t.po"); }

TEST(CatalogueTest, ReadsAGettextCatalogueAsItsToolsWriteIt) {
    const Catalogue c = parse(R"(# a translator's comment
msgid ""
msgstr ""
"Language: de\n"
"X-Language-Name: Deutsch\n"

#. button
#: assets/scenes/MainGUi.yaml
msgid "Play"
msgstr "Spielen"

msgid "Town and park\n"
"levels 1-10"
msgstr "Stadt und Park\nLevel 1-10"

msgid "\"Thank you!\""
msgstr "„Danke!“"

#, fuzzy
msgid "Shop"
msgstr "Laden"

msgid "Settings"
msgstr ""
)");
    // Headers come from the msgstr of the entry whose msgid is empty, one "Name: value" on each
    // line of it.
    EXPECT_EQ(c.header("Language"), "de");
    EXPECT_EQ(c.header("X-Language-Name"), "Deutsch");
    // A header the catalogue lacks reads as an empty string, not as an error.
    EXPECT_EQ(c.header("Plural-Forms"), "");
    EXPECT_EQ(c.translate("Play"), "Spielen");
    // Quoted strings on consecutive lines join into one text, and the only line break in it is the
    // written \n.
    EXPECT_EQ(c.translate("Town and park\nlevels 1-10"), "Stadt und Park\nLevel 1-10");
    EXPECT_EQ(c.translate("\"Thank you!\""), "„Danke!“");
    // A fuzzy guess and an empty msgstr are not translations yet.
    EXPECT_EQ(c.translate("Shop"), std::nullopt);
    EXPECT_EQ(c.translate("Settings"), std::nullopt);
    EXPECT_EQ(c.translate("Back"), std::nullopt);
    // The header entry is not counted, but the two without a usable translation, "Shop" and
    // "Settings", are: they stay listed although translate() gives nothing for them.
    ASSERT_EQ(c.entries().size(), 5u);
    EXPECT_EQ(c.entries()[0].line, 9);
}

TEST(CatalogueTest, RefusesWhatIsNotACatalogueNamingTheLine) {
    struct Case {
        const char* text;
        // A part of the expected message, so a case may leave out the position or the end of the
        // wording.
        const char* says;
    };
    const Case cases[] = {
        {"msgid \"Play\"\n", "t.po:1: msgid without a msgstr"},
        {"msgid \"Play\"\nmsgstr \"Jugar\"\nmsgid \"Play\"\nmsgstr \"Juega\"\n",
         "t.po:3: \"Play\" is in the catalogue twice"},
        {"msgid \"Level %d\"\nmsgstr \"Nivel\"\n", "t.po:1: the translation of \"Level %d\" must hold the same"},
        {"msgid \"Time %d s\"\nmsgstr \"Zeit %s\"\n", "must hold the same %d and %s"},
        {"msgid \"a\\q\"\nmsgstr \"b\"\n", "t.po:1: unknown escape \\q"},
        {"msgid Play\nmsgstr \"Jugar\"\n", "t.po:1: expected a text in double quotes"},
        {"msgid \"a \"b\" c\"\nmsgstr \"x\"\n", "a double quote inside a text"},
        {"msgstr \"Jugar\"\n", "t.po:1: msgstr without its msgid"},
        {"\"stray\"\n", "t.po:1: a text outside an entry"},
        {"msgctxt \"menu\"\nmsgid \"Play\"\nmsgstr \"Jugar\"\n", "t.po:1: msgctxt is not used"},
        {"msgid \"%d apple\"\nmsgid_plural \"%d apples\"\nmsgstr[0] \"\"\n", "t.po:2: plural forms are not used"},
        {"msgid \"Play\"\nmsgstr \"Jugar\"\nmsgstr \"Juega\"\n", "t.po:3: msgstr without its msgid"},
        {"msgid \"Play\"\nmsgstr \"Jugar\"\nmsgtxt \"x\"\n", "t.po:3: unknown line"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.text);
            // Reached only when parse() returned, that is, accepted a bad text; the failure is not
            // fatal, so the remaining cases still run.
            ADD_FAILURE() << "took: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what() << "\nfor: " << c.text;
        }
    }
}

TEST(CatalogueTest, APatternFitsTextsWithTheirNumbersAndWordsInPlace) {
    struct Case {
        const char* pattern;
        const char* text;
        bool fits;
        // One value for each placeholder, in the pattern's order; compared only when the text
        // fits.
        std::vector<std::string> values;
    };
    // The pattern must cover the whole text, so "Level 3!" and "Play on" fail, and a placeholder
    // never matches nothing. The first %s takes as little as it can: "cats and dogs and birds"
    // splits at the first " and ".
    const Case cases[] = {
        {"Level %d", "Level 3", true, {"3"}},
        {"Level %d", "Level 15", true, {"15"}},
        {"Level %d", "Level ", false, {}},
        {"Level %d", "Level 3!", false, {}},
        {"Level %d", "Level x", false, {}},
        {"Time %d s", "Time 12.5 s", true, {"12.5"}},
        {"Time limit %d", "Time limit 1:00", true, {"1:00"}},
        {"Coins collected: %d", "Coins collected: -2", true, {"-2"}},
        {"Claim $%d", "Claim $10", true, {"10"}},
        {"%d seconds left", "10 seconds left", true, {"10"}},
        {"%d seconds left", "seconds left", false, {}},
        {"Keypad%d", "Keypad7", true, {"7"}},
        // A number ends where its digits do: "3." is the number and a full stop.
        {"Finish level %d.", "Finish level 3.", true, {"3"}},
        {"Press %s now", "Press Left Shift now", true, {"Left Shift"}},
        {"Press %s", "Press ", false, {}},
        {"%s and %s", "cats and dogs and birds", true, {"cats", "dogs and birds"}},
        {"100%% sure", "100% sure", true, {}},
        {"%d%% done", "40% done", true, {"40"}},
        {"Play", "Play", true, {}},
        {"Play", "Play on", false, {}},
    };
    for (const Case& c : cases) {
        const auto got = Catalogue::match(c.pattern, c.text);
        if (!c.fits) {
            EXPECT_FALSE(got) << c.pattern << " / " << c.text;
        } else {
            // Must be the ASSERT form, since the next line dereferences the result.
            ASSERT_TRUE(got) << c.pattern << " / " << c.text;
            EXPECT_EQ(*got, c.values) << c.pattern << " / " << c.text;
        }
    }
    EXPECT_TRUE(Catalogue::isPattern("Level %d"));
    EXPECT_TRUE(Catalogue::isPattern("%2$s"));
    // "%%" stands for a plain percent sign, so it does not make a text a pattern.
    EXPECT_FALSE(Catalogue::isPattern("100%% sure"));
    EXPECT_FALSE(Catalogue::isPattern("Level"));
}

TEST(CatalogueTest, TranslatesThroughPatternsInTheLanguagesOwnOrderAndNumbers) {
    const Catalogue c = parse(R"(msgid ""
msgstr ""
"X-Decimal-Separator: ,\n"

msgid "Level %d"
msgstr "Nivel %d"

msgid "Level 1"
msgstr "Primer nivel"

msgid "Time %d s"
msgstr "Tiempo %d s"

msgid "%s wins %d coins"
msgstr "%2$d monedas para %1$s"

msgid "Press %s"
msgstr "Pulsa %s"

msgid "Space"
msgstr "Espacio"

msgid "Time limit %d"
msgstr "Tiempo límite %d"
)");
    EXPECT_EQ(c.translate("Level 3"), "Nivel 3");
    // The whole text's own entry wins over a pattern it fits.
    EXPECT_EQ(c.translate("Level 1"), "Primer nivel");
    // The value 12.5 is cut out by "Time %d s" and its point becomes the catalogue's
    // X-Decimal-Separator; a value without a point, such as 1:00, goes in unchanged.
    EXPECT_EQ(c.translate("Time 12.5 s"), "Tiempo 12,5 s");
    EXPECT_EQ(c.translate("Time limit 1:00"), "Tiempo límite 1:00");
    // The numbered placeholders pick values by their place in the English: %2$d is the second, 30,
    // and %1$s the first, Zuvy.
    EXPECT_EQ(c.translate("Zuvy wins 30 coins"), "30 monedas para Zuvy");
    // A word inside a pattern is one of ours too, where there is an entry.
    EXPECT_EQ(c.translate("Press Space"), "Pulsa Espacio");
    // A word with no entry of its own is put in as it stands.
    EXPECT_EQ(c.translate("Press Q"), "Pulsa Q");
    // A pattern's own English is not a translatable text: "%d" is no number, so it does not fit
    // itself.
    EXPECT_EQ(c.translate("Level %d"), std::nullopt);
    EXPECT_EQ(c.translate("Levels 3"), std::nullopt);
}

}  // namespace
}  // namespace zuvy
