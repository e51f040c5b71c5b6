#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Threads.h"
#include "platform/store/Database.h"

namespace zuvy {

// The values of one profile in memory, and the thread that commits their
// changes to its file. A change lands in memory at once, so every read sees
// it; the thread lets the rest of a frame's changes join for a moment and
// commits them in one transaction with a full sync. The caller never waits
// for the disk, and a crash loses only what changed in the last few
// milliseconds before it. Any thread may call any member.
//
// Without a thread of its own (a build without threads) the same commits
// happen on the caller's thread: pump(), which the frame loop calls every
// frame, commits what has gathered for the same few milliseconds, and
// flush() and shutdown() commit at once.
class ProfileWriter {
public:
    using Values = std::map<std::string, int, std::less<>>;
    // Work on the profile's own connection inside a commit (services that keep
    // tables of their own in the profile). It may run more than once: a commit
    // that fails is rolled back and tried again in full.
    using Job = std::function<void(Database&)>;

    // In memory only: changes are kept for the run, jobs are dropped.
    explicit ProfileWriter(Values values);
    // `connection` is open on `file`, which has been vetted; the thread takes it over.
    ProfileWriter(Values values, Database connection, std::filesystem::path file, bool ownThread = kOwnThreads);
    ~ProfileWriter();
    ProfileWriter(const ProfileWriter&) = delete;
    ProfileWriter& operator=(const ProfileWriter&) = delete;

    std::optional<int> get(std::string_view key) const;
    Values entries() const;
    void set(std::string_view key, int value);
    void erase(std::string_view key);
    // Every value at once (a backup taken in): keys `values` lacks go, the
    // others take its values. One step under the lock, so no reader sees a
    // mix, and every key changed goes to disk in the same commit.
    void replaceAll(const Values& values);
    void post(Job job);

    // Returns once every change made before the call has been tried on the
    // disk. While the disk refuses changes it returns at once: they stay in
    // memory and are retried every so often.
    void flush();
    // Without a thread of its own: commits the changes that have gathered
    // long enough (or retries a refused commit when its time has come).
    // With one, nothing to do.
    void pump();
    // Changes made so far, and how many of them are on disk: every change up
    // to that count, in the order made.
    std::uint64_t changes() const;
    std::uint64_t durableChanges() const;
    // How long a change waits for others to join its commit (a few
    // milliseconds). Tests set a long one, so that what is on disk at a
    // given moment is down to flush() alone.
    void setGatherDelay(std::chrono::milliseconds delay);

    // How long the writer waits before its next try after `failures` failed
    // commits in a row (disk full, locked): soon after a hiccup, then less
    // and less often, never rarer than every 4 s.
    static std::chrono::milliseconds retryDelay(int failures);

    bool hasNotes() const { return hasNotes_.load(std::memory_order_acquire); }
    // Lines for the log from the thread, oldest first.
    std::vector<std::string> takeNotes();
    // Commits what is left (waiting longer for a lock than a frame would),
    // folds the write-ahead log into the file and stops the thread. Returns
    // the last notes, "lost" among them if the disk refused to the end.
    std::vector<std::string> shutdown();

private:
    using Clock = std::chrono::steady_clock;
    struct Batch {
        std::vector<std::pair<std::string, std::optional<int>>> values;
        std::vector<Job> jobs;
        std::uint64_t through = 0;  // the changes it makes durable
    };
    struct Failure {
        int primaryCode = 0;
        std::string message;
    };

    bool onFile() const { return !file_.empty(); }
    // Call with the mutex held.
    bool hasWork() const { return !dirty_.empty() || !jobs_.empty(); }
    void markDirty(std::string_view key);
    void note(std::string line);
    Batch takeBatch();
    void settle(Batch& batch, const std::optional<Failure>& failure);

    // One commit of what is pending, and the checkpoint after it. Call with
    // the mutex held; false once the last commit (stopping) is done.
    bool commitPending(std::unique_lock<std::mutex>& lock);
    // Folds the log into the file and closes the connection.
    void close(bool healthy);
    bool threadless() const { return onFile() && !thread_.joinable() && db_.has_value(); }

    // On the thread, without the mutex.
    void run();
    std::optional<Failure> commit(Batch& batch, bool last);
    void runJob(Job& job);
    void checkpoint(int mode);

    const std::filesystem::path file_;  // empty: in memory only

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the thread: work, a flush, a stop
    std::condition_variable settled_;  // flushers: a commit was tried
    Values values_;
    std::set<std::string, std::less<>> dirty_;  // keys whose value in memory is not on disk yet
    std::vector<Job> jobs_;
    std::uint64_t changes_ = 0;
    std::uint64_t attempted_ = 0;
    std::uint64_t durable_ = 0;
    bool flushWanted_ = false;
    bool failing_ = false;
    int failures_ = 0;  // failed commits in a row
    Clock::duration gather_;
    Clock::time_point retryAt_{};
    bool stopping_ = false;
    Clock::time_point firstPending_{};  // without a thread: when the oldest change not yet tried was made
    std::vector<std::string> notes_;
    std::atomic<bool> hasNotes_{false};

    // The thread's own.
    std::optional<Database> db_;
    Statement upsert_;
    Statement remove_;
    int walFrames_ = 0;  // frames in the write-ahead log after the last commit
    bool checkpointReported_ = false;
    std::thread thread_;  // last: started once everything above exists
};

}  // namespace zuvy
