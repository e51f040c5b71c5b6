#include "platform/store/ProfileBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <set>

#include "platform/store/Database.h"
#include "platform/store/ProfileFile.h"
#include "platform/store/Store.h"

namespace zuvy {

namespace fs = std::filesystem;

namespace {

using profile_file::kApplicationId;
using profile_file::kCompanions;
using profile_file::kSchemaVersion;
using profile_file::present;
using profile_file::bigEndian32;
using profile_file::renameNoReplace;
using profile_file::syncDirectory;
using profile_file::timestamp;
using profile_file::withSuffix;

// Keys are the game's own short names; anything longer is not one of them.
constexpr std::size_t kLongestKey = 256;

using Why = ProfileBackup::Refused::Why;

[[noreturn]] void refuse(const std::string& reason, Why why = Why::Unreadable) {
    throw ProfileBackup::Refused(reason, why);
}

std::string oneLine(const std::string& text) { return profile_file::oneLine(text); }

// Keys in messages are cut short and shown without control characters.
std::string quotedKey(const std::string& key) {
    std::string shown = key.size() > 40 ? key.substr(0, 40) + "..." : key;
    std::replace_if(
        shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
    return "\"" + shown + "\"";
}

// The file's first 100 bytes, before SQLite is let near it.
void checkHeader(const fs::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    const auto type = fs::status(file, ec).type();
    if (type == fs::file_type::not_found) refuse(name + " does not exist");
    if (type != fs::file_type::regular) refuse(name + " is not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) refuse(name + " cannot be read: " + std::strerror(errno));
    std::array<unsigned char, 100> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto got = in.gcount();
    if (got == 0) refuse(name + " is empty", Why::NotAProfile);
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
    if (got < static_cast<std::streamsize>(header.size()) || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        refuse(name + " is not a Zuvy Girl profile (not an SQLite database)", Why::NotAProfile);
    const std::uint32_t mark = bigEndian32(&header[68]);
    if (mark != kApplicationId)
        refuse(name + " is not a Zuvy Girl profile (" +
                   (mark == 0 ? "an SQLite database without our mark" : "the database of another program") + ")",
               Why::NotAProfile);
    const std::uint32_t schema = bigEndian32(&header[60]);
    if (schema > kSchemaVersion)
        refuse(name + " was written by a newer version of the game (schema " + std::to_string(schema) + ")",
               Why::Newer);
    if (schema == 0) refuse(name + " is damaged (a profile without a schema version)", Why::Damaged);
}

bool readableKey(const std::string& key) {
    // Accepts 1 to 256 bytes without control characters. Bytes from 0x80 up pass, so UTF-8 names
    // are allowed; as signed char they would be negative and fail the < 0x20 test.
    return !key.empty() && key.size() <= kLongestKey &&
           std::none_of(key.begin(), key.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

ProfileBackup::Values readValues(Database& db, const std::string& name, std::vector<std::string>& notes) {
    // The full check, not the quick one: a backup is read once and rarely.
    const std::string check = db.queryText("PRAGMA integrity_check(1)");
    if (check != "ok")
        refuse(name + " is damaged (it fails its integrity check: " + oneLine(check) + ")", Why::Damaged);
    if (static_cast<std::uint32_t>(db.queryInt("PRAGMA application_id")) != kApplicationId)
        refuse(name + " is not a Zuvy Girl profile (an SQLite database without our mark)", Why::NotAProfile);
    Statement rows;
    try {
        rows = db.prepare("SELECT key, value, typeof(key), typeof(value) FROM kv ORDER BY key");
    } catch (const DatabaseError& e) {
        if (e.primaryCode() != SQLITE_ERROR) throw;
        refuse(name + " is damaged (it has no table of values)", Why::Damaged);
    }
    ProfileBackup::Values values;
    std::set<std::string, std::less<>> seen;
    while (rows.step()) {
        const std::string key = rows.columnText(0);
        if (rows.columnText(2) != "text" || !readableKey(key))
            refuse(name + " is damaged (a key that is not a name: " + quotedKey(key) + ")", Why::Damaged);
        if (!seen.insert(key).second)
            refuse(name + " is damaged (the key " + quotedKey(key) + " is there twice)", Why::Damaged);
        // The game plays such a profile with the bad value alone read as its default or
        // the nearest that fits; a backup of it is taken in the same way.
        if (const auto value = profile_file::readableValue(key, rows.columnText(3), rows.columnInt64(1), name, notes))
            values.emplace_back(key, *value);
    }
    return values;
}

ProfileBackup::Values readWith(const fs::path& file, Database::Open mode, std::vector<std::string>& notes) {
    Database db(file, mode);
    if (mode == Database::Open::Existing) {
        // The live profile: its journal is read, nothing goes back into the file.
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.exec("PRAGMA query_only = ON;");
    }
    db.exec("PRAGMA trusted_schema = OFF;");
    ProfileBackup::Values values = readValues(db, file.string(), notes);
    // Found whole: it may be closed as the game closes it, journal folded in.
    if (mode == Database::Open::Existing) sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return values;
}

ProfileBackup::Values readFile(const fs::path& file, Database::Open mode, std::vector<std::string>* notes) {
    checkHeader(file);
    const std::string name = file.string();
    // SQLite's own words, without our wrapper's "step: " or "open PATH: " before them.
    const auto words = [](const DatabaseError& e) {
        std::string what = oneLine(e.what());
        if (const auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
        return what;
    };
    std::vector<std::string> found;
    try {
        try {
            ProfileBackup::Values values = readWith(file, mode, found);
            if (notes != nullptr) notes->insert(notes->end(), found.begin(), found.end());
            return values;
        } catch (const DatabaseError& e) {
            const int code = e.primaryCode();
            if (mode != Database::Open::Existing || profile_file::isDamageCode(code) || code == SQLITE_BUSY ||
                code == SQLITE_LOCKED)
                throw;
            // A profile on a read-only folder or disk, or a full one: read without writing a byte.
            for (const Database::Open readOnly : {Database::Open::ReadOnly, Database::Open::Snapshot}) {
                try {
                    found.clear();
                    ProfileBackup::Values values = readWith(file, readOnly, found);
                    if (notes != nullptr) notes->insert(notes->end(), found.begin(), found.end());
                    return values;
                } catch (const DatabaseError& again) {
                    if (profile_file::isDamageCode(again.primaryCode())) throw;
                }
            }
            refuse(name + " cannot be read (" + words(e) + ")");
        }
    } catch (const DatabaseError& e) {
        if (e.primaryCode() == SQLITE_BUSY || e.primaryCode() == SQLITE_LOCKED)
            refuse(name + " is locked by another program");
        if (!profile_file::isDamageCode(e.primaryCode())) refuse(name + " cannot be read (" + words(e) + ")");
        refuse(name + " is damaged (" + words(e) + ")", Why::Damaged);
    }
}

// Best effort: a name that does not exist is no error, and a failed removal is ignored.
void removeWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* companion : kCompanions) fs::remove(withSuffix(file, companion), ec);
}

// Folds a profile's write-ahead log into the file, so that the file alone
// is the whole profile. Best effort: a damaged profile keeps its journal
// files, and they are copied and removed with it.
void foldJournal(const fs::path& file) {
    try {
        Database db(file, Database::Open::Existing);
        db.queryText("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const DatabaseError&) {
    }
}

// A durable copy of `file` and its companions as "<file>.before-import-
// STAMP[-N]". The profile itself is not moved: until the imported one is
// renamed over it in a single step, a crash leaves it where it was.
fs::path copyAside(const fs::path& file) {
    foldJournal(file);
    const std::string stamp = timestamp();
    for (int n = 1; n < 10000; ++n) {
        std::string suffix = ".before-import-" + stamp;
        if (n > 1) suffix += '-' + std::to_string(n);
        const fs::path aside = withSuffix(file, suffix);
        bool taken = present(aside);
        for (const char* companion : kCompanions) taken = taken || present(withSuffix(aside, companion));
        if (taken) continue;
        for (const char* companion : kCompanions) {
            const fs::path from = withSuffix(file, companion);
            if (!present(from)) continue;
            if (const int error = profile_file::copyDurably(from, withSuffix(aside, companion)); error != 0)
                refuse("the journal files of " + file.string() + " could not be copied aside: " + std::strerror(error));
        }
        // Under a name of its own until complete: a torn copy never looks like a kept profile.
        const fs::path copying = withSuffix(file, ".copying");
        profile_file::removeFile(copying);
        if (const int error = profile_file::copyDurably(file, copying); error != 0)
            refuse(file.string() + " could not be copied aside to " + aside.string() + ": " + std::strerror(error));
        if (const int error = renameNoReplace(copying, aside); error == EEXIST) {
            profile_file::removeFile(copying);
            continue;
        } else if (error != 0) {
            profile_file::removeFile(copying);
            refuse(file.string() + " could not be copied aside to " + aside.string() + ": " + std::strerror(error));
        }
        syncDirectory(file.parent_path());
        return aside;
    }
    refuse("there is no free name beside " + file.string() + " to keep it under");
}

ProfileBackup::Values sorted(ProfileBackup::Values values) {
    // Pairs compare by key first. build() needs this because the values it reads back come ordered
    // by key, while its caller may pass them in any order.
    std::sort(values.begin(), values.end());
    return values;
}

// A complete profile holding `values` at `building` (replacing a stale one
// of ours there), read back and compared before anyone relies on it.
void build(const fs::path& building, const ProfileBackup::Values& values) {
    removeWithCompanions(building);
    std::vector<std::string> lines;
    {
        auto store = Store::open(building, [&](const std::string& line) { lines.push_back(line); });
        if (store->path().empty()) {
            removeWithCompanions(building);
            refuse(lines.empty() ? building.string() + " cannot be created" : oneLine(lines.front()));
        }
        for (const auto& [key, value] : values) store->setInt(key, value);
    }
    const auto failed = [&](const std::string& why) {
        removeWithCompanions(building);
        refuse(why);
    };
    if (!lines.empty()) failed(oneLine(lines.front()));
    for (const char* companion : kCompanions)
        if (present(withSuffix(building, companion)))
            failed(building.string() + " was left with journal files beside it");
    try {
        if (ProfileBackup::read(building) != sorted(values)) failed(building.string() + " did not read back the same");
    } catch (const ProfileBackup::Refused& e) {
        failed(e.what());
    }
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Compares the files themselves, not their names, so links and paths with ".." are seen
    // through. If either file is missing the answer is false.
    return fs::equivalent(a, b, ec) && !ec;
}

// A running game keeps its connection, and with it a lock that an
// exclusive transaction cannot get past.
bool inUse(const fs::path& profile) {
    try {
        Database db(profile, Database::Open::Existing);
        // With a write-ahead log, BEGIN EXCLUSIVE alone does not notice an idle connection;
        // exclusive locking mode makes SQLite claim the whole file. The transaction is empty, and
        // the lock goes when db is closed on return.
        db.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
        return false;
    } catch (const DatabaseError& e) {
        // A damaged profile is not in use, just replaced (and kept).
        return e.primaryCode() == SQLITE_BUSY || e.primaryCode() == SQLITE_LOCKED;
    }
}

}  // namespace

ProfileBackup::Values ProfileBackup::read(const fs::path& file, std::vector<std::string>* notes) {
    for (const char* companion : kCompanions)
        if (present(withSuffix(file, companion)))
            refuse(file.string() + " has a journal file beside it (" + withSuffix(file, companion).filename().string() +
                   "): a program may still be writing it; close it, or make the backup with --export-profile");
    return readFile(file, Database::Open::Snapshot, notes);
}

ProfileBackup::Values ProfileBackup::readProfile(const fs::path& profile, std::vector<std::string>* notes) {
    return readFile(profile, Database::Open::Existing, notes);
}

void ProfileBackup::write(const fs::path& file, const Values& values) {
    // Built in the target's own directory, so the rename stays within one file system and swaps
    // the file in a single step; an existing backup stays intact until then.
    const fs::path building = withSuffix(file, ".writing");
    build(building, values);
    std::error_code ec;
    fs::rename(building, file, ec);
    if (ec) {
        removeWithCompanions(building);
        refuse(file.string() + " cannot be written: " + ec.message());
    }
    syncDirectory(file.parent_path());
}

std::size_t ProfileBackup::exportProfile(const fs::path& profile, const fs::path& file,
                                         std::vector<std::string>* notes) {
    if (sameFile(profile, file)) refuse(file.string() + " is the profile itself");
    // The rename below replaces whatever is at the name: a link, a pipe or a
    // device (/dev/null) would be replaced for everyone, not written to.
    std::error_code ec;
    if (const auto type = fs::symlink_status(file, ec).type();
        type != fs::file_type::not_found && type != fs::file_type::regular)
        refuse(file.string() + " is not a regular file; export writes only to a regular file or a new name");
    for (const char* companion : kCompanions)
        if (present(withSuffix(file, companion)))
            refuse(file.string() + " has journal files beside it: it may be a profile a game is using");
    const Values values = readProfile(profile, notes);
    write(file, values);
    return values.size();
}

ProfileBackup::Imported ProfileBackup::importProfile(const fs::path& file, const fs::path& profile) {
    if (sameFile(profile, file)) refuse(file.string() + " is the current profile itself");
    std::vector<std::string> notes;
    const Values values = read(file, &notes);
    const bool hadProfile = present(profile);
    std::error_code ec;
    // A profile that is a link stays one: the file it names is what is replaced.
    const fs::path target = hadProfile && fs::is_symlink(profile) ? fs::canonical(profile, ec) : profile;
    if (ec) refuse(profile.string() + " is a link that leads nowhere");
    if (hadProfile && fs::status(target, ec).type() != fs::file_type::regular)
        refuse(profile.string() + " is not a file");
    if (hadProfile && inUse(target)) refuse(profile.string() + " is in use by a running game; close the game first");
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path building = withSuffix(target, ".importing");
    build(building, values);
    Imported imported{values.size(), {}, std::move(notes)};
    try {
        if (hadProfile) imported.keptAs = copyAside(target);
        // Journal files left beside the old profile are in the copy now; beside
        // the new one they would be replayed into it.
        for (const char* companion : kCompanions)
            if (const int error = profile_file::removeFile(withSuffix(target, companion)); error != 0)
                refuse("the journal files of " + profile.string() + " could not be removed: " + std::strerror(error));
        if (const int error = profile_file::renameReplacing(building, target); error != 0)
            refuse(profile.string() + " cannot be replaced: " + std::strerror(error));
    } catch (const Refused&) {
        removeWithCompanions(building);
        throw;
    }
    syncDirectory(target.parent_path());
    return imported;
}

void ProfileBackup::replaceValues(Store& store, const Values& values) { store.replaceAll(values); }

ProfileBackup::Imported ProfileBackup::importInto(const fs::path& file, Store& store) {
    Imported imported;
    const Values values = read(file, &imported.notes);
    store.replaceAll(values);
    imported.values = values.size();
    return imported;
}

}  // namespace zuvy
