#pragma once

#include <cstddef>
#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zuvy {

// The game's log of plain lines. Lines are kept in memory (the scenario
// runner checks them) and echoed to standard error or a file.
class Log {
public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t count(std::string_view line) const;
    bool contains(std::string_view line) const { return count(line) > 0; }
    // Forgets the kept lines; the echo is not affected.
    void clear() { lines_.clear(); }

    void echoTo(std::ostream* stream) { echo_ = stream; }
    // Echoes to a file instead of the stream; false when it cannot be opened.
    bool echoToFile(const std::string& path);

private:
    std::vector<std::string> lines_;
    std::ostream* echo_ = nullptr;
    std::ofstream file_;
};

// Writes a line to the running engine's log.
void logLine(std::string line);

}  // namespace zuvy
