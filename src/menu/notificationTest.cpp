/*
 * Initialises the notification service on the first frame and whenever focus returns; when focus
 * is lost, the menu's notificationbool decides between scheduling one reminder and initialising
 * again.
 */
#include "menu/notificationTest.h"

#include <chrono>

#include "menu/mymanager.h"
#include "platform/engine/Engine.h"
#include "platform/notifications/Notifications.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {

Notifications& notifications() { return Engine::current().service<Notifications>(); }

}  // namespace

void notificationTest::onFirstFrame() { notifications().initialize(true); }

void notificationTest::onFocusChanged(bool focus) {
    if (focus) {
        notifications().initialize(true);
        return;
    }
    const mymanager* menu = mymanager::instance.get();
    // With no live menu controller to ask, losing focus neither schedules nor initialises
    // anything.
    if (!menu) return;
    if (!menu->notificationbool) {
        notifications().initialize(true);
        return;
    }
    NotificationRequest request;
    request.title = "Zuvi Girl";
    request.text = "New Challenge Unlocked";
    // Adds up to one second after focus is lost.
    request.delay = std::chrono::hours(0) + std::chrono::minutes(0) + std::chrono::seconds(1);
    request.data = "from notification";
    notifications().schedule(request);
}

ZUVY_REGISTER(notificationTest) { cls.base<Component>(); }

}  // namespace zuvy
