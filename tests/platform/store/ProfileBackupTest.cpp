/*
 * Exercises copying a profile out to a backup file and back in, mostly on real files in a
 * temporary folder made anew for each fixture test. A profile is filled through Store, the backup
 * functions copy or refuse it, and the outcome is read back through Store, as a game start would,
 * or through ProfileBackup::read. Refusal tests compare file bytes, folder listings or change
 * counters taken before and after. The crash test forks a child that kills itself at a numbered
 * step, and the parent then judges the files left behind. Lists of values are compared in order,
 * so expected lists are written sorted by key.
 */
#include "FileBytes.h"
#include "platform/store/ProfileBackup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/store/Database.h"
#include "platform/store/ProfileFile.h"
#include "platform/store/Store.h"

namespace zuvy {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;
using ::testing::HasSubstr;
using Values = ProfileBackup::Values;

// No profile exists until a test makes one; the fixture only supplies the folder and a path in it.
// The two helpers that open a store turn any line it reports into a test failure, so a test that
// expects a report has to open its store itself.
class ProfileBackupFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in the buffer it is given, which is why it gets the
        // string's writable data() and why dir is taken from templ after the call, not before.
        std::string templ = (fs::path(::testing::TempDir()) / "zuvy-backup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        profile = dir / "profile.db";
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the link cases further
    // down are cleaned up like plain files.
    void TearDown() override { fs::remove_all(dir); }

    // A profile as the game leaves it after a session.
    void play(const fs::path& file, const Values& values) {
        // The store is closed on return, and callers rely on that: they go on to export, damage or
        // compare the file as the closed store left it. Keys already in the file but absent from
        // values stay there, since this sets values and removes none.
        auto store = Store::open(file, [](const std::string& line) { ADD_FAILURE() << line; });
        for (const auto& [key, value] : values) store->setInt(key, value);
    }
    Values valuesOf(const fs::path& file) {
        // Reading through Store instead of ProfileBackup::read checks the file the way a game
        // start meets it: matching values are not enough if the store has something to report
        // about the file.
        auto store = Store::open(file, [](const std::string& line) { ADD_FAILURE() << line; });
        return store->entries();
    }
    // Directory iteration has no defined order, so the names are sorted to let a test compare the
    // whole listing with a literal. Companion files such as a journal appear here as extra names
    // and break that comparison.
    std::vector<std::string> namesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A database built by hand, standing for files that are not ours.
    void sqlite(const fs::path& file, const std::string& sql) {
        // Goes through Database and not Store, so the file has no mark, schema number or table
        // beyond what sql sets itself.
        Database db(file, Database::Open::CreateIfMissing);
        db.exec(sql);
    }

    fs::path dir;
    fs::path profile;
};

// Kept in key order, because the lists returned by read() and entries() are compared with it
// element by element. A new key belongs at its sorted place, and the import into a running store
// further down depends on SelChar being 2 here.
const Values kPlayed = {{"Diamonds", 340}, {"LevelCompleted", 7}, {"SelChar", 2}, {"Text2", 1}};

TEST_F(ProfileBackupFiles, ExportThenImportOnAnotherMachineKeepsEveryValueAndTheOldProfile) {
    play(profile, kPlayed);
    const fs::path backup = dir / "backup.zuvy";
    EXPECT_EQ(ProfileBackup::exportProfile(profile, backup), kPlayed.size());
    EXPECT_EQ(ProfileBackup::read(backup), kPlayed);
    // Only the backup itself: no journal or half-made file beside it.
    EXPECT_EQ(namesInDir(), (std::vector<std::string>{"backup.zuvy", "profile.db"}));

    const fs::path other = dir / "other" / "profile.db";
    // The old profile shares Diamonds with the backup under another number and has one key that
    // the backup lacks, so the check after the import shows both a replaced value and a dropped
    // key.
    play(other, {{"Diamonds", 5}, {"firsttime", 1}});
    const auto imported = ProfileBackup::importProfile(backup, other);
    EXPECT_EQ(imported.values, kPlayed.size());
    EXPECT_EQ(valuesOf(other), kPlayed);  // "firsttime" went with the old profile
    ASSERT_FALSE(imported.keptAs.empty());
    EXPECT_EQ(imported.keptAs.parent_path(), other.parent_path());
    EXPECT_THAT(imported.keptAs.filename().string(),
                ::testing::MatchesRegex("profile\\.db\\.before-import-[0-9]{8}-[0-9]{6}"));
    // The kept file goes through the same reader as a backup does, which shows that it is a whole
    // profile with the old values and not just a file with the right name.
    EXPECT_EQ(ProfileBackup::read(imported.keptAs), (Values{{"Diamonds", 5}, {"firsttime", 1}}));

    // A second import the same second keeps the first kept file too.
    const auto again = ProfileBackup::importProfile(backup, other);
    // The stamp in the name has a resolution of one second, so two quick imports would ask for the
    // same name. The second has to choose another one, or it would replace the file the first
    // import kept.
    EXPECT_NE(again.keptAs, imported.keptAs);
    EXPECT_TRUE(fs::exists(imported.keptAs));
}

// The steps left before a crash test's child kills itself.
int stepsLeft = 0;
// Counts down before comparing, so stepsLeft = 1 dies at the first call and stepsLeft = 3 at the
// third. If the import makes fewer calls than that, the counter stays above zero and the import
// finishes. SIGKILL cannot be caught, so no destructor or handler tidies up first.
void killAtTheChosenStep() {
    if (--stepsLeft == 0) ::raise(SIGKILL);
}

// A kill at each step of an import that touches files, one run per step until
// a run completes: whatever the moment, the next start finds the old profile
// or the imported one, whole, and the old one is never lost.
TEST_F(ProfileBackupFiles, AKillAtAnyStepOfAnImportLeavesTheOldProfileOrTheNewOne) {
    // Diamonds is 5 here and 340 in the backup, and firsttime is missing from the backup, so a
    // profile mixing old and new values equals neither list and fails the comparison below.
    const Values before = {{"Diamonds", 5}, {"firsttime", 1}};
    const fs::path backup = dir / "backup.zuvy";
    play(dir / "source.db", kPlayed);
    ProfileBackup::exportProfile(dir / "source.db", backup);
    int step = 1;
    // Each round starts from the same old profile and dies one step later than the round before,
    // until a child gets through the whole import. The limit of 500 ends the test if that never
    // happens.
    for (;; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        ASSERT_LT(step, 500) << "the import never completed";
        // The prefix also matches kept files, journals and half-made files of the round before.
        // They must all go, since the count of kept files below has to speak for this round alone;
        // source.db and the backup do not match and stay.
        for (const auto& name : namesInDir())
            if (name.starts_with("profile.db")) fs::remove(dir / name);
        play(profile, before);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child gets its own copy of stepsLeft and of the hook, so the parent's imports and
        // opens are not affected. It leaves through _exit in both branches: returning would run
        // the fixture's TearDown in the child and delete the folder the parent is still using.
        if (child == 0) {
            stepsLeft = step;
            profile_file::setStepHook(&killAtTheChosenStep);
            try {
                ProfileBackup::importProfile(backup, profile);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // An exit means the import ran to its end or threw, and the exit code tells which; the
        // other permitted ending is the SIGKILL from the hook. Anything else, such as a crash of
        // the import itself, fails the test.
        const bool completed = WIFEXITED(status);
        if (completed) ASSERT_EQ(WEXITSTATUS(status), 0) << "the import was refused";
        else ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const Values now = valuesOf(profile);  // any line (damage, a fresh profile) fails the test
        // Old values are a fair result after a kill but not after a completed import. The round
        // ends here because the old profile is still in place, so no kept copy has to exist yet.
        if (now == before) {
            EXPECT_FALSE(completed);
            continue;
        }
        ASSERT_EQ(now, kPlayed);
        // The new values may be in place even though the child was killed, when the kill came
        // after the replacement. The old profile must then already be in a kept file. The second
        // search looks for a dash in the last four characters, which drops companions ending in
        // -wal or -shm; a kept name itself ends in digits there.
        std::vector<std::string> kept;
        for (const auto& name : namesInDir())
            if (name.find(".before-import-") != std::string::npos &&
                name.find('-', name.size() - 4) == std::string::npos)
                kept.push_back(name);
        ASSERT_THAT(kept, ::testing::SizeIs(1));
        EXPECT_EQ(ProfileBackup::read(dir / kept[0]), before);
        if (completed) break;
    }
    // If the hook were never called, the first child would complete at step 1 and the loop would
    // pass without having tested a single kill.
    EXPECT_GT(step, 3) << "too few steps: the hook is not reached";
}

TEST_F(ProfileBackupFiles, ImportWithNoProfileYetMakesOne) {
    play(profile, kPlayed);
    ProfileBackup::exportProfile(profile, dir / "b.db");
    // Two folder levels are missing, and the import has to make them. With no old profile to
    // displace, keptAs stays empty.
    const fs::path fresh = dir / "new" / "deeper" / "profile.db";
    const auto imported = ProfileBackup::importProfile(dir / "b.db", fresh);
    EXPECT_TRUE(imported.keptAs.empty());
    EXPECT_EQ(valuesOf(fresh), kPlayed);
}

// Every file that must not become the profile, and the one line that says why.
// Both ways in: the command line's into a closed profile, and a running
// game's (the browser's settings screen) into its open store.
TEST_F(ProfileBackupFiles, ADamagedOrForeignFileIsRefusedAndTheProfileIsUntouched) {
    play(profile, kPlayed);
    const std::string before = readBytes(profile);
    auto running = Store::open(dir / "running.db", [](const std::string& line) { ADD_FAILURE() << line; });
    // Each value is one higher than in the profile, for instance Diamonds 341 against 340. Some
    // refused files below hold the values of kPlayed, so even a partial import into the running
    // store would show up.
    for (const auto& [key, value] : kPlayed) running->setInt(key, value + 1);
    running->flush();
    const Values runningBefore = running->entries();
    const std::uint64_t changesBefore = running->changes();
    using Why = ProfileBackup::Refused::Why;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
        Why kind;
    };
    const fs::path good = dir / "good.db";
    ProfileBackup::exportProfile(profile, good);
    // The lambdas that tear and scribble on the file capture this string by reference, so it has
    // to live as long as the list of cases.
    const std::string goodBytes = readBytes(good);
    // The three cases that set both application_id 1517647481 and user_version 1 get past the
    // checks on the mark and the version, so what refuses them is the missing table or the rows.
    // Changing either number would make them stop at an earlier check and test something else.
    const std::vector<Case> cases = {
        {"missing", [](const fs::path&) {}, "does not exist", Why::Unreadable},
        {"empty", [](const fs::path& f) { writeBytes(f, ""); }, "is empty", Why::NotAProfile},
        {"text", [](const fs::path& f) { writeBytes(f, "Diamonds=1000000\n"); },
         "not a Zuvy Girl profile (not an SQLite database)", Why::NotAProfile},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "is not a file", Why::Unreadable},
        {"another program's",
         [this](const fs::path& f) {
             sqlite(f, "PRAGMA application_id = 1234; CREATE TABLE kv (key TEXT, value INTEGER);");
         },
         "the database of another program", Why::NotAProfile},
        {"unmarked", [this](const fs::path& f) { sqlite(f, "CREATE TABLE kv (key TEXT, value INTEGER);"); },
         "without our mark", Why::NotAProfile},
        {"newer",
         [this](const fs::path& f) {
             sqlite(f,
                    "PRAGMA application_id = 1517647481; PRAGMA user_version = 9; CREATE TABLE kv (key TEXT, value "
                    "INTEGER);");
         },
         "newer version of the game (schema 9)", Why::Newer},
        {"no table",
         [this](const fs::path& f) {
             sqlite(f, "PRAGMA application_id = 1517647481; PRAGMA user_version = 1; CREATE TABLE t (x);");
         },
         "has no table of values", Why::Damaged},
        {"odd key",
         [this](const fs::path& f) {
             sqlite(f,
                    "PRAGMA application_id = 1517647481; PRAGMA user_version = 1; CREATE TABLE kv (key, value); INSERT "
                    "INTO kv VALUES (x'0a41', 1);");
         },
         "a key that is not a name", Why::Damaged},
        {"twice",
         [this](const fs::path& f) {
             sqlite(f,
                    "PRAGMA application_id = 1517647481; PRAGMA user_version = 1; CREATE TABLE kv (key, value); INSERT "
                    "INTO kv VALUES ('A', 1), ('A', 2);");
         },
         "is there twice", Why::Damaged},
        {"torn", [&](const fs::path& f) { writeBytes(f, goodBytes.substr(0, goodBytes.size() / 2)); }, "is damaged",
         Why::Damaged},
        {"scribbled",
         [&](const fs::path& f) {
             std::string bytes = goodBytes;
             // Overwrites offsets 4104 to 4295, leaving the start of the file and the first 8
             // bytes of the second 4096-byte block intact. The file still looks like a database of
             // ours from its header, so the damage has to be found further in.
             for (std::size_t i = 4096 + 8; i < 4096 + 200 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
             writeBytes(f, bytes);
         },
         "is damaged", Why::Damaged},
        {"in use elsewhere",
         [&](const fs::path& f) {
             // The database itself is good here; the file beside it is the sole reason for the
             // refusal. The message names that companion, so the expected text contains this
             // case's file name with -wal added.
             writeBytes(f, goodBytes);
             writeBytes(fs::path(f) += "-wal", "");
         },
         "has a journal file beside it (in use elsewhere-wal)", Why::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        c.make(file);
        // Both ways of importing must give the same refusal: the reason, the path of the offered
        // file, a text without a line break and the matching kind. The path matters because the
        // profile's own path would mislead the player.
        const auto refused = [&](const ProfileBackup::Refused& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.why));
            EXPECT_THAT(e.what(), HasSubstr(file.string()));
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
            EXPECT_EQ(e.why(), c.kind);
        };
        try {
            ProfileBackup::importProfile(file, profile);
            ADD_FAILURE() << "imported";
        } catch (const ProfileBackup::Refused& e) {
            refused(e);
        }
        try {
            ProfileBackup::importInto(file, *running);
            ADD_FAILURE() << "imported into the running game";
        } catch (const ProfileBackup::Refused& e) {
            refused(e);
        }
        EXPECT_EQ(running->entries(), runningBefore);
        // Equal values alone would not prove that nothing happened, since a value could be changed
        // and put back. The change counter would have moved.
        EXPECT_EQ(running->changes(), changesBefore);
        EXPECT_EQ(readBytes(profile), before);
        for (const auto& name : namesInDir()) EXPECT_THAT(name, ::testing::Not(HasSubstr("before-import")));
        // A refusal must leave neither a kept copy nor the half-made file beside the profile, as
        // either would mean that the import had begun to touch files before it had judged the
        // backup.
        EXPECT_FALSE(fs::exists(fs::path(profile) += ".importing"));
    }
}

TEST_F(ProfileBackupFiles, AProfileARunningGameHoldsIsNotReplaced) {
    play(profile, kPlayed);
    const fs::path backup = dir / "b.db";
    ProfileBackup::exportProfile(profile, backup);
    auto running = Store::open(profile, nullptr);
    // Diamonds differs from the backup's 340, so the value read after the refusal tells whether
    // the running game kept its own profile.
    running->setInt("Diamonds", 1);
    running->flush();
    try {
        ProfileBackup::importProfile(backup, profile);
        ADD_FAILURE() << "imported over a profile in use";
    } catch (const ProfileBackup::Refused& e) {
        EXPECT_THAT(e.what(), HasSubstr("in use by a running game"));
    }
    EXPECT_EQ(running->getInt("Diamonds"), 1);
    // A profile in use can still be copied out: the export reads its journal too.
    EXPECT_EQ(ProfileBackup::exportProfile(profile, dir / "now.db"), kPlayed.size());
    EXPECT_EQ(ProfileBackup::read(dir / "now.db")[0], (std::pair<std::string, int>{"Diamonds", 1}));
}

TEST_F(ProfileBackupFiles, ExportOfADamagedProfileWritesNothingAndLeavesItAsItWas) {
    writeBytes(profile, "not a profile at all");
    EXPECT_THROW(ProfileBackup::exportProfile(profile, dir / "b.db"), ProfileBackup::Refused);
    // The export refuses the profile but must not repair, move or set it aside, although opening
    // the same bytes as a game would do that. Neither the target nor its temporary .writing file
    // may be left.
    EXPECT_EQ(readBytes(profile), "not a profile at all");
    EXPECT_FALSE(fs::exists(dir / "b.db"));
    EXPECT_FALSE(fs::exists(dir / "b.db.writing"));
    EXPECT_THROW(ProfileBackup::exportProfile(dir / "nothing.db", dir / "b.db"), ProfileBackup::Refused);

    // An earlier backup is replaced only by a complete new one.
    play(profile = dir / "p2.db", kPlayed);
    // The old target is not a database at all, which shows that the export does not need to read
    // what it replaces.
    writeBytes(dir / "b.db", "old backup");
    ProfileBackup::exportProfile(profile, dir / "b.db");
    EXPECT_EQ(ProfileBackup::read(dir / "b.db"), kPlayed);
}

// A value the game cannot read as it stands is one line and is read as the
// nearest that fits or as no value (the game's default), the same way when
// the game plays the file and when it is imported; the rest is kept.
TEST_F(ProfileBackupFiles, ABadValueAloneIsReportedAndReadAsTheGameReadsIt) {
    // stored is an SQL literal pasted into the INSERT below, and read is what the game gets for
    // it, with nullopt for no value. For example 2147483648 is one above the largest int and reads
    // as 2147483647, whereas 2.5 is not rounded but dropped.
    struct Case {
        const char* stored;
        std::optional<int> read;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"2147483648", 2147483647, "out of range (2147483648); it reads as 2147483647"},
        {"-99999999999", -2147483648, "out of range (-99999999999); it reads as -2147483648"},
        {"'lots'", std::nullopt, "not a whole number (text)"},
        {"2.5", std::nullopt, "not a whole number (real)"},
        {"NULL", std::nullopt, "not a whole number (null)"},
        {"x'00ff'", std::nullopt, "not a whole number (blob)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const fs::path file = dir / "hand-made.db";
        // The same file name serves all cases, and the CREATE TABLE would fail on the table left
        // by the case before.
        fs::remove(file);
        sqlite(file, std::string("PRAGMA application_id = 1517647481; PRAGMA user_version = 1;"
                                 "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value);"
                                 "INSERT INTO kv VALUES ('MusicVolume', ") +
                         c.stored + "), ('Diamonds', 777);");
        // Diamonds comes first although it is inserted second, since lists come back in key order.
        // It also shows that the good row next to the bad one survives.
        Values expected = {{"Diamonds", 777}};
        if (c.read) expected.emplace_back("MusicVolume", *c.read);

        std::vector<std::string> notes;
        EXPECT_EQ(ProfileBackup::read(file, &notes), expected);
        ASSERT_THAT(notes, ::testing::SizeIs(1));
        EXPECT_THAT(notes[0], HasSubstr("\"MusicVolume\""));
        EXPECT_THAT(notes[0], HasSubstr(c.why));

        // Clearing the folder makes each import start with no profile, so nothing of the previous
        // case can be mistaken for this one's result.
        fs::remove_all(dir / "imported");
        const auto imported = ProfileBackup::importProfile(file, dir / "imported" / "profile.db");
        EXPECT_EQ(imported.notes, notes);
        EXPECT_EQ(valuesOf(dir / "imported" / "profile.db"), expected);

        std::vector<std::string> lines;
        {
            // The same file is now played directly. A path that is not empty means that the store
            // accepted the file and works on it, so one bad value did not cost the player the
            // whole profile.
            auto played = Store::open(file, [&](const std::string& line) { lines.push_back(line); });
            EXPECT_EQ(played->entries(), expected);
            EXPECT_FALSE(played->path().empty()) << "the profile was set aside";
        }
        ASSERT_THAT(lines, ::testing::SizeIs(1));
        EXPECT_THAT(lines[0], HasSubstr(c.why));
        EXPECT_THAT(lines[0], HasSubstr(file.string()));
    }
}

// Export writes a regular file or a new name, never through a link or over a
// pipe or device: whatever was there is left exactly as it was.
TEST_F(ProfileBackupFiles, ExportOverAnythingButARegularFileIsRefusedAndTouchesNothing) {
    play(profile, kPlayed);
    writeBytes(dir / "elsewhere", "someone's file");
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Opening a fifo for writing normally blocks until a reader comes, so an export that tried it
    // would hang here instead of failing. The two links differ in what a careless write would do:
    // overwrite an existing file, or create a new one at the far end.
    const std::vector<Case> cases = {
        {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"link", [this](const fs::path& f) { fs::create_symlink(dir / "elsewhere", f); }},
        {"dangling link", [this](const fs::path& f) { fs::create_symlink(dir / "nowhere", f); }},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir / c.name;
        c.make(target);
        // symlink_status looks at the link itself. Plain status would follow it and could not tell
        // a link that was replaced by a regular file from one that was left alone.
        const auto type = fs::symlink_status(target).type();
        try {
            ProfileBackup::exportProfile(profile, target);
            ADD_FAILURE() << "exported";
        } catch (const ProfileBackup::Refused& e) {
            EXPECT_THAT(e.what(), HasSubstr(target.string()));
            EXPECT_THAT(e.what(), HasSubstr("not a regular file"));
        }
        EXPECT_EQ(fs::symlink_status(target).type(), type);
        EXPECT_FALSE(fs::exists(fs::path(target) += ".writing"));
    }
    EXPECT_EQ(readBytes(dir / "elsewhere"), "someone's file");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

// What the command line refuses (the profile is open), a running game can
// do to its own store: every value replaced at once, and on disk with the
// writer's next commit.
TEST_F(ProfileBackupFiles, ARunningGameTakesABackupInWholeAndKeepsIt) {
    const fs::path backup = dir / "backup.db";
    ProfileBackup::write(backup, kPlayed);
    {
        auto running = Store::open(profile, [](const std::string& line) { ADD_FAILURE() << line; });
        running->setInt("Diamonds", 5);
        running->setInt("firsttime", 1);  // a key the backup lacks goes
        running->setInt("SelChar", 2);    // one it has with the same value stays as it is
        running->flush();
        // Taken after the flush, so that the difference checked below counts just the changes made
        // by the import.
        const std::uint64_t before = running->changes();
        const auto imported = ProfileBackup::importInto(backup, *running);
        EXPECT_EQ(imported.values, kPlayed.size());
        EXPECT_TRUE(imported.keptAs.empty());
        EXPECT_EQ(running->entries(), kPlayed);
        // Diamonds, firsttime, LevelCompleted and Text2 changed; SelChar did not.
        EXPECT_EQ(running->changes(), before + 4);
        running->flush();
        EXPECT_EQ(running->durableChanges(), running->changes());
        // Read while the store is still open, so the values must come from what was committed and
        // cannot depend on a clean shutdown. The check after the block covers the closed file.
        EXPECT_EQ(ProfileBackup::readProfile(profile), kPlayed);
    }
    EXPECT_EQ(valuesOf(profile), kPlayed);
    EXPECT_TRUE(fs::exists(backup)) << "the backup itself is left as it was";
}

TEST(ProfileBackupStore, ReplacingValuesInMemoryDropsKeysTheBackupLacks) {
    auto store = Store::inMemory();
    store->setInt("Diamonds", 9);
    store->setInt("firsttime", 1);
    // No file is involved, so this checks the replacing on its own: Diamonds is overwritten,
    // SelChar is added and firsttime goes.
    ProfileBackup::replaceValues(*store, {{"Diamonds", 40}, {"SelChar", 3}});
    EXPECT_EQ(store->entries(), (Values{{"Diamonds", 40}, {"SelChar", 3}}));
}

}  // namespace
}  // namespace zuvy
