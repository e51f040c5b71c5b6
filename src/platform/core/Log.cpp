#include "platform/core/Log.h"

#include <algorithm>
#include <ostream>

#include "platform/engine/Engine.h"

namespace zuvy {

void Log::write(std::string line) {
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
    } else if (echo_) {
        *echo_ << line << '\n';
    }
    lines_.push_back(std::move(line));
}

std::size_t Log::count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

bool Log::echoToFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::app);
    return file_.is_open();
}

void logLine(std::string line) { Engine::current().log().write(std::move(line)); }

}  // namespace zuvy
