#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuvy {

// One language's translations of the game's English texts, read from a
// gettext catalogue (.po): `msgid` is the English text, `msgstr` what the
// player reads instead. An entry whose English carries `%d` (a number: 3,
// -2, 12.5, 1:00) or `%s` (any text) is a pattern: "Finish level %d to
// unlock" translates every level's lock. The translation may take the
// values in another order with `%1$d`, `%2$s`.
//
// Entries with an empty `msgstr` or marked fuzzy are not translations yet,
// as gettext's own tools treat them.
class Catalogue {
public:
    struct Entry {
        std::string english;
        std::string translation;
        int line = 0;  // of its msgid in the file
    };

    // Throws std::runtime_error "NAME:LINE: what is wrong" for text that is
    // not a catalogue; nothing half-read is ever used.
    static Catalogue parse(std::string_view text, const std::string& name);
    static Catalogue load(const std::string& path);

    // The header's field ("Language", "X-Language-Name", ...), empty if absent.
    std::string header(std::string_view field) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // The text in this language, if the catalogue has it: the entry for the
    // whole text, else the first pattern it fits.
    std::optional<std::string> translate(std::string_view english) const;

    // Whether `text` is an instance of the pattern `english` (which may
    // also be a plain text, then only itself), with the values it holds.
    static std::optional<std::vector<std::string>> match(std::string_view english, std::string_view text);
    static bool isPattern(std::string_view english);
    // The placeholders of a text in order, as "d" or "s" (numbered ones by their number).
    static std::vector<char> placeholders(std::string_view text);

private:
    std::string fill(const std::string& translation, const std::vector<std::string>& values,
                     std::size_t englishSize) const;

    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> exact_;
    std::vector<std::size_t> patterns_;
    std::map<std::string, std::string, std::less<>> header_;
};

}  // namespace zuvy
