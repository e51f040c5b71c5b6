/*
 * Turns the text of a .po file into a Catalogue and finds the translation of an English text in
 * it. parse() goes through the lines once and gathers one entry at a time, which its local
 * finish() stores or refuses. exact_ and patterns_ hold indexes into entries_, for usable
 * translations only. translate() asks exact_ first, then tries the patterns in file order:
 * matchFrom() cuts the values out of the text and fill() sets them into the translation, calling
 * translate() again for texts inside.
 */
#include "platform/text/Catalogue.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zuvy {

namespace {

[[noreturn]] void fail(const std::string& name, int line, const std::string& what) {
    throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A quoted C string as catalogues write them: "text with \"quotes\" and \n".
std::string unquote(std::string_view s, const std::string& name, int line) {
    s = trim(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') fail(name, line, "expected a text in double quotes");
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') fail(name, line, "a double quote inside a text must be written \\\"");
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the escaped character. A text written "abc\" ends up here: its last quote was
        // taken off as the closing one, which leaves the backslash at the end.
        if (++i == s.size()) fail(name, line, "a text ends in a lone backslash");
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: fail(name, line, std::string("unknown escape \\") + s[i]);
        }
    }
    return out;
}

bool isNumberChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// How long the number at the start of `s` is: digits, with single '.', ','
// or ':' between digits (12.5, 1,000, 1:00) and an optional sign first.
std::size_t numberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (i == s.size() || !isNumberChar(s[i])) return 0;
    // A separator counts only with a digit after it: "12.5." gives 4, and the full stop is left
    // for the pattern to match.
    while (i < s.size()) {
        if (isNumberChar(s[i])) {
            ++i;
        } else if ((s[i] == '.' || s[i] == ',' || s[i] == ':') && i + 1 < s.size() && isNumberChar(s[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    return i;
}

// A placeholder at the start of `s`: its length, its kind and its number (0: in order).
struct Placeholder {
    std::size_t length = 0;
    char kind = 0;
    int number = 0;
};

// Kind 0 means no placeholder here. "%2$s" gives length 4, kind 's', number 2; a single digit is
// read, so "%10$d" is none. Callers must step over "%%" as a pair, or the second sign of "%%d"
// would be read as the start of "%d".
Placeholder placeholderAt(std::string_view s) {
    if (s.size() < 2 || s[0] != '%') return {};
    if (s[1] == 'd' || s[1] == 's') return {2, s[1], 0};
    if (s.size() >= 4 && s[1] >= '1' && s[1] <= '9' && s[2] == '$' && (s[3] == 'd' || s[3] == 's'))
        return {4, s[3], s[1] - '0'};
    return {};
}

// Walks pattern and text together and adds the values in the order they stand. After a false
// result `values` may hold leftovers, so callers must drop it.
bool matchFrom(std::string_view pattern, std::string_view text, std::vector<std::string>& values) {
    while (!pattern.empty()) {
        const Placeholder p = placeholderAt(pattern);
        if (p.kind == 'd') {
            // The number is taken at full length and not shortened for a later part: "%d:%d" does
            // not fit "1:00", because the first %d takes all of it.
            const std::size_t n = numberLength(text);
            if (n == 0) return false;
            values.emplace_back(text.substr(0, n));
            pattern.remove_prefix(p.length);
            text.remove_prefix(n);
            continue;
        }
        if (p.kind == 's') {
            pattern.remove_prefix(p.length);
            // The shortest text that lets the rest fit, at least one letter.
            for (std::size_t n = 1; n <= text.size(); ++n) {
                // Each try works on a copy, so a failed one leaves no values behind. For "%s and
                // %s" with "a and b and c" the first value is "a"; the second must reach the end
                // and becomes "b and c". A further %s searches again inside each try, so the cost
                // multiplies.
                std::vector<std::string> rest = values;
                rest.emplace_back(text.substr(0, n));
                if (matchFrom(pattern, text.substr(n), rest)) {
                    values = std::move(rest);
                    return true;
                }
            }
            return false;
        }
        if (pattern.size() >= 2 && pattern[0] == '%' && pattern[1] == '%') {
            if (text.empty() || text[0] != '%') return false;
            pattern.remove_prefix(2);
            text.remove_prefix(1);
            continue;
        }
        if (text.empty() || text[0] != pattern[0]) return false;
        pattern.remove_prefix(1);
        text.remove_prefix(1);
    }
    return text.empty();
}

}  // namespace

bool Catalogue::isPattern(std::string_view english) { return !placeholders(english).empty(); }

// Lists the kinds by value number, so that parse() can compare texts of different word order:
// "%2$s %1$d" and "%d %s" both give d, s.
std::vector<char> Catalogue::placeholders(std::string_view text) {
    std::vector<std::pair<int, char>> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "%%") == 0) {
            ++i;
            continue;
        }
        const Placeholder p = placeholderAt(text.substr(i));
        if (p.kind == 0) continue;
        found.emplace_back(p.number == 0 ? static_cast<int>(found.size()) + 1 : p.number, p.kind);
        i += p.length - 1;
    }
    // A slot that no placeholder claims keeps '?'. "%1$d %1$d" gives d, ? and differs from "%d
    // %d", so parse() refuses a translation that repeats one value and drops the other.
    std::vector<char> kinds(found.size(), '?');
    for (const auto& [number, kind] : found)
        if (number >= 1 && number <= static_cast<int>(kinds.size())) kinds[static_cast<std::size_t>(number - 1)] = kind;
    return kinds;
}

