/*
 * Holds channels and notifications in two maps and mirrors each change as a job posted to the
 * store. The constructor fills the maps from the tables; after that, queries read only the maps. A
 * new notification enters through add() as pending, is stamped by deliverDue(), and leaves through
 * removeDelivered() or removeAll(). Jobs capture the data they need by value, because they may run
 * after the call has returned.
 */
#include "platform/notifications/NotificationSchedule.h"

#include <algorithm>

#include "platform/store/Store.h"

namespace zuvy {

namespace {

using Ms = std::chrono::milliseconds;

Notification::Time fromMs(std::int64_t ms) {
    return Notification::Time(std::chrono::duration_cast<Notification::Time::duration>(Ms(ms)));
}

// The cast drops the part below a millisecond: 1500.9 ms after the epoch becomes 1500.
std::int64_t toMs(Notification::Time t) { return std::chrono::duration_cast<Ms>(t.time_since_epoch()).count(); }

// What the profile keeps: milliseconds. Memory holds the same, so a reopened
// profile gives back exactly what the run saw.
Notification::Time asStored(Notification::Time t) { return fromMs(toMs(t)); }

// Every statement is IF NOT EXISTS, so running it on each start leaves an existing profile as it
// is. The index covers only undelivered rows, and delivered_at_ms is the one nullable time: NULL
// there means still pending.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notification_channel ("
    " id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL,"
    " importance INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS notification ("
    " id INTEGER PRIMARY KEY, channel TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL,"
    " small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, data TEXT NOT NULL,"
    " scheduled_at_ms INTEGER NOT NULL, fire_at_ms INTEGER NOT NULL, delivered_at_ms INTEGER) STRICT;"
    "CREATE INDEX IF NOT EXISTS notification_due ON notification (fire_at_ms)"
    " WHERE delivered_at_ms IS NULL;";

// With byDelivery set, every row must have deliveredAt, since it is dereferenced unchecked. Equal
// times fall back to the id, so the order is the same on each call.
std::vector<Notification> sorted(std::vector<Notification> rows, bool byDelivery) {
    std::sort(rows.begin(), rows.end(), [byDelivery](const Notification& a, const Notification& b) {
        const auto& ta = byDelivery ? *a.deliveredAt : a.fireAt;
        const auto& tb = byDelivery ? *b.deliveredAt : b.fireAt;
        return ta != tb ? ta < tb : a.id < b.id;
    });
    return rows;
}

}  // namespace

NotificationSchedule::NotificationSchedule(Store& store) : store_(store) {
    // load() reads the database directly and does not rely on the schema job posted after it, so
    // it has to cope with tables that are not there yet.
    load();
    store_.post([](Database& db) { db.exec(kSchema); });
}

void NotificationSchedule::load() {
    Database& db = store_.database();
    // In a new profile the table is missing and preparing the SELECTs below would fail; the maps
    // stay empty and ids start at 1.
    if (db.queryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'notification'") == 0) return;
    Statement channels = db.prepare("SELECT id, name, description, importance FROM notification_channel");
    while (channels.step()) {
        NotificationChannel c{channels.columnText(0), channels.columnText(1), channels.columnText(2),
                              static_cast<NotificationImportance>(channels.columnInt(3))};
        channels_.emplace(c.id, c);
    }
    Statement rows = db.prepare(
        "SELECT id, channel, title, body, small_icon, large_icon, data, scheduled_at_ms, fire_at_ms, delivered_at_ms"
        " FROM notification");
    while (rows.step()) {
        Notification n;
        n.id = rows.columnInt64(0);
        n.channelId = rows.columnText(1);
        n.title = rows.columnText(2);
        n.text = rows.columnText(3);
        n.smallIcon = rows.columnText(4);
        n.largeIcon = rows.columnText(5);
        n.data = rows.columnText(6);
        n.scheduledAt = fromMs(rows.columnInt64(7));
        n.fireAt = fromMs(rows.columnInt64(8));
        // A NULL leaves deliveredAt unset, which is what makes the row pending again after a
        // restart.
        if (!rows.columnIsNull(9)) n.deliveredAt = fromMs(rows.columnInt64(9));
        // Keeps nextId_ above every stored id, whatever order the rows come in: with ids 3, 7 and
        // 5 it ends at 8.
        nextId_ = std::max(nextId_, n.id + 1);
        rows_.emplace(n.id, std::move(n));
    }
}

bool NotificationSchedule::createChannel(const NotificationChannel& channel) {
    // emplace leaves an existing entry untouched, so a known id keeps its first name, description
    // and importance and nothing is written.
    if (!channels_.emplace(channel.id, channel).second) return false;
    store_.post([channel](Database& db) {
        Statement insert = db.prepare(
            "INSERT INTO notification_channel (id, name, description, importance) VALUES (?1, ?2, ?3, ?4)"
            " ON CONFLICT (id) DO NOTHING");
        insert.bind(1, channel.id).bind(2, channel.name).bind(3, channel.description);
        insert.bind(4, static_cast<int>(channel.importance));
        insert.run();
    });
    return true;
}

std::optional<NotificationChannel> NotificationSchedule::channel(const std::string& id) const {
    const auto it = channels_.find(id);
    if (it == channels_.end()) return std::nullopt;
    return it->second;
}

// Id and delivery state are set here, whatever the caller filled in; the new id is returned.
std::int64_t NotificationSchedule::add(const Notification& notification) {
    Notification n = notification;
    n.id = nextId_++;
    // Both times are cut to milliseconds before the copies for the map and the job are made, so
    // memory and profile agree.
    n.scheduledAt = asStored(n.scheduledAt);
    n.fireAt = asStored(n.fireAt);
    n.deliveredAt.reset();
    rows_.emplace(n.id, n);
    // By id, so that a commit tried again after a failure writes the same row once.
    store_.post([n](Database& db) {
        Statement insert = db.prepare(
            "INSERT INTO notification (id, channel, title, body, small_icon, large_icon, data, scheduled_at_ms,"
            " fire_at_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
            " ON CONFLICT (id) DO UPDATE SET channel = excluded.channel, title = excluded.title,"
            " body = excluded.body, small_icon = excluded.small_icon, large_icon = excluded.large_icon,"
            " data = excluded.data, scheduled_at_ms = excluded.scheduled_at_ms, fire_at_ms = excluded.fire_at_ms,"
            " delivered_at_ms = NULL");
        insert.bind(1, n.id).bind(2, n.channelId).bind(3, n.title).bind(4, n.text);
        insert.bind(5, n.smallIcon).bind(6, n.largeIcon).bind(7, n.data);
        insert.bind(8, toMs(n.scheduledAt)).bind(9, toMs(n.fireAt));
        insert.run();
    });
    return n.id;
}

std::vector<Notification> NotificationSchedule::pending() const {
    std::vector<Notification> out;
    for (const auto& [id, n] : rows_) {
        if (!n.delivered()) out.push_back(n);
    }
    // The map runs in id order, not by time, hence the sort.
    return sorted(std::move(out), false);
}

std::vector<Notification> NotificationSchedule::delivered() const {
    std::vector<Notification> out;
    for (const auto& [id, n] : rows_) {
        if (n.delivered()) out.push_back(n);
    }
    return sorted(std::move(out), true);
}

std::size_t NotificationSchedule::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(rows_.begin(), rows_.end(), [](const auto& row) { return !row.second.delivered(); }));
}

