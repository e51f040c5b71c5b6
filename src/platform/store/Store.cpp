#include "platform/store/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace zuvy {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// "Zuvy" in ASCII: how we tell our profile from any other SQLite file.
constexpr std::uint32_t kApplicationId = 0x5A757679;
// Schema of the values table; bump when it changes and migrate older files.
constexpr std::uint32_t kSchemaVersion = 1;

// The checkpoint thread lets a burst of writes land before copying pages back,
// and retries an incomplete pass this often even without new writes.
constexpr auto kCheckpointSettle = 50ms;
constexpr auto kCheckpointRetry = 2s;
// The log only starts over when a write finds it fully copied back. Writes that
// come faster than a checkpoint pass take always beat it, so past this many
// frames (4 KiB each) one short pass runs with writes held off.
constexpr int kCatchUpFrames = 512;

// Files SQLite keeps beside the database. They belong to it: moving the
// database without them would lose uncheckpointed writes, and leaving a stale
// -wal next to a fresh file would replay old pages into it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

using Lines = std::vector<std::string>;

// Not a profile of ours, or one we can no longer read: safe to set aside.
struct Damaged {
    std::string reason;
};
// Cannot be used, but nothing says it is damaged: leave it alone.
struct Unusable {
    std::string reason;
};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

bool present(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found && !ec;
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Looks at the 100-byte SQLite header without letting SQLite open the file:
// SQLite would happily roll back journals or rewrite pages of somebody else's database.
void inspectHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Unusable{"cannot be read: " + std::string(std::strerror(errno))};
    std::array<unsigned char, 100> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto got = in.gcount();
    if (got == 0) throw Damaged{"the file is empty"};
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
    if (got < static_cast<std::streamsize>(header.size()) ||
        std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
        throw Damaged{"not an SQLite database"};
    }
    const std::uint32_t applicationId = bigEndian32(&header[68]);
    if (applicationId != kApplicationId) {
        throw Damaged{applicationId == 0 ? "an SQLite database without our application id"
                                         : "an SQLite database of another application"};
    }
    const std::uint32_t version = bigEndian32(&header[60]);
    if (version > kSchemaVersion) {
        throw Unusable{"written by a newer version of the game (schema " +
                       std::to_string(version) + ")"};
    }
    if (version == 0) throw Damaged{"a profile without a schema version"};
}

