#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/Notification.h"
#include "platform/notifications/NotificationChannel.h"

namespace zuvy {

class Store;

// The channels created so far and every notification not yet cancelled,
// shown or not. They live in the profile database (tables
// notification_channel and notification, times in milliseconds of the wall
// clock since 1970) and in memory: reads come from memory, and every change
// goes to the profile through the store's writer thread, so no call waits for
// the disk. A profile kept in memory only keeps the schedule for the run.
class NotificationSchedule {
public:
    // Reads what the profile holds. Throws DatabaseError if its tables cannot be read.
    explicit NotificationSchedule(Store& store);

    // True when the channel was created now, false when it already existed.
    bool createChannel(const NotificationChannel& channel);
    std::optional<NotificationChannel> channel(const std::string& id) const;

    std::int64_t add(const Notification& notification);
    std::vector<Notification> pending() const;    // by due time
    std::vector<Notification> delivered() const;  // by delivery time
    std::size_t pendingCount() const;
    std::optional<std::int64_t> nextDueMs() const;
    // Marks every pending notification due at `nowMs` as delivered and returns them.
    std::vector<Notification> deliverDue(std::int64_t nowMs);
    // Removes a delivered one (a dismissed toast); a pending one stays.
    void removeDelivered(std::int64_t id);
    void removeAll();

private:
    void load();

    Store& store_;
    std::map<std::string, NotificationChannel> channels_;
    std::map<std::int64_t, Notification> rows_;  // by id
    std::int64_t nextId_ = 1;
};

}  // namespace zuvy
