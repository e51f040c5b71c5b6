#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/Database.h"
#include "platform/store/ProfileWriter.h"

namespace zuvy {

// The player's persisted integers ("Diamonds", "SelChar", "LevelCompleted"...).
// Reads and writes work on memory, so neither ever waits for the disk: a
// writer thread commits the changes a few milliseconds later, a frame's worth
// together, with a full sync. A crash loses only the changes of the last few
// milliseconds; flush() waits for what is pending (scene changes, focus loss,
// and the last handle's destruction at exit do).
// Calls may come from any thread; the frame thread is the expected caller.
class Store {
public:
    using Reporter = std::function<void(const std::string& line)>;
    // See ProfileWriter::Job: SQL for a service's own tables, run by the
    // writer thread inside the next commit.
    using Job = ProfileWriter::Job;

    // Unit tests and scenario runs: nothing touches the disk.
    static std::unique_ptr<Store> inMemory();

    // Opens or creates the profile at `path`, creating missing folders.
    //  - A damaged or foreign file (not SQLite, or SQLite without our application id
    //    and schema) is renamed to "<name>.damaged-YYYYMMDD-HHMMSS[-N]" together with
    //    its -wal/-shm/-journal companions, `report` gets one line naming both paths,
    //    and a fresh profile is created: the game starts from defaults.
    //  - A write-ahead log beside a good profile that is not one is renamed the same
    //    way (with one line) and the profile opens without it.
    //  - A file that cannot be used but is not known to be damaged (a folder, a
    //    profile from a newer game version, no permission to write it, locked by
    //    another program) is left untouched: `report` gets one line and the returned
    //    store keeps values in memory only (path() is empty). A readable file's
    //    values are read first.
    // Opening a path that is already open in this process returns another handle
    // on the same profile: both see the same values.
    static std::unique_ptr<Store> open(const std::filesystem::path& path, Reporter report);

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // The last handle on a profile waits for what is pending, then closes it.
    ~Store();

    int getInt(std::string_view key, int fallback = 0) const;
    bool has(std::string_view key) const;
    // In memory at once, on disk a few milliseconds later. If the disk refuses
    // (full, locked by another program, an I/O error) the value stays in
    // memory, one line is reported, and the writer tries again every so often.
    void setInt(std::string_view key, int value);
    void remove(std::string_view key);
    // The whole profile's values at once (a backup taken in while the game
    // runs): keys `values` lacks go, the others take its values, in one step
    // that readers see whole and one commit puts on disk.
    void replaceAll(const std::vector<std::pair<std::string, int>>& values);
    // Every key and value, in key order: what a recorded play session writes
    // first so that its replay starts from the same profile.
    std::vector<std::pair<std::string, int>> entries() const;

    // Returns once every change made before the call has been tried on the
    // disk; at once while the disk refuses changes (they stay in memory).
    void flush();
    // Changes so far (writes that changed a value, and posted jobs), and how
    // many of them are on disk: all of the first durableChanges(), in order.
    std::uint64_t changes() const;
    std::uint64_t durableChanges() const;
    // See ProfileWriter::setGatherDelay: for tests that must know what is on disk.
    void setGatherDelay(std::chrono::milliseconds delay);
    // Hands the writer thread's lines to the reporter; cheap when there are
    // none. Where the writer has no thread of its own, first commits what
    // has gathered. The engine calls it every frame.
    void report();

    // Runs `job` on the writer's connection inside the next commit. Dropped
    // by stores that keep values in memory only.
    void post(Job job);
    // A connection for reading the profile's tables (a service loading its own
    // at start). Writes go through post(). Use it from the thread that owns the store.
    Database& database();
    const std::filesystem::path& path() const;  // empty for in-memory

private:
    struct Profile;  // shared by every handle on one file

    Store(std::shared_ptr<Profile> profile, std::filesystem::path path, Reporter report);
    void say(const std::vector<std::string>& lines) const;

    std::shared_ptr<Profile> profile_;
    std::filesystem::path path_;
    Reporter report_;
};

// $XDG_DATA_HOME/zuvy-girl/profile.db if XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/zuvy-girl/profile.db. Folders are created by open().
std::filesystem::path defaultProfilePath();

}  // namespace zuvy
