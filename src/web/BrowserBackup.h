#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/backup/BackupHandover.h"

namespace zuvy::web {

// The profile's backup in the browser: saved as a download of the page
// (a Blob under a dated name), loaded from a file the player picks with
// the browser's own file chooser. Both pass through the module's memory
// file system, outside the folder that is copied to IndexedDB.
class BrowserBackup : public BackupHandover {
public:
    static constexpr const char* kSaving = "/tmp/zuvy-backup-saving";
    static constexpr const char* kChosen = "/tmp/zuvy-backup-chosen.db";

    bool canSave() const override { return true; }
    bool canLoad() const override { return true; }
    std::string save(const ProfileBackup::Values& values, const std::string& fileName) override;
    void askForFile() override;
    std::optional<std::filesystem::path> takeChosen() override;
};

}  // namespace zuvy::web
