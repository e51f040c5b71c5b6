#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zuvy::web {

// The profile's folder in the browser's own storage: an IndexedDB-backed
// file system mounted at kFolder. Files written there live in memory until
// sync() copies them to IndexedDB; a page closed before then loses them.
class BrowserStorage {
public:
    static constexpr const char* kFolder = "/profile";

    // Mounts the folder and reads what IndexedDB holds into it; `ready` is
    // called once, with "" on success or why the browser refused (private
    // mode, no IndexedDB, a failed read), in which case the game plays in
    // memory.
    static void open(std::function<void(const std::string& whyNot)> ready);
    // Copies the folder's files to IndexedDB unless a copy is under way;
    // one more copy follows a request made while one runs.
    // `through`: the profile's changes the copy covers (Store::durableChanges).
    static void sync(std::uint64_t through);
    static bool syncing();
    // The changes the last finished copy holds: what a closed page keeps.
    static std::uint64_t saved();
    // How many copies have finished, and the last one's complaint ("" if none).
    static int syncsDone();
    static std::string lastSyncError();
};

}  // namespace zuvy::web
