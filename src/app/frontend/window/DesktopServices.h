#pragma once

namespace zuvy {
class Engine;
}

namespace zuvy::frontend {

// What the desktop's window adds to the engine that the browser's page does
// its own way: reminders to the desktop's notification daemon (one line in
// the log when there is none; the in-game reminders come either way) and
// the settings screen's backup saved beside the profile.
void installDesktopServices(Engine& engine);

}  // namespace zuvy::frontend
