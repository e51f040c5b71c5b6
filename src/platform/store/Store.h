#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/Database.h"

namespace zuvy {

// The player's persisted integers ("Diamonds", "SelChar", "LevelCompleted"...).
// Reads come from memory; each write is on disk before setInt returns.
// Calls may come from any thread; the frame thread is the expected caller.
class Store {
public:
    using Reporter = std::function<void(const std::string& line)>;

    // Unit tests and scenario runs: nothing touches the disk.
    static std::unique_ptr<Store> inMemory();

    // Opens or creates the profile at `path`, creating missing folders.
    //  - A damaged or foreign file (not SQLite, or SQLite without our application id
    //    and schema) is renamed to "<name>.damaged-YYYYMMDD-HHMMSS[-N]" together with
    //    its -wal/-shm/-journal companions, `report` gets one line naming both paths,
    //    and a fresh profile is created: the game starts from defaults.
    //  - A file that cannot be used but is not known to be damaged (a folder, a
    //    profile from a newer game version, no permission, locked by another
    //    program) is left untouched: `report` gets one line and the returned store
    //    keeps values in memory only (path() is empty).
    // Opening a path that is already open in this process returns another handle
    // on the same profile: both see the same values.
    static std::unique_ptr<Store> open(const std::filesystem::path& path, Reporter report);

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // The last handle on a profile stops its checkpoint thread and checkpoints.
    ~Store();

    int getInt(std::string_view key, int fallback = 0) const;
    bool has(std::string_view key) const;
    // Durable once it returns. If the disk refuses the write (full, I/O error) the
    // value is kept in memory, one line is reported, and the write is retried with
    // later writes; nothing is thrown.
    void setInt(std::string_view key, int value);
    void remove(std::string_view key);
    // Every key and value, in key order: what a recorded play session writes
    // first so that its replay starts from the same profile.
    std::vector<std::pair<std::string, int>> entries() const;

    // The profile's connection, for services that keep their own tables in the
    // same file (the notification schedule). Use it from the thread that owns the store.
    Database& database();
    const std::filesystem::path& path() const;  // empty for in-memory

private:
    struct Profile;  // shared by every handle on one file

    Store(std::shared_ptr<Profile> profile, std::filesystem::path path, Reporter report);

    std::shared_ptr<Profile> profile_;
    std::filesystem::path path_;
    Reporter report_;
};

// $XDG_DATA_HOME/zuvy-girl/profile.db if XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/zuvy-girl/profile.db. Folders are created by open().
std::filesystem::path defaultProfilePath();

}  // namespace zuvy
