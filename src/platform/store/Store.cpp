#include "platform/store/Store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/store/ProfileFile.h"

namespace zuvy {

namespace fs = std::filesystem;
using namespace profile_file;

namespace {

using Lines = std::vector<std::string>;

// A good profile of ours that cannot be played on now (no permission, a
// read-only folder or disk, a full disk, another program's lock): its values,
// for a run that keeps them in memory only.
struct ReadOnly {
    ProfileWriter::Values values;
    std::string reason;
};

// A lock held by another program is waited for this long at the start, no
// longer: the values can be read without it.
constexpr int kOpenBusyMillis = 100;

// Everything a profile holds, checked as the game reads it: the integrity
// check, our mark, the table; bad values alone are reported (`notes`).
ProfileWriter::Values readProfileValues(Database& db, const fs::path& file, Lines& notes) {
    const std::string check = db.queryText("PRAGMA quick_check");
    if (check != "ok") {
        // The check lists every bad cell; the first few say enough.
        constexpr std::size_t kShown = 160;
        std::string found = oneLine(check);
        if (found.size() > kShown) found = found.substr(0, kShown) + "...";
        throw Damaged{"it fails its integrity check: " + found};
    }
    if (static_cast<std::uint32_t>(db.queryInt("PRAGMA application_id")) != kApplicationId) {
        throw Damaged{"an SQLite database without our application id"};
    }
    ProfileWriter::Values values;
    Statement all;
    try {
        all = db.prepare("SELECT key, value, typeof(value) FROM kv");
    } catch (const DatabaseError& e) {
        if (e.primaryCode() != SQLITE_ERROR) throw;
        throw Damaged{"it has no table of values"};
    }
    Lines found;
    while (all.step()) {
        const std::string key = all.columnText(0);
        if (const auto value = readableValue(key, all.columnText(2), all.columnInt64(1), file, found))
            values.emplace(key, *value);
    }
    for (auto& line : found) notes.push_back("store: " + std::move(line));
    return values;
}

std::string circumstance(const DatabaseError& e) {
    if (e.primaryCode() == SQLITE_BUSY || e.primaryCode() == SQLITE_LOCKED) return "another program holds a lock on it";
    return oneLine(e.what());
}

// The values of a profile that cannot be opened for writing: as SQLite reads
// it without writing (its log included where that is possible), else the file
// as it lies. Throws Damaged, or Unusable with `reason` when neither works.
ProfileWriter::Values readWithoutWriting(const fs::path& file, const std::string& reason, Lines& notes) {
    for (const Database::Open mode : {Database::Open::ReadOnly, Database::Open::Snapshot}) {
        Lines found;
        try {
            Database db(file, mode);
            sqlite3_busy_timeout(db.handle(), 0);
            db.exec("PRAGMA trusted_schema = OFF;");
            ProfileWriter::Values values = readProfileValues(db, file, found);
            notes.insert(notes.end(), found.begin(), found.end());
            return values;
        } catch (const DatabaseError& e) {
            if (isDamageCode(e.primaryCode())) throw Damaged{oneLine(e.what())};
        }
    }
    throw Unusable{reason};
}

void sayTo(const Store::Reporter& report, const Lines& lines) {
    if (!report) return;
    for (const auto& line : lines) report(line);
}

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

// ---- Profile: the state behind every handle on one file ----

struct Store::Profile {
    // In memory only.
    explicit Profile(ProfileWriter::Values values) : reader(Database::inMemory()), writer(std::move(values)) {}
    Profile(Database readConnection, ProfileWriter::Values values, Database writeConnection, const fs::path& file,
            fs::path registryKey)
        : reader(std::move(readConnection)),
          writer(std::move(values), std::move(writeConnection), file),
          key(std::move(registryKey)) {}

    // Opens an existing profile of ours; throws Damaged, Unusable, ReadOnly or DatabaseError.
    // Bad values alone go to `notes`, read as the game's defaults or the nearest that fit.
    static std::shared_ptr<Profile> load(const fs::path& file, const fs::path& key, Lines& notes);

    // Declared first, so destroyed last: the last connection to close folds
    // the log into the file and removes it.
    Database reader;
    ProfileWriter writer;
    const fs::path key;  // canonical path, for the registry; empty in memory
    const pid_t owner = ::getpid();
};

std::shared_ptr<Store::Profile> Store::Profile::load(const fs::path& file, const fs::path& key, Lines& notes) {
    Database db(file, Database::Open::Existing);
    // Closing the last connection would fold the -wal into the file: not while it may still be
    // set aside as damaged, whose bytes must stay as they were.
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.handle(), kOpenBusyMillis);
    db.exec("PRAGMA trusted_schema = OFF;");

    // Everything that reads before anything writes: a damaged file is set aside as it was.
    ProfileWriter::Values values = readProfileValues(db, file, notes);
    // SQLite opens a file it may not write read-only without a word; every write would then fail.
    if (sqlite3_db_readonly(db.handle(), "main") == 1) throw ReadOnly{std::move(values), "no permission"};

