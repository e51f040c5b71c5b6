/*
 * Finds an executable notify-send on the search path and starts one process of it per
 * notification, without waiting for it to finish. send() puts each child's pid in running_, and
 * reap() takes out those that have exited; it runs at the start of each send and inside waitAll().
 * The owner has to keep calling reap(), since a finished child stays a zombie until it is waited
 * for.
 */
#include "platform/notifications/DesktopNotifier.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace zuvy {

namespace {

// Takes the first regular, executable match in PATH order; empty when PATH is unset or nothing
// matches. For "/usr/bin:/bin", dir is "/usr/bin" and dirs becomes "/bin", then empty, which ends
// the loop.
std::filesystem::path onPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string_view dirs(path);
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        if (dir.empty()) continue;  // an empty entry would mean the current folder: not for us
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

bool sessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime != nullptr && *runtime != '\0' && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

}  // namespace

std::unique_ptr<DesktopNotifier> DesktopNotifier::find() {
    if (!sessionBus()) return nullptr;
    auto program = onPath("notify-send");
    if (program.empty()) return nullptr;
    return std::make_unique<DesktopNotifier>(std::move(program));
}

DesktopNotifier::DesktopNotifier(std::filesystem::path program) : program_(std::move(program)) {}

DesktopNotifier::~DesktopNotifier() {
    // notify-send returns at once when a daemon answers; do not hold up the exit for a stuck one.
    waitAll(std::chrono::milliseconds(200));
}

bool DesktopNotifier::send(const std::string& title, const std::string& text) {
    reap();
    std::string program = program_.string();
    std::string appName = "--app-name=Zuvy Girl";
    std::string endOfOptions = "--";  // a title that starts with '-' stays a title
    std::string summary = title;
    std::string body = text;
    // posix_spawn wants writable char pointers, so these point into the local strings above, which
    // must stay alive and unchanged until it returns.
    char* argv[] = {program.data(), appName.data(), endOfOptions.data(), summary.data(), body.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    running_.push_back(pid);
    return true;
}

void DesktopNotifier::reap() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, so its pid stays listed; ECHILD means there
        // is no such child to collect, so the pid is dropped too.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

bool DesktopNotifier::waitAll(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Reaping comes before the deadline check, so even a zero timeout collects once.
        reap();
        if (running_.empty()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace zuvy
