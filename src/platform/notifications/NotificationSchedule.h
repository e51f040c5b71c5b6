#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/notifications/Notification.h"
#include "platform/notifications/NotificationChannel.h"
#include "platform/store/Database.h"

namespace zuvy {

// The notification tables in the profile database: the channels created so
// far and every notification not yet cancelled, shown or not. Times are
// milliseconds of the wall clock since 1970. Throws DatabaseError.
class NotificationSchedule {
public:
    // Creates the tables if this profile has none yet.
    explicit NotificationSchedule(Database& db);

    // True when the channel was created now, false when it already existed.
    bool createChannel(const NotificationChannel& channel);
    std::optional<NotificationChannel> channel(const std::string& id);

    std::int64_t add(const Notification& notification);
    std::vector<Notification> pending();    // by due time
    std::vector<Notification> delivered();  // by delivery time
    std::size_t pendingCount();
    std::optional<std::int64_t> nextDueMs();
    // Marks every pending notification due at `nowMs` as delivered and returns them.
    std::vector<Notification> deliverDue(std::int64_t nowMs);
    // Removes a delivered one (a dismissed toast); a pending one stays.
    void removeDelivered(std::int64_t id);
    void removeAll();

private:
    std::vector<Notification> collect(Statement& query);

    Database& db_;
    Statement insertChannel_;
    Statement selectChannel_;
    Statement insert_;
    Statement selectPending_;
    Statement selectDelivered_;
    Statement countPending_;
    Statement nextDue_;
    Statement deliver_;
    Statement removeDelivered_;
    Statement removeAll_;
};

}  // namespace zuvy
