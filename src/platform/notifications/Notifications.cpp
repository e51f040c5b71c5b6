/*
 * Stores reminders, delivers them once the clock reaches their due time and passes them to a
 * desktop notifier when one is set. nextDueMs_ caches the earliest due time, so the deliverDue()
 * that frame() runs can return at once when nothing is due. Code that changes pending reminders
 * must keep that cache right: the constructor and deliverDue() reread it, schedule() lowers it and
 * cancelAll() clears it.
 */
#include "platform/notifications/Notifications.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/store/Store.h"
#include "platform/text/Language.h"

namespace zuvy {

namespace {

// Drops what is below a millisecond, on due times and on the current time alike, so the two
// compare in one unit.
std::int64_t toMs(Notification::Time t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

}  // namespace

NotificationChannel Notifications::defaultChannel() {
    return NotificationChannel{"channel_id", "Default Channel", "Generic notifications", NotificationImportance::High};
}

Notifications::Notifications(Store& store, TimeSource clock)
    : schedule_(store), clock_(clock ? std::move(clock) : TimeSource(&std::chrono::system_clock::now)) {
    // Reminders kept in the profile from an earlier run count from the start.
    refreshNextDue();
}

void Notifications::setClock(TimeSource clock) {
    // nextDueMs_ can stay as it is, because due times are absolute and do not depend on the clock
    // in use.
    clock_ = clock ? std::move(clock) : TimeSource(&std::chrono::system_clock::now);
}

void Notifications::initialize(bool cancelPending) {
    if (schedule_.createChannel(defaultChannel())) ++channelsCreated_;
    if (cancelPending) cancelAll();
}

std::int64_t Notifications::schedule(const NotificationRequest& request) {
    if (request.delay.count() < 0)
        throw std::invalid_argument("a notification cannot be scheduled in the past (delay " +
                                    std::to_string(request.delay.count()) + " ms)");
    // Read once, so the range check, scheduledAt and fireAt all start from the same moment.
    const Notification::Time now = clock_();
    // fire_at is kept in milliseconds of a 64-bit clock; beyond that the sum would wrap.
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(Notification::Time::max() - now);
    if (request.delay >= limit)
        throw std::invalid_argument("a notification delay of " + std::to_string(request.delay.count()) +
                                    " ms is beyond the clock's range");
    Notification n;
    n.channelId = defaultChannel().id;
    n.title = request.title;
    n.text = request.text;
    n.smallIcon = request.smallIcon;
    n.largeIcon = request.largeIcon;
    n.data = request.data;
    n.scheduledAt = now;
    n.fireAt = now + request.delay;
    const std::int64_t id = schedule_.add(n);
    const std::int64_t due = toMs(n.fireAt);
    // With 5000 cached, a reminder due at 3000 replaces it and one due at 9000 leaves it.
    if (!nextDueMs_ || due < *nextDueMs_) nextDueMs_ = due;
    return id;
}

void Notifications::cancelAll() {
    schedule_.removeAll();
    nextDueMs_.reset();
}

std::vector<Notification> Notifications::pending() { return schedule_.pending(); }
std::size_t Notifications::pendingCount() { return schedule_.pendingCount(); }
std::vector<Notification> Notifications::delivered() { return schedule_.delivered(); }

// Only delivered reminders go, so the next due time cannot change here.
void Notifications::dismiss(std::int64_t id) { schedule_.removeDelivered(id); }

std::optional<NotificationChannel> Notifications::channel() { return schedule_.channel(defaultChannel().id); }

std::size_t Notifications::deliverDue() {
    const std::int64_t now = toMs(clock_());
    if (!nextDueMs_ || now < *nextDueMs_) return 0;
    // Marked as delivered before the desktop hears of it, so a send() that returns false still
    // leaves the toast in the game.
    const std::vector<Notification> due = schedule_.deliverDue(now);
    refreshNextDue();
    if (desktop_ && !due.empty()) {
        // The schedule keeps the game's English; the desktop shows the player's language.
        Language* language = Engine::exists() ? &Engine::current().service<Language>() : nullptr;
        const auto shown = [&](const std::string& s) { return language ? language->text(s) : s; };
        for (const Notification& n : due) desktop_->send(shown(n.title), shown(n.text));
    }
    return due.size();
}

void Notifications::refreshNextDue() { nextDueMs_ = schedule_.nextDueMs(); }

void Notifications::frame() {
    deliverDue();
    // Runs on frames without a delivery too, since started programs finish between reminders.
    if (desktop_) desktop_->reap();
}

std::unique_ptr<Notifications> DefaultService<Notifications>::create(Engine& engine) {
    engine.service<WallClock>();  // installed first, so it outlives this service
    // Looked up on every read: another backend may be installed for the clock later.
    auto deviceTime = [&engine] {
        // Whole seconds only: a 1500 ms delay set at second 10 falls due at 11.5 and is delivered
        // when the clock reads 12.
        return Notification::Time(std::chrono::seconds(engine.service<WallClock>().nowUnixSeconds()));
    };
    return std::make_unique<Notifications>(engine.store(), deviceTime);
}

}  // namespace zuvy
