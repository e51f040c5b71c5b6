#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the store knows about profile files on disk before SQLite may touch
// them: telling a damaged file from one that only cannot be used now, moving
// damaged ones aside and building fresh ones.
namespace zuvy::profile_file {

// "Zuvy" in ASCII: how we tell our profile from any other SQLite file.
constexpr std::uint32_t kApplicationId = 0x5A757679;
// Schema of the values table; bump when it changes and migrate older files.
constexpr std::uint32_t kSchemaVersion = 1;

// Files SQLite keeps beside the database. They belong to it: moving the
// database without them would lose uncheckpointed writes, and leaving a stale
// -wal next to a fresh file would replay old pages into it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

// Not a profile of ours, or one we can no longer read: safe to set aside.
struct Damaged {
    std::string reason;
};
// Cannot be used, but nothing says it is damaged: leave it alone.
struct Unusable {
    std::string reason;
};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
// Anything at that name, a dangling link included.
bool present(const std::filesystem::path& file);

// A 32-bit number stored most significant byte first (SQLite's header).
std::uint32_t bigEndian32(const unsigned char* bytes);
// Makes a rename or a new file in `dir` survive a crash.
void syncDirectory(const std::filesystem::path& dir);
// Renames without ever replacing `to`; 0 or an errno value.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames over whatever regular file is at `to`, in one step; 0 or an errno value.
int renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
// A copy of `from` at `to` (which must not exist yet), on disk when it returns;
// 0 or an errno value. A failed copy leaves no file at `to`.
int copyDurably(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes one file; 0 or an errno value (a missing file is not an error).
int removeFile(const std::filesystem::path& file);

// Every step above that changes files calls this hook first. Crash tests set
// it to kill the process at the n-th step; nullptr (the default) does nothing.
using StepHook = void (*)();
void setStepHook(StepHook hook);
// Local time as YYYYMMDD-HHMMSS, for the names of files set aside.
std::string timestamp();

// Looks at the 100-byte SQLite header without letting SQLite open the file:
// SQLite would happily roll back journals or rewrite pages of somebody else's
// database. Throws Damaged or Unusable.
void inspectHeader(const std::filesystem::path& file);
// True when `file` has a write-ahead log beside it that is not one: SQLite
// would drop it without a word, and with it whatever it held.
bool hasForeignWriteAheadLog(const std::filesystem::path& file);

// Moves `file` and whichever companions exist to "<file>.damaged-STAMP[-N]"
// and returns the new name of `file`. Throws Unusable if that is impossible.
std::filesystem::path setAside(const std::filesystem::path& file);
// Moves only the -wal and -shm files beside `file` aside, under the same
// kind of name; returns the new name of the log. Throws Unusable.
std::filesystem::path setAsideWriteAheadLog(const std::filesystem::path& file);

// Builds an empty profile under a temporary name and renames it into place,
// so that a crash halfway leaves either no profile or a complete empty one.
// Returns false if something else appeared at `file` meanwhile. Throws Unusable.
bool createFresh(const std::filesystem::path& file);

// One stored value as the game reads it: a whole number past 32 bits as the
// nearest one that fits, anything else (text, a real, NULL, bytes) as no value,
// so that the game's default applies. `typeName` is SQLite's typeof(). A value
// that is not read as it stands adds one line to `notes`; the rest of the
// profile is never affected.
std::optional<int> readableValue(std::string_view key, std::string_view typeName, std::int64_t stored,
                                 const std::filesystem::path& file, std::vector<std::string>& notes);

// SQLite's result codes that mean the bytes are wrong, not the circumstances.
bool isDamageCode(int primaryCode);
// SQLite's messages may span lines (the integrity check's do); a report line must not.
std::string oneLine(std::string_view text);
// Keys in report lines are cut short: a line should stay a line.
std::string inQuotes(std::string_view key);

}  // namespace zuvy::profile_file