    Database writeConnection(file, Database::Open::Existing);
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::make_shared<Profile>(std::move(db), std::move(values), std::move(writeConnection), file, key);
}

// ---- Store ----

Store::Store(std::shared_ptr<Profile> profile, fs::path path, Reporter report)
    : profile_(std::move(profile)), path_(std::move(path)), report_(std::move(report)) {}

std::unique_ptr<Store> Store::inMemory() {
    return std::unique_ptr<Store>(new Store(std::make_shared<Profile>(ProfileWriter::Values{}), fs::path(), nullptr));
}

std::unique_ptr<Store> Store::open(const fs::path& path, Reporter report) {
    const auto memoryOnly = [&](const std::string& line, ProfileWriter::Values values = {}) {
        sayTo(report, {line});
        return std::unique_ptr<Store>(
            new Store(std::make_shared<Profile>(std::move(values)), fs::path(), std::move(report)));
    };
    const auto fallback = [&](const std::string& reason) {
        return memoryOnly("store: " + path.string() + " cannot be used as a profile (" + reason +
                          "); it was left untouched and progress is kept in memory only");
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
                    lines.push_back("store: journal files left without their profile beside " + path.string() +
                                    " were moved to " + aside.string() + "-*");
                }
                createFresh(path);
                continue;
            }
            if (status.type() == fs::file_type::none) throw Unusable{"it cannot be examined: " + ec.message()};
            if (status.type() != fs::file_type::regular) throw Unusable{"it is not a regular file"};
            try {
                inspectHeader(path);
                if (hasForeignWriteAheadLog(path)) {
                    const fs::path aside = setAsideWriteAheadLog(path);
                    lines.push_back("store: " + withSuffix(path, "-wal").string() +
                                    " is not an SQLite write-ahead log; it was moved to " + aside.string() +
                                    " and the profile opened without it");
                }
                Lines notes;
                try {
                    profile = Profile::load(path, key, notes);
                } catch (const DatabaseError& e) {
                    if (isDamageCode(e.primaryCode())) throw Damaged{oneLine(e.what())};
                    // Readable but not writable now: play from its values, not from nothing.
                    notes.clear();
                    const std::string reason = circumstance(e);
                    ProfileWriter::Values values = readWithoutWriting(path, reason, notes);
                    lines.insert(lines.end(), notes.begin(), notes.end());
                    throw ReadOnly{std::move(values), reason};
                } catch (const ReadOnly&) {
                    lines.insert(lines.end(), notes.begin(), notes.end());
                    throw;
                }
                lines.insert(lines.end(), notes.begin(), notes.end());
            } catch (const Damaged& damaged) {
                const fs::path aside = setAside(path);
                lines.push_back("store: " + path.string() + " cannot be used as a profile (" + damaged.reason +
                                "); it was moved to " + aside.string() + " and a fresh profile was created");
            }
        }
        if (!profile) throw Unusable{"it keeps changing while being opened"};
    } catch (const Unusable& unusable) {
        sayTo(report, lines);
        return fallback(unusable.reason);
    } catch (ReadOnly& readOnly) {
        sayTo(report, lines);
        return memoryOnly("store: " + path.string() + " cannot be written (" + readOnly.reason +
                              "); it was left untouched, its values were read and progress is kept in memory only",
                          std::move(readOnly.values));
    }
    sayTo(report, lines);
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
            lines = profile_->writer.shutdown();
            if (!profile_->key.empty()) {
                auto& open = registry().open;
                if (const auto it = open.find(profile_->key); it != open.end() && it->second.lock() == profile_) {
                    open.erase(it);
                }
            }
        }
        profile_.reset();
    }
    say(lines);
}

void Store::say(const Lines& lines) const { sayTo(report_, lines); }

int Store::getInt(std::string_view key, int fallback) const { return profile_->writer.get(key).value_or(fallback); }

bool Store::has(std::string_view key) const { return profile_->writer.get(key).has_value(); }

void Store::setInt(std::string_view key, int value) {
    profile_->writer.set(key, value);
    report();
}

void Store::remove(std::string_view key) {
    profile_->writer.erase(key);
    report();
}

void Store::replaceAll(const std::vector<std::pair<std::string, int>>& values) {
    profile_->writer.replaceAll(ProfileWriter::Values(values.begin(), values.end()));
    report();
}

std::vector<std::pair<std::string, int>> Store::entries() const {
    const ProfileWriter::Values values = profile_->writer.entries();
    return {values.begin(), values.end()};
}

void Store::flush() {
    profile_->writer.flush();
    report();
}

std::uint64_t Store::changes() const { return profile_->writer.changes(); }

std::uint64_t Store::durableChanges() const { return profile_->writer.durableChanges(); }

void Store::setGatherDelay(std::chrono::milliseconds delay) { profile_->writer.setGatherDelay(delay); }

void Store::report() {
    profile_->writer.pump();
    if (profile_->writer.hasNotes()) say(profile_->writer.takeNotes());
}

void Store::post(Job job) { profile_->writer.post(std::move(job)); }

Database& Store::database() { return profile_->reader; }

const fs::path& Store::path() const { return path_; }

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
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return fs::path(found->pw_dir) / ".local" / "share" / app;
    }
    throw std::runtime_error("no folder for the profile: neither XDG_DATA_HOME nor HOME is set; pass a profile path");
}

}  // namespace zuvy
