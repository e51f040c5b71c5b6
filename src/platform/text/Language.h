#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/text/Catalogue.h"

namespace zuvy {

class Engine;

// The language the player reads. The game itself speaks English: its
// scenes, data, profile and logs keep their English texts, and what draws a
// text asks here for it in the player's language just before drawing or
// measuring it. One catalogue per language (assets/lang/CODE.po) holds the
// translations; English needs none.
class Language : public Service {
public:
    static constexpr std::string_view kEnglish = "en";

    struct Choice {
        std::string code;  // "en", "es", "pt_BR", ...
        std::string name;  // as its speakers write it: "Español"
    };

    Language();

    // Every CODE.po in `dir`. A catalogue that cannot be read is left out;
    // the returned lines (one each) say why.
    std::vector<std::string> loadCatalogues(const std::filesystem::path& dir);
    void add(const std::string& code, Catalogue catalogue);

    // English first, then the catalogues by code.
    const std::vector<Choice>& choices() const { return choices_; }
    const std::string& current() const { return current_; }
    const std::string& currentName() const;
    // The nearest language there is (itself, else one of the same language:
    // "pt_PT" finds "pt_BR", "de_AT" finds "de"), English when there is none.
    std::string nearest(std::string_view code) const;
    // Whether nearest() finds a language of the same language as `code`.
    bool offers(std::string_view code) const;
    // Reads from the next text on; what is drawn changes at the next frame.
    void set(std::string_view code);

    // `english` as the player reads it: the current catalogue's entry (a
    // pattern fills in the numbers), else the English itself.
    std::string text(const std::string& english);
    // Texts asked for in the current language that its catalogue lacks,
    // since it was set: a check for the window tests. Texts without a word
    // of small letters (numbers, "+", "$10", "1280 x 720", key names like "W"
    // or "F1", "OK") read the same everywhere unless a catalogue says otherwise.
    const std::set<std::string>& missing() const { return missing_; }
    static bool needsTranslating(std::string_view text);
    // The languages whose catalogue lacks `english` (a text that needs one).
    std::vector<std::string> lacking(const std::string& english) const;

    // The desktop's language from the locale variables, in their order of
    // precedence (LC_ALL, LC_MESSAGES, LANG): "de_DE.UTF-8" -> "de_DE";
    // "C", "POSIX" or none -> "en".
    static std::string systemCode(const char* lcAll, const char* lcMessages, const char* lang);
    static std::string systemCode();
    // The system's language as this program found it at its start ("de_DE");
    // a stored choice wins over it. A scenario sets its own.
    const std::string& system() const { return system_; }
    void setSystem(std::string code) { system_ = std::move(code); }

    // A language code as the profile's whole number, and back: five bits a
    // letter, "de" = 4 * 32 + 5, "pt_BR" the letters p t b r. 0 is none.
    static int codeNumber(std::string_view code);
    static std::string codeOfNumber(int number);

private:
    std::map<std::string, Catalogue, std::less<>> catalogues_;
    std::vector<Choice> choices_;
    std::string current_{kEnglish};
    std::string system_{kEnglish};
    const Catalogue* catalogue_ = nullptr;
    std::unordered_map<std::string, std::string> cache_;
    std::set<std::string> missing_;
};

template <>
struct DefaultService<Language> {
    // The catalogues under the assets' lang folder, in the desktop's language.
    static std::unique_ptr<Language> create(Engine& engine);
};

}  // namespace zuvy