std::optional<std::vector<std::string>> Catalogue::match(std::string_view english, std::string_view text) {
    std::vector<std::string> values;
    if (!matchFrom(english, text, values)) return std::nullopt;
    return values;
}

Catalogue Catalogue::parse(std::string_view text, const std::string& name) {
    Catalogue c;
    enum class Field { None, Context, Id, Plural, Str };
    Field field = Field::None;
    std::string id, str;
    bool haveId = false, haveStr = false, fuzzy = false;
    int idLine = 0, lineNo = 0;
    // Closes the entry gathered so far: when the next one begins, and once after the last line.
    // Does nothing while no msgid has been read.
    const auto finish = [&] {
        if (!haveId) return;
        if (!haveStr) fail(name, idLine, "msgid without a msgstr");
        // Tested here and not at the msgid line, because a long text may start with an empty msgid
        // and go on in the lines below; by now the pieces are joined.
        if (id.empty()) {
            // The header: "Field: value" lines.
            std::istringstream lines(str);
            for (std::string l; std::getline(lines, l);)
                if (const auto colon = l.find(':'); colon != std::string::npos)
                    c.header_[std::string(trim(std::string_view(l).substr(0, colon)))] =
                        std::string(trim(std::string_view(l).substr(colon + 1)));
        } else {
            if (c.exact_.contains(id)) fail(name, idLine, "\"" + id + "\" is in the catalogue twice");
            if (!str.empty() && !fuzzy) {
                if (placeholders(str) != placeholders(id))
                    fail(name, idLine, "the translation of \"" + id + "\" must hold the same %d and %s as the English");
                // The index of the entry pushed just below, so nothing may be pushed in between.
                // Unlike a pointer, it stays valid when entries_ grows.
                c.exact_[id] = c.entries_.size();
                if (isPattern(id)) c.patterns_.push_back(c.entries_.size());
            }
            // Untranslated and fuzzy entries are kept for entries(), but get no index, so
            // translate() does not find them.
            c.entries_.push_back({id, fuzzy ? std::string() : str, idLine});
        }
        id.clear();
        str.clear();
        haveId = haveStr = fuzzy = false;
        field = Field::None;
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        if (line.empty()) continue;
        if (line[0] == '#') {
            if (line.starts_with("#,")) {
                // A flag line belongs to the entry after it. The one before must be closed first,
                // or it would take the fuzzy mark itself and finish() would clear the mark before
                // the next msgid.
                if (haveId) finish();
                if (line.find("fuzzy") != std::string_view::npos) fuzzy = true;
            }
            continue;
        }
        if (line[0] == '"') {
            const std::string more = unquote(line, name, lineNo);
            switch (field) {
                case Field::Id: id += more; break;
                case Field::Str: str += more; break;
                case Field::Context:
                case Field::Plural: break;
                case Field::None: fail(name, lineNo, "a text outside an entry");
            }
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space);
        // Refused, not skipped: exact_ is keyed by the English text alone and could not tell two
        // contexts apart.
        if (keyword == "msgctxt") {
            fail(name, lineNo, "msgctxt is not used by this game: one English text, one translation");
        } else if (keyword == "msgid") {
            if (haveId) finish();
            id = unquote(rest, name, lineNo);
            haveId = true;
            idLine = lineNo;
            field = Field::Id;
        } else if (keyword == "msgid_plural") {
            fail(name, lineNo, "plural forms are not used by this game: give each form its own entry");
        } else if (keyword == "msgstr") {
            if (!haveId || haveStr) fail(name, lineNo, "msgstr without its msgid");
            str = unquote(rest, name, lineNo);
            haveStr = true;
            field = Field::Str;
        } else {
            fail(name, lineNo, "unknown line \"" + std::string(line.substr(0, 40)) + "\"");
        }
        if (start > text.size()) break;
    }
    finish();
    return c;
}