void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Never replaces `to`: a set-aside file must not clobber an earlier one.
// Returns 0 or an errno value.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: check first, good enough within one game.
    if (present(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// Moves `file` and whichever companions exist to "<file>.damaged-STAMP[-N]"
// and returns the new name of `file`. Throws Unusable if that is impossible.
fs::path setAside(const fs::path& file) {
    const std::string stamp = timestamp();
    for (int n = 1; n < 10000; ++n) {
        std::string suffix = ".damaged-";
        suffix += stamp;
        if (n > 1) suffix += '-' + std::to_string(n);
        const fs::path aside = withSuffix(file, suffix);
        bool taken = present(aside);
        for (const char* companion : kCompanions) taken = taken || present(withSuffix(aside, companion));
        if (taken) continue;

        if (present(file)) {
            const int error = renameNoReplace(file, aside);
            if (error == EEXIST) continue;
            if (error != 0) {
                throw Unusable{"it could not be moved aside to " + aside.string() + ": " +
                               std::strerror(error)};
            }
        }
        for (const char* companion : kCompanions) {
            const fs::path from = withSuffix(file, companion);
            if (!present(from)) continue;
            if (const int error = renameNoReplace(from, withSuffix(aside, companion)); error != 0) {
                throw Unusable{"its " + std::string(companion + 1) +
                               " file could not be moved aside: " + std::strerror(error)};
            }
        }
        syncDirectory(file.parent_path());
        return aside;
    }
    throw Unusable{"there is no free name to move it aside to"};
}

std::string schemaSql() {
    return "PRAGMA synchronous = FULL;"
           "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
           "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
           "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
           "STRICT, WITHOUT ROWID;";
}

// Builds the profile under a temporary name and renames it into place, so that
// a crash halfway leaves either no profile or a complete empty one, never a
// half-made file that the next start would take for a damaged one.
// Returns false if something else appeared at `file` meanwhile.
bool createFresh(const fs::path& file) {
    const fs::path building = withSuffix(file, ".creating");
    std::error_code ec;
    fs::remove(building, ec);  // only ever a half-made empty profile of ours
    for (const char* companion : kCompanions) fs::remove(withSuffix(building, companion), ec);
    try {
        Database db(building, Database::Open::CreateIfMissing);
        db.exec(schemaSql());
        db.queryText("PRAGMA journal_mode = WAL");
    } catch (const DatabaseError& e) {
        fs::remove(building, ec);
        throw Unusable{std::string("a new profile could not be created: ") + e.what()};
    }
    const int error = renameNoReplace(building, file);
    if (error == EEXIST) {
        fs::remove(building, ec);
        return false;
    }
    if (error != 0) {
        fs::remove(building, ec);
        throw Unusable{"a new profile could not be created: " + std::string(std::strerror(error))};
    }
    syncDirectory(file.parent_path());
    return true;
}

bool isDamageCode(int primaryCode) {
    return primaryCode == SQLITE_CORRUPT || primaryCode == SQLITE_NOTADB ||
           primaryCode == SQLITE_FORMAT;
}

void say(const Store::Reporter& report, const Lines& lines) {
    if (!report) return;
    for (const auto& line : lines) report(line);
}

// Keys in report lines are cut short: a line should stay a line.
std::string inQuotes(std::string_view key) {
    constexpr std::size_t kShown = 60;
    std::string text = "\"";
    text += key.substr(0, kShown);
    text += key.size() > kShown ? "...\"" : "\"";
    return text;
}

}  // namespace

// ---- Profile: the state behind every handle on one file ----

struct Store::Profile {
    Profile(Database connection, fs::path profileFile, fs::path registryKey)
        : file(std::move(profileFile)), key(std::move(registryKey)), db(std::move(connection)) {}

    ~Profile() { shutdown(); }

    // Opens an existing profile of ours; throws Damaged, Unusable or DatabaseError.
    static std::shared_ptr<Profile> load(const fs::path& file, const fs::path& key);

    Lines set(std::string_view name, int value);
    Lines erase(std::string_view name);
    Lines shutdown();

    // Fixed once constructed.
    const fs::path file;  // empty for in-memory
    const fs::path key;   // canonical path, for the registry
    const pid_t owner = ::getpid();
    Database db;
    Statement upsert;
    Statement remove;

    // Writers hold writeMutex throughout (statements, unsaved, failing) and take
    // valuesMutex as well to change `values`; readers take only valuesMutex, so a
    // getInt never waits for a disk sync.
    std::mutex writeMutex;
    mutable std::mutex valuesMutex;
    std::map<std::string, int, std::less<>> values;
    std::set<std::string, std::less<>> unsaved;  // keys whose last write failed
    bool failing = false;
    bool closed = true;  // until load() has vetted the file: a rejected file is never written

    // Checkpoint thread and what it shares with the writers.
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool dirty = false;
    bool stopping = false;
    Lines notes;  // lines from the thread, handed to the next caller's reporter
    std::thread checkpointer;

private:
    Lines persist(std::string_view name);
    void write(std::string_view name);
    void flushUnsaved(std::size_t& saved);
    void checkpointLoop();
    Lines takeNotes();
};

std::shared_ptr<Store::Profile> Store::Profile::load(const fs::path& file, const fs::path& key) {
    Database db(file, Database::Open::Existing);
    // Closing the last connection would fold the -wal into the file: not while it may still be
    // set aside as damaged, whose bytes must stay as they were.
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.exec("PRAGMA busy_timeout = 2000; PRAGMA trusted_schema = OFF;");

    // Everything that reads before anything writes: a damaged file is set aside as it was.
    const std::string check = db.queryText("PRAGMA quick_check");
    if (check != "ok") throw Damaged{"it fails its integrity check: " + check};
    if (static_cast<std::uint32_t>(db.queryInt("PRAGMA application_id")) != kApplicationId) {
        throw Damaged{"an SQLite database without our application id"};
    }
    Statement all;
    try {
        all = db.prepare("SELECT key, value FROM kv");
    } catch (const DatabaseError& e) {
        if (e.primaryCode() != SQLITE_ERROR) throw;
        throw Damaged{"it has no table of values"};
    }
    auto profile = std::make_shared<Profile>(std::move(db), file, key);
    while (all.step()) {
        const std::int64_t value = all.columnInt64(1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            throw Damaged{"the value of " + inQuotes(all.columnText(0)) + " is out of range"};
        }
        profile->values.emplace(all.columnText(0), static_cast<int>(value));
    }
    all = Statement();

    Database& conn = profile->db;
    sqlite3_db_config(conn.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    conn.queryText("PRAGMA journal_mode = WAL");
    // FULL: a write is on disk, not just in the OS cache, when the commit returns.
    // No automatic checkpoints: they would run inside some unlucky setInt on the frame thread.
    conn.exec("PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = 0;");
    profile->upsert = conn.prepare(
        "INSERT INTO kv (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    profile->remove = conn.prepare("DELETE FROM kv WHERE key = ?1");
    profile->closed = false;
    profile->checkpointer = std::thread([raw = profile.get()] { raw->checkpointLoop(); });
    return profile;
}

void Store::Profile::write(std::string_view name) {
    if (const auto it = values.find(name); it != values.end()) {
        upsert.bind(1, name).bind(2, it->second);
        upsert.run();
    } else {
        remove.bind(1, name);
        remove.run();
    }
}

void Store::Profile::flushUnsaved(std::size_t& saved) {
    while (!unsaved.empty()) {
        write(*unsaved.begin());
        unsaved.erase(unsaved.begin());
        ++saved;
    }
}

// Writes `name` as it now is in memory; on failure keeps it for a later retry.
Lines Store::Profile::persist(std::string_view name) {
    Lines lines = takeNotes();
    if (file.empty() || closed) return lines;
    std::size_t saved = 0;
    try {
        try {
            write(name);
        } catch (const DatabaseError&) {
            unsaved.emplace(name);
            throw;
        }
        if (const auto it = unsaved.find(name); it != unsaved.end()) unsaved.erase(it);
        flushUnsaved(saved);
    } catch (const DatabaseError& e) {
        if (!failing) {
            failing = true;
            lines.push_back("store: could not save " + inQuotes(name) + " to " + file.string() + " (" +
                            e.what() + "); keeping it in memory and retrying with the next write");
        }
        return lines;
    }
    if (failing) {
        failing = false;
        lines.push_back("store: saving to " + file.string() + " works again; " +
                        std::to_string(saved) + " earlier value(s) saved now");
    }
    {
        const std::lock_guard guard(wakeMutex);
        dirty = true;
    }
    wake.notify_one();
    return lines;
}

Lines Store::Profile::set(std::string_view name, int value) {
    const std::lock_guard writing(writeMutex);
    {
        const std::lock_guard changing(valuesMutex);
        const auto it = values.find(name);
        if (it != values.end()) {
            // Scripts set the same value every frame; only changes cost a disk sync.
            if (it->second == value && !unsaved.contains(name)) return takeNotes();
            it->second = value;
        } else {
            values.emplace(std::string(name), value);
        }
    }
    return persist(name);
}

Lines Store::Profile::erase(std::string_view name) {
    const std::lock_guard writing(writeMutex);
    {
        const std::lock_guard changing(valuesMutex);
        const auto it = values.find(name);
        if (it == values.end() && !unsaved.contains(name)) return takeNotes();
        if (it != values.end()) values.erase(it);
    }
    return persist(name);
}

Lines Store::Profile::takeNotes() {
    const std::lock_guard guard(wakeMutex);
    return std::exchange(notes, {});
}

void Store::Profile::checkpointLoop() {
    std::optional<Database> own;
    try {
        own.emplace(file, Database::Open::Existing);
        // A connection only learns the file is in WAL mode by reading it; until then a
        // checkpoint request is silently a no-op.
        own->queryInt("SELECT count(*) FROM sqlite_schema");
    } catch (const DatabaseError& e) {
        const std::lock_guard guard(wakeMutex);
        notes.push_back("store: background checkpoints of " + file.string() + " are off (" +
                        e.what() + "); the journal is folded in when the game closes");
        return;
    }
    std::unique_lock lock(wakeMutex);
    bool incomplete = false;
    bool reported = false;
    for (;;) {
        const bool woken = wake.wait_for(lock, kCheckpointRetry, [this] { return stopping || dirty; });
        if (stopping) return;
        if (!woken && !incomplete) continue;
        if (woken && wake.wait_for(lock, kCheckpointSettle, [this] { return stopping; })) return;
        dirty = false;
        lock.unlock();
        int logFrames = 0;
        int copied = 0;
        // PASSIVE never waits for or blocks the writer; what it cannot copy now waits for the next pass.
        const auto pass = [&] {
            return sqlite3_wal_checkpoint_v2(own->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                             &logFrames, &copied);
        };
        int rc = pass();
        if (rc == SQLITE_OK && copied == logFrames && logFrames >= kCatchUpFrames) {
            // The bulk was copied above; only the frames written meanwhile remain.
            const std::lock_guard writing(writeMutex);
            rc = pass();
        }
        lock.lock();
        incomplete = rc != SQLITE_OK || copied < logFrames;
        if (rc == SQLITE_OK || rc == SQLITE_BUSY) {
            reported = false;
        } else if (!reported) {
            reported = true;
            notes.push_back("store: checkpoint of " + file.string() +
                            " failed: " + sqlite3_errmsg(own->handle()) + "; will retry");
        }
    }
}

Lines Store::Profile::shutdown() {
    if (checkpointer.joinable()) {
        {
            const std::lock_guard guard(wakeMutex);
            stopping = true;
        }
        wake.notify_all();
        checkpointer.join();
    }
    const std::lock_guard writing(writeMutex);
    Lines lines = takeNotes();
    if (closed || file.empty()) return lines;
    closed = true;
    std::size_t saved = 0;
    try {
        flushUnsaved(saved);
    } catch (const DatabaseError& e) {
        lines.push_back("store: " + std::to_string(unsaved.size()) + " value(s) could not be saved to " +
                        file.string() + " (" + e.what() + ") and are lost");
    }
    const int rc = sqlite3_wal_checkpoint_v2(db.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                             nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        // Not lost: the write-ahead log keeps the writes and is replayed at the next start.
        lines.push_back("store: final checkpoint of " + file.string() +
                        " failed: " + sqlite3_errmsg(db.handle()));
    }
    return lines;
}

// ---- registry of open profiles ----

namespace {

struct Registry {
    std::mutex mutex;
    std::map<fs::path, std::weak_ptr<void>> open;
};

Registry& registry() {
    // Never destroyed: stores may still be closing while statics are torn down.
    static auto* instance = new Registry;
    return *instance;
}

}  // namespace

// ---- Store ----

Store::Store(std::shared_ptr<Profile> profile, fs::path path, Reporter report)
    : profile_(std::move(profile)), path_(std::move(path)), report_(std::move(report)) {}

std::unique_ptr<Store> Store::inMemory() {
    auto profile = std::make_shared<Profile>(Database::inMemory(), fs::path(), fs::path());
    return std::unique_ptr<Store>(new Store(std::move(profile), fs::path(), nullptr));
}

std::unique_ptr<Store> Store::open(const fs::path& path, Reporter report) {
    const auto fallback = [&](const std::string& reason) {
        say(report, {"store: " + path.string() + " cannot be used as a profile (" + reason +
                     "); it was left untouched and progress is kept in memory only"});
        auto store = inMemory();
        store->report_ = std::move(report);
        return store;
    };

    std::error_code ec;
    if (path.empty() || !path.has_filename()) return fallback("not a file name");
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) return fallback("its folder cannot be created: " + ec.message());
    }
    fs::path key = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) key = path;

    Registry& reg = registry();
    const std::lock_guard guard(reg.mutex);
    if (const auto it = reg.open.find(key); it != reg.open.end()) {
        auto shared = std::static_pointer_cast<Profile>(it->second.lock());
        // A forked child inherits the parent's entries, but SQLite connections must not cross a fork.
        if (shared && shared->owner == ::getpid()) {
            return std::unique_ptr<Store>(new Store(std::move(shared), path, std::move(report)));
        }
    }

    Lines lines;
    std::shared_ptr<Profile> profile;
    try {
        // A handful of rounds: each either succeeds, sets one file aside, or finds
        // that someone else created the profile in between.
        for (int round = 0; round < 4 && !profile; ++round) {
            const auto status = fs::status(path, ec);
            if (status.type() == fs::file_type::not_found && present(path)) {
                throw Unusable{"it is a link to a file that does not exist"};
            }
            if (status.type() == fs::file_type::not_found) {
                if (std::any_of(kCompanions.begin(), kCompanions.end(),
                                [&](const char* c) { return present(withSuffix(path, c)); })) {
                    const fs::path aside = setAside(path);
                    lines.push_back("store: journal files left without their profile beside " +
                                    path.string() + " were moved to " + aside.string() + "-*");
                }
                createFresh(path);
                continue;
            }
            if (status.type() == fs::file_type::none) throw Unusable{"it cannot be examined: " + ec.message()};
            if (status.type() != fs::file_type::regular) throw Unusable{"it is not a regular file"};
            try {
                inspectHeader(path);
                try {
                    profile = Profile::load(path, key);
                } catch (const DatabaseError& e) {
                    if (!isDamageCode(e.primaryCode())) throw Unusable{e.what()};
                    throw Damaged{e.what()};
                }
            } catch (const Damaged& damaged) {
                const fs::path aside = setAside(path);
                lines.push_back("store: " + path.string() + " cannot be used as a profile (" +
                                damaged.reason + "); it was moved to " + aside.string() +
                                " and a fresh profile was created");
            }
        }
        if (!profile) throw Unusable{"it keeps changing while being opened"};
    } catch (const Unusable& unusable) {
        say(report, lines);
        return fallback(unusable.reason);
    }
    say(report, lines);
    reg.open[key] = profile;
    return std::unique_ptr<Store>(new Store(std::move(profile), path, std::move(report)));
}

