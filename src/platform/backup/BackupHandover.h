#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/EngineSystem.h"
#include "platform/store/ProfileBackup.h"

namespace zuvy {

class Engine;

// Whether the front end can hand the player a file with their profile's
// backup in it, and take one back from them: the browser offers a download
// and a file upload; the desktop writes into the player's data folder; a
// headless run has no player to hand anything to. The settings screen asks
// here, so game code never learns which front end runs it.
// Frame thread only.
class BackupHandover : public Service {
public:
    virtual ~BackupHandover() = default;

    // Whether the settings screen offers to save a backup, and to load one.
    virtual bool canSave() const { return false; }
    virtual bool canLoad() const { return false; }

    // `values` written as a backup and handed to the player as `fileName`
    // (a dated name). Returns where the player finds it: the download's
    // name, a path. Throws ProfileBackup::Refused; nothing is handed then.
    virtual std::string save(const ProfileBackup::Values& values, const std::string& fileName);

    // Asks the player for a backup to load. What they chose arrives in a
    // later frame through takeChosen(); nothing arrives when they give up.
    virtual void askForFile() {}
    // The file the player handed in, written where the game can read it;
    // an empty path when it could not be taken (too large, unreadable).
    // The front end removes the file once it has been asked for again.
    virtual std::optional<std::filesystem::path> takeChosen() { return std::nullopt; }

    // A line for the settings screen that outlives a reload of the menu
    // (a loaded backup reloads it, so that everything shows the new profile).
    void keepLine(std::string line) { kept_ = std::move(line); }
    std::string takeKeptLine() { return std::exchange(kept_, {}); }

private:
    std::string kept_;
};

template <>
struct DefaultService<BackupHandover> {
    static std::unique_ptr<BackupHandover> create(Engine&) { return std::make_unique<BackupHandover>(); }
};

}  // namespace zuvy
