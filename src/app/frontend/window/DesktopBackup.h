#pragma once

#include <filesystem>
#include <string>

#include "platform/backup/BackupHandover.h"

namespace zuvy::frontend {

// The profile's backup on the desktop: saved into a "backups" folder beside
// the profile, the path shown to the player. Loading one is the command
// line's (--import-profile), with the game closed: a window without a file
// chooser has no way to ask for a file.
class DesktopBackup : public BackupHandover {
public:
    // `profile`: the profile's file; empty (a profile in memory) saves nothing.
    explicit DesktopBackup(std::filesystem::path profile) : profile_(std::move(profile)) {}

    bool canSave() const override { return !profile_.empty(); }
    std::string save(const ProfileBackup::Values& values, const std::string& fileName) override;

private:
    std::filesystem::path profile_;
};

}  // namespace zuvy::frontend
