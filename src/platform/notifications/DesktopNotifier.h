#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/notifications/SystemNotifier.h"

namespace zuvy {

// Hands notifications to the desktop's notification daemon through the
// notify-send program. Title and text travel as separate arguments of a
// program started directly, never through a shell, so no text is ever read
// as a command or an option.
class DesktopNotifier : public SystemNotifier {
public:
    // notify-send from PATH when a session bus is there for it to reach a
    // daemon on; none otherwise.
    static std::unique_ptr<DesktopNotifier> find();

    explicit DesktopNotifier(std::filesystem::path program);
    ~DesktopNotifier() override;
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // False when the program could not be started.
    bool send(const std::string& title, const std::string& text) override;
    // Collects programs that have finished; call once in a while.
    void reap() override;
    // Waits up to `timeout` for every started program; true when none is left.
    bool waitAll(std::chrono::milliseconds timeout);

    const std::filesystem::path& program() const { return program_; }

private:
    std::filesystem::path program_;
    std::vector<pid_t> running_;
};

}  // namespace zuvy
