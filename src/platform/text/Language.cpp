/*
 * Keeps the languages on offer and gives each English text in the chosen one. loadCatalogues()
 * passes one catalogue per usable file to add(); set() resolves a code through nearest() and
 * points catalogue_ at that language's catalogue. text() answers from cache_ or asks the
 * catalogue, and notes in missing_ what has no translation; set() empties both, as they belong to
 * one language. codeNumber() and codeOfNumber() turn a language code into an int and back.
 */
#include "platform/text/Language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/engine/Engine.h"

namespace zuvy {

namespace {

// How many translated texts are kept at most: texts with running numbers
// (a timer) would otherwise pile up over a long session.
constexpr std::size_t kCachedTexts = 4096;

std::string languageOf(std::string_view code) {
    const std::size_t cut = code.find('_');
    return std::string(code.substr(0, cut));
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// English must stay the first choice: add() sorts from the second on, and currentName() falls back
// to the front.
Language::Language() { choices_.push_back({std::string(kEnglish), "English"}); }

std::vector<std::string> Language::loadCatalogues(const std::filesystem::path& dir) {
    std::vector<std::string> problems;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // A build without catalogues (a test's own assets) reads English.
    if (!std::filesystem::is_directory(dir, error)) return problems;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.path().extension() == ".po") files.push_back(entry.path());
    if (error) {
        problems.push_back("languages: " + dir.string() + ": " + error.message() + "; the game reads English");
        return problems;
    }
    // A folder is listed in no fixed order; sorting keeps the problem lines in the same order on
    // every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string code = file.stem().string();
        // The profile keeps the choice as the code's letters: "de", "pt_BR".
        if (Language::codeNumber(code) == 0 || code == kEnglish) {
            problems.push_back("languages: " + file.string() + ": \"" + code +
                               "\" is not a language code such as de or pt_BR; that file is left out");
            continue;
        }
        try {
            // load() throws before add() changes anything, so a bad file costs its own language
            // and no other.
            add(code, Catalogue::load(file.string()));
        } catch (const std::exception& e) {
            problems.push_back(std::string("languages: ") + e.what() + "; that language is left out");
        }
    }
    return problems;
}

void Language::add(const std::string& code, Catalogue catalogue) {
    std::string name = catalogue.header("X-Language-Name");
    if (name.empty()) name = code;
    catalogues_.insert_or_assign(code, std::move(catalogue));
    // Adding a code again replaces its catalogue, so the old choice goes and the code is listed
    // once.
    std::erase_if(choices_, [&](const Choice& c) { return c.code == code; });
    choices_.push_back({code, name});
    std::sort(choices_.begin() + 1, choices_.end(), [](const Choice& a, const Choice& b) { return a.code < b.code; });
    // The catalogue in use may have moved.
    set(std::string(current_));
}

const std::string& Language::currentName() const {
    for (const Choice& c : choices_)
        if (c.code == current_) return c.name;
    return choices_.front().name;
}

// Whole codes are compared before bare languages. With pt and pt_BR on offer, "pt_br" gives
// "pt_BR" and "pt_PT" gives "pt", the first of that language in the list.
std::string Language::nearest(std::string_view code) const {
    for (const Choice& c : choices_)
        if (lower(c.code) == lower(code)) return c.code;
    const std::string language = lower(languageOf(code));
    for (const Choice& c : choices_)
        if (lower(languageOf(c.code)) == language) return c.code;
    return std::string(kEnglish);
}

// nearest() falls back to English for an unknown language, so its result cannot tell whether the
// language is there; this can.
bool Language::offers(std::string_view code) const {
    const std::string language = lower(languageOf(code));
    return std::any_of(choices_.begin(), choices_.end(),
                       [&](const Choice& c) { return lower(languageOf(c.code)) == language; });
}

void Language::set(std::string_view code) {
    current_ = nearest(code);
    const auto it = catalogues_.find(current_);
    catalogue_ = it == catalogues_.end() ? nullptr : &it->second;
    cache_.clear();
    missing_.clear();
}

bool Language::needsTranslating(std::string_view text) {
    // A word: two letters or more in a row, one of them small or not ASCII
    // ("1280 x 720" and "OK" have none).
    std::size_t run = 0;
    bool small = false;
    // Counts bytes: a single non-ASCII letter takes at least two in UTF-8 and so passes as a word.
    for (unsigned char c : text) {
        if (std::isalpha(c) || c >= 0x80) {
            ++run;
            small = small || std::islower(c) || c >= 0x80;
            if (run >= 2 && small) return true;
        } else {
            run = 0;
            small = false;
        }
    }
    return false;
}

// Asks every catalogue, not just the current one. Language names are left out because text() shows
// them untranslated.
std::vector<std::string> Language::lacking(const std::string& english) const {
    std::vector<std::string> codes;
    if (!needsTranslating(english)) return codes;
    if (std::any_of(choices_.begin(), choices_.end(), [&](const Choice& c) { return c.name == english; })) return codes;
    for (const auto& [code, catalogue] : catalogues_)
        if (!catalogue.translate(english)) codes.push_back(code);
    return codes;
}

std::string Language::text(const std::string& english) {
    if (!catalogue_) return english;
    if (const auto it = cache_.find(english); it != cache_.end()) return it->second;
    std::string shown = english;
    // A language's own name reads the same in every language: a player
    // looking for theirs on the settings page finds it.
    const bool aName =
        std::any_of(choices_.begin(), choices_.end(), [&](const Choice& c) { return c.name == english; });
    if (!aName) {
        if (auto translated = catalogue_->translate(english)) {
            shown = std::move(*translated);
        } else if (needsTranslating(english) && missing_.size() < kCachedTexts) {
            missing_.insert(english);
        }
    }
    // A text without a translation is cached too, so the search through the patterns is not
    // repeated for it each time it is shown.
    if (cache_.size() >= kCachedTexts) cache_.clear();
    cache_.emplace(english, shown);
    return shown;
}

std::string Language::systemCode(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    // The first one set wins, in the order POSIX gives them. An empty value counts as unset; null
    // is what getenv returns for an unset one.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) {
            chosen = v;
            break;
        }
    if (!chosen) return std::string(kEnglish);
    std::string code(chosen);
    // "de_DE.UTF-8@euro" -> "de_DE"
    code = code.substr(0, code.find_first_of(".@"));
    // Must follow the cut: "C.UTF-8" has become "C" by now.
    if (code.empty() || code == "C" || code == "POSIX") return std::string(kEnglish);
    return code;
}

