/*
 * Sends log lines to an open file, else to the echo stream if one is set, and keeps them in a
 * bounded list in memory. Both ways of writing end in keep, so a search also finds detail lines
 * that were not shown. The free functions reach a log through one process-wide pointer, which does
 * not own it; writing through them with none installed throws std::logic_error.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace zuvy {

void Log::write(std::string line) {
    if (file_.is_open()) {
        file_ << line << '\n';
        // Flushing makes a full disk show up on this very line; closing the file then lets the
        // check below send the same line to the stream.
        file_.flush();
        if (!file_) {
            file_.close();
            if (echo_) *echo_ << "log: " << filePath_ << " takes no more lines; the log goes on here\n";
        }
    }
    if (!file_.is_open() && echo_) *echo_ << line << '\n';
    keep(std::move(line));
}

void Log::writeDetail(std::string line) {
    if (file_.is_open() || showDetail_) {
        write(std::move(line));
        return;
    }
    keep(std::move(line));
}

void Log::keep(std::string line) {
    // At 200,000 kept lines the oldest 100,000 go, and count no longer finds them.
    if (lines_.size() >= kKeptLines) {
        // Halve at once rather than shifting the whole list for every line.
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kKeptLines / 2));
    }
    lines_.push_back(std::move(line));
}

bool Log::canWrite(const std::string& path, const std::string& openingLine) {
    std::ofstream out(path, std::ios::out | std::ios::app);
    if (!out.is_open()) return false;
    out << openingLine << '\n';
    out.flush();
    return static_cast<bool>(out);
}

std::size_t Log::count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

bool Log::echoToFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::app);
    filePath_ = path;
    return file_.is_open();
}

namespace {
Log* installedLog = nullptr;

Log& sink() {
    if (!installedLog) throw std::logic_error("no engine is running");
    return *installedLog;
}
}  // namespace

Log* installLogSink(Log* log) { return std::exchange(installedLog, log); }
Log* logSink() { return installedLog; }

void logLine(std::string line) { sink().write(std::move(line)); }
void logDetail(std::string line) { sink().writeDetail(std::move(line)); }

}  // namespace zuvy
