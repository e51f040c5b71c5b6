#include "platform/store/ProfileWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/store/ProfileFile.h"

namespace zuvy {

using namespace std::chrono_literals;
using profile_file::oneLine;

namespace {

// A frame's changes come within microseconds of each other; this lets them
// share one commit and still keeps what a crash can lose to a few milliseconds.
constexpr auto kGather = 5ms;
// A lock held by another program is waited for this long per try, so that a
// flush at a scene change never stalls for long; at exit, for the longer one.
constexpr int kBusyMillis = 100;
constexpr int kFinalBusyMillis = 2000;
// While the disk refuses, tries come this often, then less and less often.
constexpr auto kFirstRetry = 250ms;
constexpr auto kLongestRetry = 4s;
// Past this many frames (a page each) the log is copied back into the file
// after a commit, so that the next commit starts it over from the beginning.
constexpr int kCheckpointFrames = 128;

// Result codes that say something about the disk or another program, not
// about the work: the whole commit waits for a later try.
bool isCircumstance(int primaryCode) {
    switch (primaryCode) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL: return true;
        default: return false;
    }
}

int countFrames(void* frames, sqlite3*, const char*, int count) {
    *static_cast<int*>(frames) = count;
    return SQLITE_OK;
}

}  // namespace

std::chrono::milliseconds ProfileWriter::retryDelay(int failures) {
    if (failures <= 1) return kFirstRetry;
    // Doubling from the first, stopped before the shift could overflow.
    const int doublings = std::min(failures - 1, 16);
    return std::min<std::chrono::milliseconds>(kFirstRetry * (1 << doublings), kLongestRetry);
}

ProfileWriter::ProfileWriter(Values values) : values_(std::move(values)), gather_(kGather) {}

