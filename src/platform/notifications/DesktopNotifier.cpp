/*
 * Shows reminders by starting one notify-send process for each and collecting its exit status
 * later. find() checks the environment before a notifier is made; send() reaps finished children,
 * then spawns a new one and records its pid in running_; reap() reads the statuses without
 * blocking. The first failure, whether at the spawn or in an exit status, sets gaveUp_, and send()
 * starts nothing from then on.
 */
#include "platform/notifications/DesktopNotifier.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace zuvy {

namespace {

// The first match in PATH order wins; an unset PATH or no executable of that name gives an empty
// path. With "/a::/b" the loop tries /a, skips the empty entry and ends with /b.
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
        // With an error code, a folder that cannot be read counts as no match instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Looks only for an address or a socket path and connects to nothing, so true does not promise
// that a daemon answers.
bool sessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime != nullptr && *runtime != '\0' &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// A reminder is rare; more than this many still running means the daemon
// is not answering, and starting more would only pile them up.
constexpr std::size_t kMostRunning = 4;

}  // namespace

std::unique_ptr<DesktopNotifier> DesktopNotifier::find(Reporter report, std::string* whyNot) {
    const auto none = [&](const char* why) -> std::unique_ptr<DesktopNotifier> {
        if (whyNot != nullptr) *whyNot = why;
        return nullptr;
    };
    if (!sessionBus()) return none("no session bus to reach a notification daemon on");
    auto program = onPath("notify-send");
    if (program.empty()) return none("no notify-send on PATH");
    return std::make_unique<DesktopNotifier>(std::move(program), std::move(report));
}

DesktopNotifier::DesktopNotifier(std::filesystem::path program, Reporter report)
    : program_(std::move(program)), report_(std::move(report)) {}

void DesktopNotifier::giveUp(const std::string& why) {
    if (gaveUp_) return;
    // Set before the report and not cleared again, so one line is logged however many children
    // fail.
    gaveUp_ = true;
    if (report_) report_("notifications: " + why + "; reminders show in the game only");
}

DesktopNotifier::~DesktopNotifier() {
    // notify-send returns at once when a daemon answers; do not hold up the exit for a stuck one.
    waitAll(std::chrono::milliseconds(200));
}

bool DesktopNotifier::send(const std::string& title, const std::string& text) {
    reap();
    // Reaping first frees the slots of finished runs; with four still running, a fifth reminder is
    // turned down, not queued.
    if (gaveUp_ || running_.size() >= kMostRunning) return false;
    // argv takes writable pointers, so the arguments are local copies that must live until
    // posix_spawn returns.
    std::string program = program_.string();
    std::string appName = "--app-name=Zuvy Girl";
    std::string endOfOptions = "--";  // a title that starts with '-' stays a title
    std::string summary = title;
    std::string body = text;
    char* argv[] = {program.data(), appName.data(), endOfOptions.data(), summary.data(), body.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of reporting through errno.
    if (const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        giveUp(program_.string() + " cannot be started: " + std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void DesktopNotifier::reap() {
    std::erase_if(running_, [this](pid_t pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            giveUp(program_.filename().string() + " could not show a reminder (" +
                   (WIFEXITED(status) ? "it exited with " + std::to_string(WEXITSTATUS(status))
                                      : std::string("it was stopped by a signal")) +
                   "): no notification daemon answers");
        }
        // Zero from waitpid means still running, so the pid stays. ECHILD means there is no such
        // child left to wait for, and keeping the pid would hold its slot for good.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

bool DesktopNotifier::waitAll(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        reap();
        // Checked before the deadline, so even a zero timeout makes one full pass.
        if (running_.empty()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace zuvy
