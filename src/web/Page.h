#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace zuvy::web {

// What the module asks of the page it runs in, and what it puts there
// beside the canvas: the turn-your-phone screen and the storage notice are
// plain page elements over the canvas, so they read at any pixel ratio.
namespace page {

// Once, at the start: a touch (or key, or click) starts Web Audio, as
// browsers require, and asks once whether reminders may be shown. (Full
// screen on the first tap and the canvas' size are the page's.)
void installHooks();
bool hidden();
// The canvas' size in CSS pixels, and the device's pixel ratio.
Vec2 canvasCssSize();
double devicePixelRatio();
void showTurnYourPhone(bool shown);
void showNotice(const std::string& text);
// Web Audio quiet while the page is away; on again when it is back.
void suspendAudio(bool suspended);
// The browser's notifications: whether the player allowed them (asking
// once, on a touch), and one shown now. False: the in-game toast only.
bool notificationsAllowed();
void notify(const std::string& title, const std::string& text);

// The file at `path` of the module's file system offered to the player as
// a download named `name`; false when the page could not.
bool offerDownload(const std::string& path, const std::string& name);
// The browser's file chooser (the touch that asked for it lets it open);
// the picked file's bytes are written to `path` when it has been read.
void chooseFile(const std::string& path);
// What the last chooser gave, once: the path written, "" when the file
// could not be read or was too large for a profile; nothing while the
// player is still choosing, or gave up.
std::optional<std::string> takeChosenFile();

}  // namespace page
}  // namespace zuvy::web
