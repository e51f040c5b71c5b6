/*
 * Schedules a local notification when the game loses focus, provided the challenge menu's flag is
 * up. The first frame, each return of focus and a lowered flag initialize the notification service
 * instead. The menu and its flag are both found through reflection, so with no menu a loss of
 * focus does nothing.
 */
#include "ads/notificationTest.h"

#include <chrono>

#include "platform/core/Handle.h"
#include "platform/engine/Engine.h"
#include "platform/notifications/Notifications.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/LateBinding.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy {

namespace {

Notifications& notifications() { return Engine::current().service<Notifications>(); }

}  // namespace

// The challenge menu keeps itself in a static named `instance`, and its
// class lives in another part of the game, so it is reached by name.
Object* notificationTest::challengeMenu() {
    const ClassInfo* cls = TypeRegistry::find("mymanager");
    if (!cls) return nullptr;
    const FieldInfo* field = cls->findField("instance");
    // A null object is enough for the address below only because the field is static, and the cast
    // to HandleBase needs a reference field.
    if (!field || !field->isStatic || field->type->kind != TypeKind::Reference) return nullptr;
    return static_cast<HandleBase*>(field->address(nullptr))->object();
}

void notificationTest::onFirstFrame() { notifications().initialize(true); }

void notificationTest::onFocusChanged(bool focus) {
    if (focus) {
        notifications().initialize(true);
        return;
    }
    Object* menu = challengeMenu();
    if (!menu) return;
    const Value flag = fieldByName(menu, "notificationbool");
    // The type is tested before the value is read, so a flag that is not a bool counts as lowered.
    if (!flag.is<bool>() || !flag.as<bool>()) {
        notifications().initialize(true);
        return;
    }
    NotificationRequest request;
    request.title = "Zuvi Girl";
    request.text = "New Challenge Unlocked";
    request.delay = std::chrono::hours(0) + std::chrono::minutes(0) + std::chrono::seconds(1);
    request.data = "from notification";
    notifications().schedule(request);
}

ZUVY_REGISTER(notificationTest) { cls.base<Component>(); }

}  // namespace zuvy
