// Every text the game shows has an entry in every language, and no
// catalogue keeps an entry nothing shows. The English texts are the
// template's (assets/lang/texts.pot); each language's catalogue
// (assets/lang/CODE.po) must translate exactly those.
//
// Shown texts are found in the data (labels, level goals, captions, ...)
// here; texts the code puts together are checked where they are drawn: the
// window test fails on a drawn line a language lacks.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/Catalogue.h"
#include "platform/text/Language.h"

namespace zuvy {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZUVY_SOURCE_DIR;
const fs::path kLang = kSource / "assets/lang";

// The data fields that hold a text a player reads, and what follows the
// text when it is shown ("Coins collected: " then the count).
// A "{keys}" in a text is words the code puts in: "%s" to a catalogue.
const std::map<std::string, std::string> kTextFields = {
    {"text", ""},     {"readyText", ""}, {"ActivityDescription", ""}, {"nameItem", "%d"}, {"stickText", ""},
    {"keysText", ""}, {"padText", ""}};

std::string asPattern(std::string text) {
    static const std::regex word(R"(\{[A-Za-z]+\})");
    return std::regex_replace(text, word, "%s");
}

struct Found {
    std::string text;
    std::string where;  // "assets/scenes/MainGUi.yaml:642"
};

std::string fromSource(const fs::path& p) { return fs::relative(p, kSource).generic_string(); }

void collect(const YAML::Node& node, const std::string& file, bool captions, std::vector<Found>& out) {
    if (node.IsMap()) {
        for (const auto& kv : node) {
            const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : "";
            const auto field = kTextFields.find(key);
            if (kv.second.IsScalar() && (captions || field != kTextFields.end())) {
                const std::string text = asPattern(kv.second.Scalar()) + (captions ? "" : field->second);
                out.push_back({text, file + ":" + std::to_string(kv.second.Mark().line + 1)});
            } else {
                collect(kv.second, file, false, out);
            }
        }
    } else if (node.IsSequence()) {
        for (const auto& item : node) collect(item, file, false, out);
    }
}

// Every text the data shows, with where it is.
const std::vector<Found>& dataTexts() {
    static const std::vector<Found> all = [] {
        std::vector<Found> out;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / "assets")) {
            if (entry.path().extension() != ".yaml") continue;
            const std::string file = fromSource(entry.path());
            const bool captions = entry.path().filename() == "captions.yaml";
            for (const YAML::Node& doc : YAML::LoadAllFromFile(entry.path().string()))
                collect(doc, file, captions, out);
        }
        return out;
    }();
    return all;
}

// The quoted strings of the game's code, where texts made by code begin.
const std::vector<std::string>& codeStrings() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
        for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (auto it = std::sregex_iterator(s.begin(), s.end(), literal); it != std::sregex_iterator(); ++it)
                out.push_back((*it)[1].str());
        }
        return out;
    }();
    return all;
}

Catalogue load(const fs::path& file) {
    try {
        return Catalogue::load(file.string());
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        return {};
    }
}

const Catalogue& templateTexts() {
    static const Catalogue pot = load(kLang / "texts.pot");
    return pot;
}

std::vector<fs::path> languageFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kLang))
        if (entry.path().extension() == ".po") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Whether the template has the text: its own entry or a pattern it fits.
bool templateHas(const std::string& text) {
    for (const auto& e : templateTexts().entries())
        if (e.english == text || Catalogue::match(e.english, text)) return true;
    return false;
}

TEST(CataloguesCompleteTest, EveryTextTheDataShowsIsInTheTemplate) {
    ASSERT_FALSE(dataTexts().empty());
    for (const Found& f : dataTexts())
        if (Language::needsTranslating(f.text) && !templateHas(f.text))
            ADD_FAILURE() << "\"" << f.text << "\" (" << f.where << ") has no entry in assets/lang/texts.pot: add "
                          << "it there (a number as %d) and its translation to every assets/lang/*.po";
}

TEST(CataloguesCompleteTest, EveryTemplateEntryIsShownSomewhere) {
    for (const auto& e : templateTexts().entries()) {
        bool used = false;
        for (const Found& f : dataTexts()) used = used || f.text == e.english || Catalogue::match(e.english, f.text);
        if (!used) {
            // Made by code: the text is a string of the code, or for a
            // pattern its longest fixed part is (a code's or a label's
            // "Daily challenge" with the number put after it).
            static const std::regex placeholder("%[0-9]?\\$?[ds]");
            std::string longest;
            std::sregex_token_iterator it(e.english.begin(), e.english.end(), placeholder, -1), end;
            for (; it != end; ++it) {
                std::string part = *it;
                const auto first = part.find_first_not_of(" :!?.,+$");
                const auto last = part.find_last_not_of(" :!?.,+$");
                part = first == std::string::npos ? "" : part.substr(first, last - first + 1);
                if (part.size() > longest.size()) longest = part;
            }
            for (const std::string& s : codeStrings()) used = used || s.find(longest) != std::string::npos;
            if (Catalogue::isPattern(e.english))
                for (const Found& f : dataTexts()) used = used || f.text == longest;
        }
        EXPECT_TRUE(used) << "assets/lang/texts.pot:" << e.line << ": nothing shows \"" << e.english
                          << "\" any more: take it out of texts.pot and every assets/lang/*.po";
    }
}

TEST(CataloguesCompleteTest, EveryLanguageTranslatesExactlyTheTemplatesTexts) {
    const auto files = languageFiles();
    ASSERT_GE(files.size(), 5u) << "es, pt_BR, fr, de and it at least";
    std::set<std::string> english;
    for (const auto& e : templateTexts().entries()) english.insert(e.english);
    ASSERT_FALSE(english.empty());
    for (const fs::path& file : files) {
        const Catalogue c = load(file);
        const std::string name = fromSource(file);
        EXPECT_FALSE(c.header("X-Language-Name").empty()) << name << ": its header needs X-Language-Name, the language "
                                                          << "as its speakers write it";
        EXPECT_EQ(c.header("Language"), file.stem().string()) << name << ": the header's Language is the file's name";
        std::set<std::string> has;
        for (const auto& e : c.entries()) {
            has.insert(e.english);
            if (!english.contains(e.english))
                ADD_FAILURE() << name << ":" << e.line << ": \"" << e.english << "\" is not in assets/lang/texts.pot:"
                              << " nothing shows it any more (or it is missing there)";
            else if (e.translation.empty())
                ADD_FAILURE() << name << ":" << e.line << ": \"" << e.english << "\" has no translation yet"
                              << " (or is marked fuzzy)";
        }
        for (const std::string& text : english)
            if (!has.contains(text))
                ADD_FAILURE() << name << " lacks \"" << text
                              << "\" (assets/lang/texts.pot has it): add its translation";
    }
}

}  // namespace
}  // namespace zuvy