ProfileWriter::ProfileWriter(Values values, Database connection, std::filesystem::path file, bool ownThread)
    : file_(std::move(file)), values_(std::move(values)), gather_(kGather), db_(std::move(connection)) {
    sqlite3_busy_timeout(db_->handle(), kBusyMillis);
    db_->exec("PRAGMA trusted_schema = OFF");
    db_->queryText("PRAGMA journal_mode = WAL");
    // FULL: a commit is on disk, not just in the system's cache, when it returns.
    db_->exec("PRAGMA synchronous = FULL");
    // Replaces the automatic checkpoints: this thread decides when to run them.
    sqlite3_wal_hook(db_->handle(), &countFrames, &walFrames_);
    upsert_ = db_->prepare(
        "INSERT INTO kv (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    remove_ = db_->prepare("DELETE FROM kv WHERE key = ?1");
    if (ownThread) thread_ = std::thread([this] { run(); });
}

ProfileWriter::~ProfileWriter() { shutdown(); }

std::optional<int> ProfileWriter::get(std::string_view key) const {
    const std::lock_guard guard(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

ProfileWriter::Values ProfileWriter::entries() const {
    const std::lock_guard guard(mutex_);
    return values_;
}

void ProfileWriter::markDirty(std::string_view key) {
    ++changes_;
    if (!onFile()) {
        attempted_ = durable_ = changes_;
        return;
    }
    if (!hasWork()) firstPending_ = Clock::now();
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

void ProfileWriter::set(std::string_view key, int value) {
    {
        const std::lock_guard guard(mutex_);
        const auto it = values_.find(key);
        if (it != values_.end()) {
            // Scripts set the same value every frame; only changes go to the disk.
            if (it->second == value) return;
            it->second = value;
        } else {
            values_.emplace(std::string(key), value);
        }
        markDirty(key);
    }
    wake_.notify_one();
}

void ProfileWriter::erase(std::string_view key) {
    {
        const std::lock_guard guard(mutex_);
        const auto it = values_.find(key);
        if (it == values_.end()) return;
        values_.erase(it);
        markDirty(key);
    }
    wake_.notify_one();
}

void ProfileWriter::replaceAll(const Values& values) {
    {
        const std::lock_guard guard(mutex_);
        for (auto it = values_.begin(); it != values_.end();) {
            if (values.contains(it->first)) {
                ++it;
                continue;
            }
            const std::string key = it->first;
            it = values_.erase(it);
            markDirty(key);
        }
        for (const auto& [key, value] : values) {
            const auto it = values_.find(key);
            if (it != values_.end() && it->second == value) continue;
            values_[key] = value;
            markDirty(key);
        }
    }
    wake_.notify_one();
}

void ProfileWriter::post(Job job) {
    if (!onFile()) return;
    {
        const std::lock_guard guard(mutex_);
        if (!hasWork()) firstPending_ = Clock::now();
        jobs_.push_back(std::move(job));
        ++changes_;
    }
    wake_.notify_one();
}

void ProfileWriter::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = changes_;
    if (threadless() && !stopping_ && !failing_ && hasWork()) {
        commitPending(lock);
        return;
    }
    if (!thread_.joinable() || stopping_ || failing_ || attempted_ >= target) return;
    flushWanted_ = true;
    wake_.notify_one();
    settled_.wait(lock, [&] { return attempted_ >= target || failing_ || stopping_; });
}

void ProfileWriter::pump() {
    std::unique_lock lock(mutex_);
    if (!threadless() || stopping_ || !hasWork()) return;
    const Clock::time_point now = Clock::now();
    if (failing_ ? now < retryAt_ : now < firstPending_ + gather_) return;
    commitPending(lock);
}

std::uint64_t ProfileWriter::changes() const {
    const std::lock_guard guard(mutex_);
    return changes_;
}

void ProfileWriter::setGatherDelay(std::chrono::milliseconds delay) {
    {
        const std::lock_guard guard(mutex_);
        gather_ = delay;
    }
    wake_.notify_one();
}

std::uint64_t ProfileWriter::durableChanges() const {
    const std::lock_guard guard(mutex_);
    return durable_;
}

void ProfileWriter::note(std::string line) {
    notes_.push_back(std::move(line));
    hasNotes_.store(true, std::memory_order_release);
}

std::vector<std::string> ProfileWriter::takeNotes() {
    const std::lock_guard guard(mutex_);
    hasNotes_.store(false, std::memory_order_release);
    return std::exchange(notes_, {});
}

std::vector<std::string> ProfileWriter::shutdown() {
    if (threadless()) {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        while (hasWork() && commitPending(lock)) {
        }
        const bool healthy = !failing_;
        lock.unlock();
        close(healthy);
    }
    if (thread_.joinable()) {
        {
            const std::lock_guard guard(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        settled_.notify_all();
        thread_.join();
    }
    return takeNotes();
}

ProfileWriter::Batch ProfileWriter::takeBatch() {
    Batch batch;
    batch.values.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        batch.values.emplace_back(key, it != values_.end() ? std::optional<int>(it->second) : std::nullopt);
    }
    dirty_.clear();
    batch.jobs = std::exchange(jobs_, {});
    batch.through = changes_;
    flushWanted_ = false;
    return batch;
}

void ProfileWriter::settle(Batch& batch, const std::optional<Failure>& failure) {
    attempted_ = batch.through;
    if (!failure) {
        durable_ = batch.through;
        if (failing_) {
            failing_ = false;
            note("store: saving to " + file_.string() + " works again; " + std::to_string(batch.values.size()) +
                 " earlier value(s) saved now");
        }
        failures_ = 0;
    } else {
        // Later changes of the same keys are newer; the next commit takes the values as they are then.
        for (auto& [key, value] : batch.values) {
            if (!dirty_.contains(key)) dirty_.insert(std::move(key));
        }
        std::vector<Job> again;
        for (Job& job : batch.jobs) {
            if (job) again.push_back(std::move(job));
        }
        again.insert(again.end(), std::make_move_iterator(jobs_.begin()), std::make_move_iterator(jobs_.end()));
        jobs_ = std::move(again);
        if (!failing_) {
            failing_ = true;
            if (failure->primaryCode == SQLITE_BUSY || failure->primaryCode == SQLITE_LOCKED) {
                note("store: " + file_.string() +
                     " is locked by another program; the game goes on, keeping changes in memory, and saves "
                     "them once the lock is gone");
            } else {
                note("store: could not save to " + file_.string() + " (" + failure->message +
                     "); keeping the changes in memory and trying again");
            }
        }
        failures_ = std::min(failures_ + 1, 1000);
        retryAt_ = Clock::now() + retryDelay(failures_);
    }
    settled_.notify_all();
}

void ProfileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || hasWork(); });
        if (!stopping_) {
            // Healthy: let the rest of the frame's changes join. Failing: wait for the next try.
            const Clock::time_point until = failing_ ? retryAt_ : Clock::now() + gather_;
            wake_.wait_until(lock, until, [this] { return stopping_ || (!failing_ && flushWanted_); });
        }
        if (!hasWork()) {
            if (stopping_) break;
            continue;
        }
        if (!commitPending(lock)) break;
    }
    const bool healthy = !failing_;
    lock.unlock();
    close(healthy);
}