// Scans all rows for the earliest pending time; empty when nothing is pending.
std::optional<std::int64_t> NotificationSchedule::nextDueMs() const {
    std::optional<std::int64_t> due;
    for (const auto& [id, n] : rows_) {
        if (!n.delivered() && (!due || toMs(n.fireAt) < *due)) due = toMs(n.fireAt);
    }
    return due;
}

std::vector<Notification> NotificationSchedule::deliverDue(std::int64_t nowMs) {
    std::vector<Notification> due;
    std::vector<std::int64_t> ids;
    for (auto& [id, n] : rows_) {
        // A notification due exactly now counts as due: with nowMs 5000, one at 5000 is delivered
        // and one at 5001 waits.
        if (n.delivered() || toMs(n.fireAt) > nowMs) continue;
        // Stamped before the copy is taken, so the returned rows carry their delivery time as
        // well.
        n.deliveredAt = fromMs(nowMs);
        due.push_back(n);
        ids.push_back(id);
    }
    // With nothing due, no job is posted.
    if (ids.empty()) return due;
    store_.post([ids, nowMs](Database& db) {
        Statement update = db.prepare("UPDATE notification SET delivered_at_ms = ?1 WHERE id = ?2");
        // One prepared statement serves every id, bound anew each time round.
        for (const std::int64_t id : ids) {
            update.bind(1, nowMs).bind(2, id);
            update.run();
        }
    });
    // The toasts come in the order they fell due.
    return sorted(std::move(due), false);
}

void NotificationSchedule::removeDelivered(std::int64_t id) {
    const auto it = rows_.find(id);
    // An unknown id is ignored as well, so dismissing the same one twice does no harm.
    if (it == rows_.end() || !it->second.delivered()) return;
    rows_.erase(it);
    store_.post([id](Database& db) {
        Statement remove = db.prepare("DELETE FROM notification WHERE id = ?1");
        remove.bind(1, id);
        remove.run();
    });
}

// Channels stay, and nextId_ is not reset, so ids handed out earlier in this run are not given
// again.
void NotificationSchedule::removeAll() {
    rows_.clear();
    store_.post([](Database& db) { db.exec("DELETE FROM notification"); });
}

}  // namespace zuvy
