/*
 * Checks how translated texts are picked: a language is worked out from the system's locale or a
 * requested code, matched to the nearest catalogue offered, and then used to look up texts. Most
 * cases build their catalogues in memory as PO text; the last one writes files to a temporary
 * folder and loads them from there. English is built in and serves as the fallback throughout, so
 * it needs no catalogue. Lookups also leave a record of what the current language lacks, so the
 * order of set() and text() calls matters.
 */
#include "platform/text/Language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zuvy {
namespace {

// The entry with the empty msgid is the PO header, and its X-Language-Name line supplies the name
// shown to players. The doubled backslash puts a literal \n escape into the PO text instead of a
// line break, which would split the quoted string. Entries must follow a blank line, which is
// added here.
Catalogue catalogue(const std::string& name, const std::string& entries) {
    return Catalogue::parse("msgid \"\"\nmsgstr \"X-Language-Name: " + name + "\\n\"\n\n" + entries, name);
}

// Added out of order on purpose for the tests: pt_BR goes in first but is expected last among the
// choices. Only German has "Level %d", which gives the other two something to lack.
Language threeLanguages() {
    Language language;
    language.add("pt_BR", catalogue("Português (Brasil)", "msgid \"Play\"\nmsgstr \"Jogar\"\n"));
    language.add("de", catalogue("Deutsch",
                                 "msgid \"Play\"\nmsgstr \"Spielen\"\n\nmsgid \"Level %d\"\nmsgstr \"Level %d\"\n"));
    language.add("es", catalogue("Español", "msgid \"Play\"\nmsgstr \"Jugar\"\n"));
    return language;
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset, so {"",
// "", "es"} gives es. The encoding and anything after it is cut off: "pt_BR.utf8@euro" becomes
// pt_BR. The C and POSIX locales, no locale at all, and a value with nothing before the dot end up
// as English.
TEST(LanguageTest, TheSystemsLocaleReadsAsALanguageCode) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* code;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {nullptr, nullptr, "pt_BR.utf8@euro", "pt_BR"},
        {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", "fr_CA"},
        {"it_IT", "fr_CA.UTF-8", "de_DE.UTF-8", "it_IT"},
        {"", "", "es", "es"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, ".UTF-8", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Language::systemCode(c.lcAll, c.lcMessages, c.lang), c.code) << (c.lang ? c.lang : "(none)");
}

TEST(LanguageTest, ACodeKeepsItsLettersAsTheProfilesNumber) {
    // Each letter counts from a = 1 in base 32, so "de" is 4 * 32 + 5 = 133. Profiles hold this
    // number, so changing the scheme would change what a saved number means.
    EXPECT_EQ(Language::codeNumber("de"), 4 * 32 + 5);
    for (const char* code : {"en", "de", "es", "fr", "it", "pt_BR", "fil", "zh_TW"})
        EXPECT_EQ(Language::codeOfNumber(Language::codeNumber(code)), code) << code;
    // Separator and case are evened out before the letters are packed, so both spellings share one
    // number.
    EXPECT_EQ(Language::codeNumber("pt-br"), Language::codeNumber("pt_BR"));
    // Zero means "no code". Accepted codes have two or three letters, optionally followed by a
    // region of exactly two letters, so "pt_", "pt_BRA" and "de_A1" fail on the region alone.
    for (const char* bad : {"", "d", "d3", "português", "abcdef", "fr-old", "pt_", "pt_BRA", "_BR", "de_A1"})
        EXPECT_EQ(Language::codeNumber(bad), 0) << bad;
    // Numbers that no code produces give an empty string: 1 would be a single letter, and 4 * 32 +
    // 27 has a second digit past z, which is 26.
    for (int bad : {0, -5, 1, 27, 4 * 32 + 27, 31 * 32 + 5}) EXPECT_EQ(Language::codeOfNumber(bad), "") << bad;
}

TEST(LanguageTest, TheNearestLanguageOfferedIsChosenAndEnglishWhenNoneIs) {
    Language language = threeLanguages();
    // Three catalogues plus the built-in English, which comes first whatever is added.
    ASSERT_EQ(language.choices().size(), 4u);
    EXPECT_EQ(language.choices()[0].code, "en");
    EXPECT_EQ(language.choices()[1].code, "de");
    EXPECT_EQ(language.choices()[3].name, "Português (Brasil)");
    struct Case {
        const char* asked;
        const char* chosen;
    };
    // An exact match is taken first, ignoring case. Failing that, the language part decides: pt_PT
    // and plain pt both get pt_BR, the only Portuguese there is. With no match, as for sv_SE, the
    // answer is English.
    const Case cases[] = {{"de", "de"},       {"de_AT", "de"}, {"DE", "de"},    {"pt_PT", "pt_BR"}, {"pt", "pt_BR"},
                          {"pt_br", "pt_BR"}, {"es_MX", "es"}, {"sv_SE", "en"}, {"en_GB", "en"},    {"", "en"}};
    for (const Case& c : cases) {
        EXPECT_EQ(language.nearest(c.asked), c.chosen) << c.asked;
        language.set(c.asked);
        EXPECT_EQ(language.current(), c.chosen) << c.asked;
    }
    // offers() takes a regional neighbour as a match but not the English fallback, so it tells
    // "sv" apart from a language that is really there, which nearest() can't.
    EXPECT_TRUE(language.offers("pt_PT"));
    EXPECT_FALSE(language.offers("sv"));
}

TEST(LanguageTest, TextsShowInTheLanguageSetAndWhatIsMissingIsNoted) {
    Language language = threeLanguages();
    EXPECT_EQ(language.text("Play"), "Play");
    language.set("de");
    EXPECT_EQ(language.currentName(), "Deutsch");
    EXPECT_EQ(language.text("Play"), "Spielen");
    // The number is matched against the %d of "Level %d" and put back into the translation, so one
    // entry serves for every level.
    EXPECT_EQ(language.text("Level 12"), "Level 12");
    // A text without an entry is shown as it is and noted, which is what missing() reports below.
    EXPECT_EQ(language.text("Shop"), "Shop");
    // Numbers, signs and capitals alone (key names, "OK") read the same
    // everywhere; the languages' own names too.
    for (const char* same : {"+ $10", "0%", "1 / 5", "W", "F1", "OK", "II", "1280 x 720", "Español", "English", ""})
        EXPECT_EQ(language.text(same), same);
    EXPECT_EQ(language.missing(), (std::set<std::string>{"Shop"}));
    EXPECT_EQ(language.lacking("Play"), std::vector<std::string>{});
    // Names the catalogues without a matching entry, whichever language is current; German has the
    // pattern, so it isn't listed.
    EXPECT_EQ(language.lacking("Level 3"), (std::vector<std::string>{"es", "pt_BR"}));
    EXPECT_EQ(language.lacking("Deutsch"), std::vector<std::string>{});
    EXPECT_EQ(language.lacking("12:00"), std::vector<std::string>{});
    language.set("es");
    EXPECT_EQ(language.text("Play"), "Jugar");
    // "Shop" was asked for in German only, so it no longer shows up after the switch, though the
    // Spanish catalogue lacks it too.
    EXPECT_TRUE(language.missing().empty());
    EXPECT_FALSE(Language::needsTranslating("12:00"));
    // One lower-case letter next to another makes a word, unlike the capitals of "OK". A lone
    // letter such as the s in "12.5 s" passes as a unit, while "left" doesn't, and an accented
    // capital counts as text.
    EXPECT_TRUE(Language::needsTranslating("Ok"));
    EXPECT_TRUE(Language::needsTranslating("É"));
    EXPECT_TRUE(Language::needsTranslating("12.5 s left"));
    EXPECT_FALSE(Language::needsTranslating("12.5 s"));
}

TEST(LanguageTest, CataloguesAreReadFromAFolderAndABadOneIsLeftOutWithALine) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("zuvy-lang-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each stream is a temporary, closed at the end of its statement, so the files are complete on
    // disk before loadCatalogues() reads them.
    std::ofstream(dir / "fr.po")
        << "msgid \"\"\nmsgstr \"X-Language-Name: Français\\n\"\n\nmsgid \"Play\"\nmsgstr \"Jouer\"\n";
    std::ofstream(dir / "it.po") << "msgid \"Play\"\n";
    std::ofstream(dir / "notes.txt") << "not a catalogue";
    // The contents are valid; only the file name, from which the code is taken, is at fault.
    std::ofstream(dir / "fr-old.po") << "msgid \"Play\"\nmsgstr \"Jouer\"\n";
    Language language;
    const auto problems = language.loadCatalogues(dir);
    // Two lines for four files: fr.po loads, and notes.txt is passed over without a word because
    // it isn't a .po file. The indexes below rely on a fixed order, fr-old before it, which
    // directory iteration by itself doesn't promise.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"fr-old\" is not a language code"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("it.po:1: msgid without a msgstr; that language is left out"), std::string::npos)
        << problems[1];
    ASSERT_EQ(language.choices().size(), 2u);
    EXPECT_EQ(language.choices()[1].name, "Français");
    language.set("fr_FR");
    EXPECT_EQ(language.text("Play"), "Jouer");
    // No folder: English alone, quietly (a build whose assets have none).
    Language none;
    EXPECT_TRUE(none.loadCatalogues(dir / "missing").empty());
    EXPECT_EQ(none.choices().size(), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zuvy
