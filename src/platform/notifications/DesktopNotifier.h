#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/notifications/SystemNotifier.h"

namespace zuvy {

// Hands notifications to the desktop's notification daemon through the
// notify-send program. Title and text travel as separate arguments of a
// program started directly, never through a shell, so no text is ever read
// as a command or an option. The game never waits for it: a daemon that is
// missing or stuck costs one line in the log, and the reminders go on in the
// game alone.
class DesktopNotifier : public SystemNotifier {
public:
    using Reporter = std::function<void(const std::string& line)>;

    // notify-send from PATH when a session bus is there for it to reach a
    // daemon on; none otherwise, with `whyNot` saying which is missing.
    static std::unique_ptr<DesktopNotifier> find(Reporter report = {}, std::string* whyNot = nullptr);

    explicit DesktopNotifier(std::filesystem::path program, Reporter report = {});
    ~DesktopNotifier() override;
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // False when the program could not be started, when an earlier run
    // found no daemon (nothing more is started then), or while a few
    // earlier runs are still waiting on a slow daemon.
    bool send(const std::string& title, const std::string& text) override;
    // Collects programs that have finished; call once in a while. The first
    // that failed is reported, and the desktop is given up on.
    void reap() override;
    // Waits up to `timeout` for every started program; true when none is left.
    bool waitAll(std::chrono::milliseconds timeout);

    const std::filesystem::path& program() const { return program_; }
    bool gaveUp() const { return gaveUp_; }

private:
    void giveUp(const std::string& why);

    std::filesystem::path program_;
    Reporter report_;
    std::vector<pid_t> running_;
    bool gaveUp_ = false;
};

}  // namespace zuvy
