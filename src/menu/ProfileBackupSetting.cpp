/*
 * Moves the profile out to a file and back in, leaving the exchange of files with the player to
 * the BackupHandover service. Saving finishes within the press, but loading is spread over frames:
 * Load only asks for a file, onFrame polls until one has been chosen, and takeIn imports it and
 * requests the active scene again. The success line is left with the handover across that reload,
 * and onFirstFrame collects it. A refusal is shown at once and reloads nothing.
 */
#include "menu/ProfileBackupSetting.h"

#include <cstdio>
#include <ctime>

#include "menu/UIController.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/backup/BackupHandover.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "profile/PlayerSettings.h"

namespace zuvy {

namespace {

BackupHandover& handover() { return Engine::current().service<BackupHandover>(); }

}  // namespace

// The date is zero-padded with the year first, so names sort by day. Two backups made on one UTC
// day get the same name.
std::string ProfileBackupSetting::fileName(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char day[40];
    // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 are written as 2027 and 01.
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return std::string("zuvy-girl-profile-") + day + ".db";
}

std::string ProfileBackupSetting::refusalLine(ProfileBackup::Refused::Why why) {
    switch (why) {
        case ProfileBackup::Refused::Why::NotAProfile:
            return "That file is not a Zuvy Girl backup. Nothing was changed.";
        case ProfileBackup::Refused::Why::Newer:
            return "That backup is from a newer version of the game. Nothing was changed.";
        case ProfileBackup::Refused::Why::Damaged: return "That backup is damaged. Nothing was changed.";
        case ProfileBackup::Refused::Why::Unreadable: break;
    }
    // Reached by Unreadable and by a reason without a case of its own.
    return "That file could not be read. Nothing was changed.";
}

void ProfileBackupSetting::onFirstFrame() {
    BackupHandover& files = handover();
    // Done here too, so the buttons are right before the first onFrame.
    showButtons(files);
    // The menu was opened afresh after a load: back to the screen the player was on.
    if (std::string kept = files.takeKeptLine(); !kept.empty()) {
        // Navigating hides the other panels and opens the settings screen, where the line is to be
        // read. An ordinary start has no kept line and stays where it is.
        if (UIController* controller = menu.get()) controller->SwitchToSettings();
        show(kept);
    }
}

// The front end may set up its handover after the start scene's first frame.
void ProfileBackupSetting::showButtons(const BackupHandover& files) {
    const auto shown = [](const Handle<SceneObject>& button, bool on) {
        // Runs every frame, so the button is touched only when its state really changes.
        if (SceneObject* b = button.get(); b != nullptr && b->activeSelf() != on) b->setActive(on);
    };
    shown(saveButton, files.canSave());
    shown(loadButton, files.canLoad());
}

void ProfileBackupSetting::onFrame() {
    showButtons(handover());
    // Taking the choice removes the need for a flag here. No choice leaves the line as it is,
    // while an empty path is reported as a file that could not be read.
    if (const auto chosen = handover().takeChosen()) {
        if (chosen->empty()) {
            show(refusalLine(ProfileBackup::Refused::Why::Unreadable));
            return;
        }
        takeIn(*chosen);
    }
}

void ProfileBackupSetting::Save() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    Engine& engine = Component::engine();
    const std::string name = fileName(engine.service<WallClock>().nowUnixSeconds());
    try {
        // The handover answers with where the file went, and that is what the player is told, not
        // the suggested name.
        const std::string where = handover().save(engine.store().entries(), name);
        engine.log().write("profile: backup saved as " + where);
        show("Backup saved: " + where);
    } catch (const ProfileBackup::Refused& e) {
        engine.log().write(std::string("profile: cannot save a backup: ") + e.what());
        show("The backup could not be saved.");
    }
}

void ProfileBackupSetting::Load() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    // Returns without a file; the answer is picked up by onFrame in a later frame.
    handover().askForFile();
}

void ProfileBackupSetting::takeIn(const std::filesystem::path& file) {
    Engine& engine = Component::engine();
    try {
        const auto imported = ProfileBackup::importInto(file, engine.store());
        for (const auto& note : imported.notes) engine.log().write("profile: import: " + note);
        engine.log().write("profile: imported " + std::to_string(imported.values) + " values from a backup");
    } catch (const ProfileBackup::Refused& e) {
        engine.log().write(std::string("profile: cannot import: ") + e.what() +
                           "; the current profile was not touched");
        show(refusalLine(e.why()));
        // Leaves before the settings are applied and the scene is requested, so the running menu
        // goes on undisturbed.
        return;
    }
    // The panels read the profile as they open; the menu is opened afresh
    // on the new one, with the player's settings of that profile applied.
    PlayerSettings::applyAll(engine);
    // Handed over before the reload, because this component and its text belong to the scene being
    // replaced.
    handover().keepLine("Backup loaded: your progress is as it was saved.");
    engine.scenes().requestLoad(engine.scenes().activeSceneName());
}

void ProfileBackupSetting::show(const std::string& text) {
    if (Text* t = line.get()) t->text = text;
}

ZUVY_REGISTER(ProfileBackupSetting) {
    using P = ProfileBackupSetting;
    cls.base<Component>()
        .field("saveButton", &P::saveButton)
        .field("loadButton", &P::loadButton)
        .field("line", &P::line)
        .field("menu", &P::menu)
        .op("Save", &P::Save)
        .op("Load", &P::Load);
}

}  // namespace zuvy
