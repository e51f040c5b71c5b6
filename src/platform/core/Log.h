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
    // A line of detail (a value traced every frame): kept and written to a
    // log file like any other, but shown on the terminal only when asked
    // for, so a player's terminal is not flooded.
    void writeDetail(std::string line);
    void showDetail(bool shown) { showDetail_ = shown; }
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t count(std::string_view line) const;
    bool contains(std::string_view line) const { return count(line) > 0; }
    // Forgets the kept lines; the echo is not affected.
    void clear() { lines_.clear(); }

    void echoTo(std::ostream* stream) { echo_ = stream; }
    // Echoes to a file instead of the stream; false when it cannot be opened.
    // Should the file stop taking lines (a full disk), the echo goes back to
    // the stream with one line that says so: the log is never lost quietly.
    bool echoToFile(const std::string& path);
    // Whether lines go to a file rather than to the echo stream.
    bool toFile() const { return file_.is_open(); }

    // Whether a log can be kept in `path`: it appends the line that opens a
    // run's log and checks that it reached the file (a full device takes
    // the open but not the line).
    static bool canWrite(const std::string& path, const std::string& openingLine);

    // Lines kept in memory at most; the oldest go first. A long window
    // session must not grow without end; scenarios stay far below it.
    static constexpr std::size_t kKeptLines = 200'000;

private:
    std::vector<std::string> lines_;
    std::ostream* echo_ = nullptr;
    std::ofstream file_;
    std::string filePath_;
    bool showDetail_ = false;

    void keep(std::string line);
};

// The log that logLine and logDetail write to: the running engine installs
// its own while it lives and puts back the one before it when it goes, so
// code with no engine at hand can still log without reaching up for one.
// Returns the log installed before.
Log* installLogSink(Log* log);
Log* logSink();

// Writes a line to the installed log.
void logLine(std::string line);
// Writes a line of detail (see Log::writeDetail).
void logDetail(std::string line);

}  // namespace zuvy