bool ProfileWriter::commitPending(std::unique_lock<std::mutex>& lock) {
    Batch batch = takeBatch();
    const bool last = stopping_;
    lock.unlock();
    const std::optional<Failure> failure = commit(batch, last);
    lock.lock();
    settle(batch, failure);
    if (hasWork()) firstPending_ = Clock::now();
    if (last) {
        if (failure) {
            note("store: " + std::to_string(dirty_.size() + jobs_.size()) + " change(s) could not be saved to " +
                 file_.string() + " (" + failure->message + ") and are lost");
        }
        return false;
    }
    if (!failure && walFrames_ >= kCheckpointFrames) {
        lock.unlock();
        checkpoint(SQLITE_CHECKPOINT_PASSIVE);
        lock.lock();
    }
    return true;
}

void ProfileWriter::close(bool healthy) {
    if (healthy) checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
    upsert_ = Statement();
    remove_ = Statement();
    db_.reset();
}

std::optional<ProfileWriter::Failure> ProfileWriter::commit(Batch& batch, bool last) {
    if (last) sqlite3_busy_timeout(db_->handle(), kFinalBusyMillis);
    try {
        db_->exec("BEGIN IMMEDIATE");
        try {
            for (Job& job : batch.jobs) runJob(job);
            for (const auto& [key, value] : batch.values) {
                if (value) {
                    upsert_.bind(1, key).bind(2, *value);
                    upsert_.run();
                } else {
                    remove_.bind(1, key);
                    remove_.run();
                }
            }
            db_->exec("COMMIT");
        } catch (...) {
            // A failed COMMIT may or may not have ended the transaction itself.
            if (sqlite3_get_autocommit(db_->handle()) == 0)
                sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const DatabaseError& e) {
        return Failure{e.primaryCode(), oneLine(e.what())};
    }
    return std::nullopt;
}

// A job that fails for its own reasons is dropped with a line; one that meets
// a full or locked disk fails the whole commit, to be tried again.
void ProfileWriter::runJob(Job& job) {
    if (!job) return;
    db_->exec("SAVEPOINT job");
    std::string refused;
    try {
        job(*db_);
    } catch (const DatabaseError& e) {
        if (isCircumstance(e.primaryCode())) throw;
        refused = e.what();
    } catch (const std::exception& e) {
        refused = e.what();
    }
    if (!refused.empty()) {
        db_->exec("ROLLBACK TO job");
        job = nullptr;
        const std::lock_guard guard(mutex_);
        note("store: a change to " + file_.string() + " was refused and dropped (" + oneLine(refused) + ")");
    }
    db_->exec("RELEASE job");
}

void ProfileWriter::checkpoint(int mode) {
    int logFrames = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_->handle(), nullptr, mode, &logFrames, &copied);
    // Busy: a reader still uses the log; the next commit past the limit tries again.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) {
        checkpointReported_ = false;
    } else if (!checkpointReported_) {
        checkpointReported_ = true;
        const std::lock_guard guard(mutex_);
        note("store: checkpoint of " + file_.string() + " failed: " + sqlite3_errmsg(db_->handle()) +
             "; the log is kept and folded in later");
    }
}

}  // namespace zuvy