Catalogue Catalogue::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

std::string Catalogue::header(std::string_view field) const {
    const auto it = header_.find(field);
    return it == header_.end() ? std::string() : it->second;
}

std::optional<std::string> Catalogue::translate(std::string_view english) const {
    if (const auto it = exact_.find(english); it != exact_.end()) {
        const Entry& e = entries_[it->second];
        // The text "Level %d", asked for literally, must not come back as a translation with its
        // %d unfilled, so it goes on to the patterns.
        if (!isPattern(e.english)) return e.translation;
    }
    // The first fit wins, so in the file a narrow pattern such as "Press %s now" must stand before
    // "Press %s", which fits the same texts.
    for (std::size_t index : patterns_) {
        const Entry& e = entries_[index];
        if (auto values = match(e.english, english)) return fill(e.translation, *values, english.size());
    }
    return std::nullopt;
}

std::string Catalogue::fill(const std::string& translation, const std::vector<std::string>& values,
                            std::size_t englishSize) const {
    const std::string decimal = header("X-Decimal-Separator");
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < translation.size(); ++i) {
        if (translation.compare(i, 2, "%%") == 0) {
            out += '%';
            ++i;
            continue;
        }
        const Placeholder p = placeholderAt(std::string_view(translation).substr(i));
        if (p.kind == 0) {
            out += translation[i];
            continue;
        }
        // A numbered placeholder picks its own value and leaves `next` alone: "%2$s: %1$d" with
        // the values "3" and "A" gives "A: 3" if "A" has no translation.
        const std::size_t index = p.number == 0 ? next++ : static_cast<std::size_t>(p.number - 1);
        std::string value = index < values.size() ? values[index] : std::string();
        // englishSize ends the recursion: a %s value is looked up only if it is shorter than the
        // text it was cut from. Otherwise a pattern that is just "%s" would hand its whole text
        // back to translate() without end.
        if (p.kind == 'd' && !decimal.empty()) {
            // "12.5" reads "12,5" where the comma is the decimal mark; "1:00" stays.
            for (std::size_t k = 0; k + 1 < value.size(); ++k)
                if (value[k] == '.') value.replace(k, 1, decimal);
        } else if (p.kind == 's' && value.size() < englishSize) {
            // The text inside may be one of ours too ("Press %s" round a key's name).
            if (auto inner = translate(value)) value = *inner;
        }
        out += value;
        i += p.length - 1;
    }
    return out;
}

}  // namespace zuvy