std::string Language::systemCode() {
    return systemCode(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Packs the letters in base 32 with a = 1: "de" is 4 * 32 + 5 = 133, "pt_BR" is 544850. Five
// letters take 25 bits and fit an int. 0 means no code. Case and separator are not kept, so
// "pt-br" gives the same number as "pt_BR".
int Language::codeNumber(std::string_view code) {
    // Two or three letters, then maybe a separator and a country's two.
    const std::size_t cut = code.find_first_of("_-");
    const std::string_view language = code.substr(0, cut);
    const std::string_view region = cut == std::string_view::npos ? std::string_view() : code.substr(cut + 1);
    if (language.size() < 2 || language.size() > 3) return 0;
    if (cut != std::string_view::npos && region.size() != 2) return 0;
    int number = 0;
    for (const std::string_view part : {language, region})
        for (char c : part) {
            // Letters start at 1, not 0, so a leading "a" is not lost when the number is unpacked.
            const int letter = std::tolower(static_cast<unsigned char>(c)) - 'a' + 1;
            if (letter < 1 || letter > 26) return 0;
            number = number * 32 + letter;
        }
    return number;
}

// Undoes codeNumber(), last letter first: 133 leaves 5 (e), then 4 (d), giving "de". Zero,
// negative numbers and base-32 digits outside 1 to 26 give an empty string.
std::string Language::codeOfNumber(int number) {
    std::string letters;
    while (number > 0) {
        const int letter = number % 32;
        if (letter < 1 || letter > 26) return {};
        letters.insert(letters.begin(), static_cast<char>('a' + letter - 1));
        number /= 32;
    }
    if (letters.size() < 2 || letters.size() > 5) return {};
    // Two or three letters are a language; two more are its country.
    if (letters.size() >= 4) {
        // 544850 unpacks to "ptbr"; the cut at 2 makes it "pt_BR".
        const std::size_t cut = letters.size() - 2;
        std::string region = letters.substr(cut);
        for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return letters.substr(0, cut) + "_" + region;
    }
    return letters;
}

// The catalogues must be loaded before set(), because nearest() picks among the choices present
// and would settle on English.
std::unique_ptr<Language> DefaultService<Language>::create(Engine& engine) {
    auto language = std::make_unique<Language>();
    for (const std::string& line : language->loadCatalogues(engine.config().assetsDir / "lang"))
        engine.log().write(line);
    language->setSystem(Language::systemCode());
    language->set(language->system());
    return language;
}

}  // namespace zuvy
