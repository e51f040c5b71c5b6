#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/notifications/DesktopNotifier.h"
#include "platform/notifications/Notification.h"
#include "platform/notifications/NotificationChannel.h"
#include "platform/notifications/NotificationRequest.h"
#include "platform/notifications/NotificationSchedule.h"
#include "platform/notifications/SystemNotifier.h"

namespace zuvy {

class Engine;
class Store;

// The local notifications service. The schedule lives in the profile
// (NotificationSchedule), so reminders outlive the program; due ones become toasts (the
// delivered list, which the front end draws) and, where a desktop notifier
// is set, desktop notifications. The engine's service reads the engine's
// WallClock, so pinning that clock pins this one. Frame thread only.
class Notifications : public Service, public EngineSystem {
public:
    using TimeSource = std::function<Notification::Time()>;

    // The one channel every notification goes to.
    static NotificationChannel defaultChannel();

    // Without a time source the system clock is read.
    explicit Notifications(Store& store, TimeSource clock = {});

    // The first initialisation this profile has ever seen creates the channel.
    // With `cancelPending`, every notification goes, shown or not.
    void initialize(bool cancelPending);
    // Throws std::invalid_argument for a negative delay or one beyond the clock's range.
    std::int64_t schedule(const NotificationRequest& request);
    void cancelAll();

    std::vector<Notification> pending();
    std::size_t pendingCount();
    // The toasts: delivered and not yet dismissed, oldest first.
    std::vector<Notification> delivered();
    // The player swiped a toast away; an id that is still pending is left alone.
    void dismiss(std::int64_t id);

    std::optional<NotificationChannel> channel();
    // Channels this service object created; a profile creates its channel once ever.
    int channelsCreated() const { return channelsCreated_; }

    // Delivers what is due by the wall clock; returns how many.
    std::size_t deliverDue();

    void setClock(TimeSource clock);
    // Also hand delivered notifications to the system (the desktop's
    // daemon, the browser's notifications; none: in-game only).
    void setDesktop(std::unique_ptr<SystemNotifier> desktop) { desktop_ = std::move(desktop); }

    void frame() override;

private:
    void refreshNextDue();

    NotificationSchedule schedule_;
    TimeSource clock_;
    std::optional<std::int64_t> nextDueMs_;
    std::unique_ptr<SystemNotifier> desktop_;
    int channelsCreated_ = 0;
};

template <>
struct DefaultService<Notifications> {
    static std::unique_ptr<Notifications> create(Engine& engine);
};

}  // namespace zuvy