Store::~Store() {
    Lines lines;
    {
        // Under the registry lock nobody can take a new handle on this profile,
        // so a use count of one really is the last handle.
        const std::lock_guard guard(registry().mutex);
        if (profile_.use_count() == 1) {
            lines = profile_->shutdown();
            if (!profile_->key.empty()) {
                auto& open = registry().open;
                if (const auto it = open.find(profile_->key);
                    it != open.end() && it->second.lock() == profile_) {
                    open.erase(it);
                }
            }
        }
        profile_.reset();
    }
    say(report_, lines);
}

int Store::getInt(std::string_view key, int fallback) const {
    const std::lock_guard guard(profile_->valuesMutex);
    const auto it = profile_->values.find(key);
    return it != profile_->values.end() ? it->second : fallback;
}

bool Store::has(std::string_view key) const {
    const std::lock_guard guard(profile_->valuesMutex);
    return profile_->values.contains(key);
}

void Store::setInt(std::string_view key, int value) {
    say(report_, profile_->set(key, value));
}

void Store::remove(std::string_view key) {
    say(report_, profile_->erase(key));
}

std::vector<std::pair<std::string, int>> Store::entries() const {
    const std::lock_guard guard(profile_->valuesMutex);
    return {profile_->values.begin(), profile_->values.end()};
}

Database& Store::database() {
    return profile_->db;
}

const fs::path& Store::path() const {
    return path_;
}

fs::path defaultProfilePath() {
    const fs::path app = fs::path("zuvy-girl") / "profile.db";
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        if (const fs::path base(xdg); base.is_absolute()) return base / app;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / app;
    }
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return fs::path(found->pw_dir) / ".local" / "share" / app;
    }
    throw std::runtime_error(
        "no folder for the profile: neither XDG_DATA_HOME nor HOME is set; pass a profile path");
}

}  // namespace zuvy
