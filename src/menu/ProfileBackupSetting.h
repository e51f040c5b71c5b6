#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/store/ProfileBackup.h"
#include "platform/ui/Text.h"

namespace zuvy {

class BackupHandover;
class UIController;

// The settings screen's backup of the profile: a file for the player to
// keep (skins, balance, progress, settings) and one taken back in, where the
// front end can hand files to the player (BackupHandover). A file taken in
// is checked as the command line's import checks it and replaces the whole
// profile at once; a refused one changes nothing and says why in one line.
// After a load the menu is opened afresh, so every panel shows the profile
// it now plays, and the settings screen comes back with the line.
class ProfileBackupSetting : public Component {
public:
    Handle<SceneObject> saveButton;
    Handle<SceneObject> loadButton;
    Handle<Text> line;
    Handle<UIController> menu;

    void onFirstFrame() override;
    void onFrame() override;
    void Save();
    void Load();

    // "zuvy-girl-profile-2027-01-03.db": the day the backup was made, in UTC.
    static std::string fileName(std::int64_t unixSeconds);
    // What the player reads when a file is refused.
    static std::string refusalLine(ProfileBackup::Refused::Why why);

private:
    void showButtons(const BackupHandover& files);
    void show(const std::string& text);
    void takeIn(const std::filesystem::path& file);
};

}  // namespace zuvy
