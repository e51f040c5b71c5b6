/*
 * Keeps a profile database and its journal files whole on disk: it checks headers, creates an
 * empty profile, moves or copies files aside, and turns stored values into the ints the game
 * reads. The low-level file helpers return 0 or an errno value, which the larger operations turn
 * into a thrown Unusable; Damaged is thrown for contents that are not a sound profile. New or
 * moved files take their names by rename, followed by syncDirectory so that the new names survive
 * a crash. One global hook is shared by the file helpers and runs before their system calls.
 */
#include "platform/store/ProfileFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/store/Database.h"

namespace zuvy::profile_file {

namespace fs = std::filesystem;

namespace {

// Needed only for write-ahead log checksums, whose words may be in either byte order; the bytes 01
// 00 00 00 give 1.
std::uint32_t littleEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[1]} << 8) |
           std::uint32_t{bytes[0]};
}

// The first free "<file>.damaged-STAMP[-N]" for `file` and every companion.
fs::path freeAsideName(const fs::path& file, const std::string& stamp, int& n) {
    // The counter belongs to the caller, so a search can resume past a name that was lost to
    // someone else after the check here. The number shows from 2 on: ".damaged-STAMP", then
    // ".damaged-STAMP-2".
    for (; n < 10000; ++n) {
        std::string suffix = ".damaged-";
        suffix += stamp;
        if (n > 1) suffix += '-' + std::to_string(n);
        const fs::path aside = withSuffix(file, suffix);
        bool taken = present(aside);
        // A stray companion alone makes the name taken: SQLite pairs journals with a database by
        // name, so a file moved there would meet a log that is not its own.
        for (const char* companion : kCompanions) taken = taken || present(withSuffix(aside, companion));
        if (!taken) return aside;
    }
    throw Unusable{"there is no free name to move it aside to"};
}

void moveCompanion(const fs::path& file, const fs::path& aside, const char* companion) {
    const fs::path from = withSuffix(file, companion);
    if (!present(from)) return;
    if (const int error = renameNoReplace(from, withSuffix(aside, companion)); error != 0) {
        // Skips the leading dash, so "-wal" is reported as "wal".
        throw Unusable{"its " + std::string(companion + 1) + " file could not be moved aside: " + std::strerror(error)};
    }
}

// The two ids land in the database header at offsets 68 and 60, where inspectHeader looks for them
// without opening the database. STRICT keeps other types out of the value column, but integers of
// up to 64 bits still fit, which is why readableValue checks the range.
std::string schemaSql() {
    return "PRAGMA synchronous = FULL;"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) +
           ";"
           "PRAGMA user_version = " +
           std::to_string(kSchemaVersion) +
           ";"
           "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
           "STRICT, WITHOUT ROWID;";
}

StepHook stepHook = nullptr;

void beforeStep() {
    if (stepHook != nullptr) stepHook();
}

}  // namespace

void setStepHook(StepHook hook) { stepHook = hook; }

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

void syncDirectory(const fs::path& dir) {
    beforeStep();
    // A bare file name has an empty parent path, which stands for the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Never replaces `to`: a set-aside file must not clobber an earlier one.
// Returns 0 or an errno value.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    beforeStep();
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes mean that the kernel or file system lacks the flag, so the code falls
    // through to the plain rename; any other error, EEXIST included, is the answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // File systems without RENAME_NOREPLACE: check first, good enough within one game.
    if (present(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// An existing target is swapped in one step, so a reader sees the old file or the new one. Both
// paths must be on the same file system, or rename fails with EXDEV.
int renameReplacing(const fs::path& from, const fs::path& to) {
    beforeStep();
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int copyDurably(const fs::path& from, const fs::path& to) {
    beforeStep();
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return errno;
    beforeStep();
    // The target must not exist yet, otherwise this fails with EEXIST; the copy is readable and
    // writable by its owner alone.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        beforeStep();
        // A write may take less than it was given: if 40960 of 65536 bytes go, the next round
        // starts at 40960 with 24576 left.
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t wrote = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote < 0) error = errno;
            else done += wrote;
        }
        if (error != 0) break;
    }
    ::close(in);
    if (error == 0) {
        beforeStep();
        // Success is reported only once the data is on disk. The new name itself is durable only
        // after the caller syncs the directory.
        if (::fsync(out) != 0) error = errno;
    }
    if (::close(out) != 0 && error == 0) error = errno;
    // A failed copy leaves no partial file behind.
    if (error != 0) ::unlink(to.c_str());
    return error;
}

// A file that is already gone counts as removed.
int removeFile(const fs::path& file) {
    beforeStep();
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) return 0;
    return errno;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// Appends to the file name itself rather than adding a path component: "dir/p.db" with "-wal"
// becomes "dir/p.db-wal".
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Links are not followed, so a dangling link still counts as present and its name as taken.
bool present(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found && !ec;
}

// Throws Damaged when the contents are not a usable profile, and Unusable when the file may be
// fine but this game cannot read it. Returning normally vouches for the header only, not for the
// pages after it.
void inspectHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Unusable{"cannot be read: " + std::string(std::strerror(errno))};
    std::array<unsigned char, 100> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto got = in.gcount();
    if (got == 0) throw Damaged{"the file is empty"};
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
    if (got < static_cast<std::streamsize>(header.size()) || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
        throw Damaged{"not an SQLite database"};
    }
    const std::uint32_t applicationId = bigEndian32(&header[68]);
    if (applicationId != kApplicationId) {
        throw Damaged{applicationId == 0 ? "an SQLite database without our application id"
                                         : "an SQLite database of another application"};
    }
    const std::uint32_t version = bigEndian32(&header[60]);
    // Compared as unsigned, so a negative stored version such as -1 reads as 4294967295 and counts
    // as newer.
    if (version > kSchemaVersion) {
        throw Unusable{"written by a newer version of the game (schema " + std::to_string(version) + ")"};
    }
    if (version == 0) throw Damaged{"a profile without a schema version"};
}

