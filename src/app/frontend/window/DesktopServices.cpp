/*
 * Hands a ready engine its desktop extras: a notifier, if one is found, goes to the existing
 * Notifications service, and a backup handover is installed with the store's path.
 */
#include "app/frontend/window/DesktopServices.h"

#include <memory>
#include <string>

#include "app/frontend/window/DesktopBackup.h"
#include "platform/engine/Engine.h"
#include "platform/notifications/DesktopNotifier.h"
#include "platform/notifications/Notifications.h"
#include "platform/store/Store.h"

namespace zuvy::frontend {

void installDesktopServices(Engine& engine) {
    Log& log = engine.log();
    std::string whyNot;
    // Finding no notifier does not stop the start: `whyNot` gives the log its reason and the
    // backup is still installed.
    if (auto desktop = DesktopNotifier::find([&log](const std::string& line) { log.write(line); }, &whyNot))
        engine.service<Notifications>().setDesktop(std::move(desktop));
    else log.write("notifications: " + whyNot + "; reminders show in the game only");
    engine.install<BackupHandover>(std::make_unique<DesktopBackup>(engine.store().path()));
}

}  // namespace zuvy::frontend
