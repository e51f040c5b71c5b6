#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zuvy {

class Store;

// Copies of the player's profile in files of their own, so that a player
// moving machines keeps skins, balance and progress. A backup is itself a
// profile (the store's own format), so a profile file copied by hand imports
// just as well. Nothing is replaced before the file to take in has been read
// through and found whole: our mark, a schema this game knows, SQLite's
// integrity check, and every key a name; a value the game would not read as
// it stands is taken as the game reads it, with a line that says so.
class ProfileBackup {
public:
    using Values = std::vector<std::pair<std::string, int>>;

    // Why a file was not taken, or a step failed; the message is one line
    // without the file's name ("it is not a Zuvy Girl profile (...)").
    class Refused : public std::runtime_error {
    public:
        // What a player is told in a line of their own language.
        enum class Why { Unreadable, NotAProfile, Newer, Damaged };
        explicit Refused(const std::string& reason, Why why = Why::Unreadable)
            : std::runtime_error(reason), why_(why) {}
        Why why() const { return why_; }

    private:
        Why why_;
    };

    // The values of a backup, read without writing a byte anywhere. A file
    // with journal files beside it is refused: someone may be writing it.
    // A value the game would not read as it stands (text, a real, past 32
    // bits) is taken as the game reads it, with one line in `notes`.
    static Values read(const std::filesystem::path& file, std::vector<std::string>* notes = nullptr);
    // The values of the profile the game uses, whose journal is part of it;
    // nothing is folded back into the file.
    // A profile on a read-only folder or disk is read without writing.
    static Values readProfile(const std::filesystem::path& profile, std::vector<std::string>* notes = nullptr);

    // `values` as a fresh profile at `file`, built beside it under a
    // temporary name and renamed into place once it reads back the same;
    // an earlier file of that name is replaced only then.
    static void write(const std::filesystem::path& file, const Values& values);

    // --export-profile: the profile at `profile` into `file`. Returns how
    // many values went. Throws Refused; `file` is then as it was.
    static std::size_t exportProfile(const std::filesystem::path& profile, const std::filesystem::path& file,
                                     std::vector<std::string>* notes = nullptr);

    struct Imported {
        std::size_t values = 0;
        std::filesystem::path keptAs;    // where the old profile went; empty when there was none
        std::vector<std::string> notes;  // values taken as the game reads them, one line each
    };
    // --import-profile: `file` checked, the current profile (its journal
    // folded in) copied durably beside itself to "<profile>.before-import-
    // YYYYMMDD-HHMMSS[-N]", then a complete new profile with the file's values
    // renamed over it in one step: a crash at any moment leaves the old
    // profile or the new one. Refused while a running game has the profile
    // open. Throws Refused; the current profile is then untouched.
    static Imported importProfile(const std::filesystem::path& file, const std::filesystem::path& profile);

    // The same import into a store that lives in memory (a scenario run):
    // keys the backup lacks are removed, the others take its values.
    static void replaceValues(Store& store, const Values& values);
    // `file` checked as importProfile checks it, then its values replace the
    // running game's in one step (Store::replaceAll), which the store's
    // writer puts on disk with its next commit. Throws Refused; the store is
    // then untouched. Where a running game takes a backup in (the browser).
    static Imported importInto(const std::filesystem::path& file, Store& store);
};

}  // namespace zuvy