// True when a log is there whose header SQLite could not have written whole; a missing or blank
// log gives false.
bool hasForeignWriteAheadLog(const fs::path& file) {
    std::ifstream in(withSuffix(file, "-wal"), std::ios::binary);
    if (!in) return false;
    std::array<unsigned char, 32> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    bool blank = true;
    for (std::size_t i = 0; i < got; ++i) blank = blank && header[i] == 0;
    // An empty log, or one whose header a crash kept from being written, holds nothing.
    if (blank) return false;
    if (got < header.size()) return true;
    const std::uint32_t magic = bigEndian32(&header[0]);
    // Masking the lowest bit accepts both forms of the magic, which differ only in the byte order
    // used for the checksums.
    if ((magic & ~1u) != 0x377f0682u || bigEndian32(&header[4]) != 3007000u) return true;
    const std::uint32_t pageSize = bigEndian32(&header[8]);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992 and is rejected.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return true;
    // The header's own checksum, over its first six words in the byte order the magic names.
    const bool bigEndianSums = (magic & 1u) != 0;
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    // Each round feeds one sum into the other, so the order matters: the words 1, 2, 3, 4 give s0
    // = 1, s1 = 3, then s0 = 7, s1 = 14. Overflow wraps at 32 bits, as the format expects.
    for (std::size_t i = 0; i < 24; i += 8) {
        const auto word = [&](std::size_t at) {
            return bigEndianSums ? bigEndian32(&header[at]) : littleEndian32(&header[at]);
        };
        s0 += word(i) + s1;
        s1 += word(i + 4) + s0;
    }
    // The stored sums are big-endian whichever byte order the words were summed in.
    return s0 != bigEndian32(&header[24]) || s1 != bigEndian32(&header[28]);
}

fs::path setAside(const fs::path& file) {
    const std::string stamp = timestamp();
    for (int n = 1;; ++n) {
        const fs::path aside = freeAsideName(file, stamp, n);
        // The main file may be missing; companions left without it are still moved.
        if (present(file)) {
            const int error = renameNoReplace(file, aside);
            // Someone took the name between the check and the rename, so the search goes on from
            // the next number.
            if (error == EEXIST) continue;
            if (error != 0) {
                throw Unusable{"it could not be moved aside to " + aside.string() + ": " + std::strerror(error)};
            }
        }
        for (const char* companion : kCompanions) moveCompanion(file, aside, companion);
        syncDirectory(file.parent_path());
        return aside;
    }
}

// Moves only the log and its index; the database stays in place. Returns the path set aside for
// the log, not the common stem.
fs::path setAsideWriteAheadLog(const fs::path& file) {
    int n = 1;
    const fs::path aside = freeAsideName(file, timestamp(), n);
    moveCompanion(file, aside, "-wal");
    moveCompanion(file, aside, "-shm");  // an index of the log that is gone
    syncDirectory(file.parent_path());
    return withSuffix(aside, "-wal");
}

// Returns false, leaving the existing file alone, when another profile took the name first.
// Building under a different name means a half-made profile never appears at `file`.
bool createFresh(const fs::path& file) {
    const fs::path building = withSuffix(file, ".creating");
    std::error_code ec;
    fs::remove(building, ec);  // only ever a half-made empty profile of ours
    for (const char* companion : kCompanions) fs::remove(withSuffix(building, companion), ec);
    try {
        // The connection lives only inside this block: closing it folds the log into the file, so
        // the single rename below carries the whole profile.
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

std::optional<int> readableValue(std::string_view key, std::string_view typeName, std::int64_t stored,
                                 const fs::path& file, std::vector<std::string>& notes) {
    // The type is tested before the number, because SQLite would convert text or a real to an
    // integer without complaint.
    if (typeName != "integer") {
        notes.push_back("the value of " + inQuotes(key) + " in " + file.string() + " is not a whole number (" +
                        std::string(typeName) + "); it reads as the game's default");
        return std::nullopt;
    }
    constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
    if (stored >= kLowest && stored <= kHighest) return static_cast<int>(stored);
    // Clamped rather than dropped: 3000000000 reads as 2147483647, with a note.
    const int nearest = stored < kLowest ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    notes.push_back("the value of " + inQuotes(key) + " in " + file.string() + " is out of range (" +
                    std::to_string(stored) + "); it reads as " + std::to_string(nearest));
    return nearest;
}

// Expects the primary code; an extended one must be masked first, or it matches none of these.
// Busy, full or unreadable files are not damage.
bool isDamageCode(int primaryCode) {
    return primaryCode == SQLITE_CORRUPT || primaryCode == SQLITE_NOTADB || primaryCode == SQLITE_FORMAT;
}

std::string oneLine(std::string_view text) {
    std::string line;
    bool breakPending = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            // A run of line breaks becomes one separator, and breaks at either end vanish:
            // "\na\r\n\nb\n" gives "a; b".
            breakPending = !line.empty();
            continue;
        }
        if (breakPending) {
            line += "; ";
            breakPending = false;
        }
        line += c;
    }
    return line;
}

std::string inQuotes(std::string_view key) {
    // Counted in bytes: a key of 60 is shown whole, one of 61 loses its last byte to the dots.
    constexpr std::size_t kShown = 60;
    std::string text = "\"";
    text += key.substr(0, kShown);
    text += key.size() > kShown ? "...\"" : "\"";
    return text;
}

}  // namespace zuvy::profile_file
