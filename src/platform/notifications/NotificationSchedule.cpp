#include "platform/notifications/NotificationSchedule.h"

#include <algorithm>

namespace zuvy {

namespace {

using Ms = std::chrono::milliseconds;

Notification::Time fromMs(std::int64_t ms) { return Notification::Time(std::chrono::duration_cast<Notification::Time::duration>(Ms(ms))); }

std::int64_t toMs(Notification::Time t) {
    return std::chrono::duration_cast<Ms>(t.time_since_epoch()).count();
}

constexpr const char* kColumns =
    "id, channel, title, body, small_icon, large_icon, data, scheduled_at_ms, fire_at_ms, delivered_at_ms";

std::string select(const char* where) {
    return std::string("SELECT ") + kColumns + " FROM notification WHERE " + where;
}

}  // namespace

NotificationSchedule::NotificationSchedule(Database& db) : db_(db) {
    db_.exec(
        "CREATE TABLE IF NOT EXISTS notification_channel ("
        " id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL,"
        " importance INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS notification ("
        " id INTEGER PRIMARY KEY, channel TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL,"
        " small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, data TEXT NOT NULL,"
        " scheduled_at_ms INTEGER NOT NULL, fire_at_ms INTEGER NOT NULL, delivered_at_ms INTEGER) STRICT;"
        "CREATE INDEX IF NOT EXISTS notification_due ON notification (fire_at_ms)"
        " WHERE delivered_at_ms IS NULL;");
    insertChannel_ = db_.prepare(
        "INSERT INTO notification_channel (id, name, description, importance) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT (id) DO NOTHING");
    selectChannel_ = db_.prepare("SELECT name, description, importance FROM notification_channel WHERE id = ?1");
    insert_ = db_.prepare(
        "INSERT INTO notification (channel, title, body, small_icon, large_icon, data, scheduled_at_ms,"
        " fire_at_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    selectPending_ = db_.prepare(select("delivered_at_ms IS NULL ORDER BY fire_at_ms, id"));
    selectDelivered_ = db_.prepare(select("delivered_at_ms IS NOT NULL ORDER BY delivered_at_ms, id"));
    countPending_ = db_.prepare("SELECT count(*) FROM notification WHERE delivered_at_ms IS NULL");
    nextDue_ = db_.prepare("SELECT min(fire_at_ms) FROM notification WHERE delivered_at_ms IS NULL");
    deliver_ = db_.prepare(std::string("UPDATE notification SET delivered_at_ms = ?1"
                                       " WHERE delivered_at_ms IS NULL AND fire_at_ms <= ?1 RETURNING ") +
                           kColumns);
    removeDelivered_ = db_.prepare("DELETE FROM notification WHERE id = ?1 AND delivered_at_ms IS NOT NULL");
    removeAll_ = db_.prepare("DELETE FROM notification");
}

bool NotificationSchedule::createChannel(const NotificationChannel& channel) {
    insertChannel_.bind(1, channel.id)
        .bind(2, channel.name)
        .bind(3, channel.description)
        .bind(4, static_cast<int>(channel.importance));
    insertChannel_.run();
    return db_.changes() == 1;
}

std::optional<NotificationChannel> NotificationSchedule::channel(const std::string& id) {
    selectChannel_.bind(1, id);
    std::optional<NotificationChannel> found;
    if (selectChannel_.step()) {
        found = NotificationChannel{id, selectChannel_.columnText(0), selectChannel_.columnText(1),
                                    static_cast<NotificationImportance>(selectChannel_.columnInt(2))};
    }
    selectChannel_.reset();
    return found;
}

std::int64_t NotificationSchedule::add(const Notification& n) {
    insert_.bind(1, n.channelId)
        .bind(2, n.title)
        .bind(3, n.text)
        .bind(4, n.smallIcon)
        .bind(5, n.largeIcon)
        .bind(6, n.data)
        .bind(7, toMs(n.scheduledAt))
        .bind(8, toMs(n.fireAt));
    insert_.run();
    return db_.lastInsertRowId();
}

std::vector<Notification> NotificationSchedule::collect(Statement& query) {
    std::vector<Notification> rows;
    try {
        while (query.step()) {
            Notification n;
            n.id = query.columnInt64(0);
            n.channelId = query.columnText(1);
            n.title = query.columnText(2);
            n.text = query.columnText(3);
            n.smallIcon = query.columnText(4);
            n.largeIcon = query.columnText(5);
            n.data = query.columnText(6);
            n.scheduledAt = fromMs(query.columnInt64(7));
            n.fireAt = fromMs(query.columnInt64(8));
            if (!query.columnIsNull(9)) n.deliveredAt = fromMs(query.columnInt64(9));
            rows.push_back(std::move(n));
        }
    } catch (...) {
        query.reset();
        throw;
    }
    query.reset();
    return rows;
}

std::vector<Notification> NotificationSchedule::pending() { return collect(selectPending_); }
std::vector<Notification> NotificationSchedule::delivered() { return collect(selectDelivered_); }

std::size_t NotificationSchedule::pendingCount() {
    countPending_.step();
    const auto count = static_cast<std::size_t>(countPending_.columnInt64(0));
    countPending_.reset();
    return count;
}

std::optional<std::int64_t> NotificationSchedule::nextDueMs() {
    std::optional<std::int64_t> due;
    if (nextDue_.step() && !nextDue_.columnIsNull(0)) due = nextDue_.columnInt64(0);
    nextDue_.reset();
    return due;
}

std::vector<Notification> NotificationSchedule::deliverDue(std::int64_t nowMs) {
    deliver_.bind(1, nowMs);
    auto rows = collect(deliver_);
    // RETURNING gives no order; the toasts come in the order they fell due.
    std::sort(rows.begin(), rows.end(), [](const Notification& a, const Notification& b) {
        return a.fireAt != b.fireAt ? a.fireAt < b.fireAt : a.id < b.id;
    });
    return rows;
}

void NotificationSchedule::removeDelivered(std::int64_t id) {
    removeDelivered_.bind(1, id);
    removeDelivered_.run();
}

void NotificationSchedule::removeAll() { removeAll_.run(); }

}  // namespace zuvy
