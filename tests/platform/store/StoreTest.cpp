/*
 * Tests the store of a player's integer values, where a write can be read back at once from memory
 * while a writer commits it to the profile file in the background. changes() numbers the writes
 * and durableChanges() tells how far they have reached the disk; flush() pushes them out, but
 * returns even when the disk refuses. The fixture supplies a fresh folder and gathers the lines
 * the store reports, and the tests are as strict about the number of lines as about the values.
 * Profiles that cannot be used normally are set aside, read into memory or left alone, with a
 * parameterized suite for each outcome.
 */
#include "FileBytes.h"
#include "platform/store/Store.h"

#include "platform/store/ProfileBackup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zuvy {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Appends to the file name itself, so /x/profile.db with -wal gives /x/profile.db-wal. The /
// operator would add a path separator instead. The parameter is a copy, so the caller's path does
// not change.
fs::path withSuffixForTest(fs::path file, const char* suffix) { return file += suffix; }

// Both the store file and its companions live in dir, which exists but holds no profile when a
// test begins. Lines from all stores opened in a test gather in one list, so counts add up over
// several opens unless the test clears it.
class StoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp turns the X's into a unique name inside this very string, so the path is usable
        // only after the call has succeeded.
        std::string templ = (fs::path(::testing::TempDir()) / "zuvy-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        file = dir / "profile.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    Store::Reporter collect() {
        // The returned function refers to the fixture, so a store holding it must not outlive the
        // test. Stores here are locals of the test body and are gone before the fixture is.
        return [this](const std::string& line) { lines.push_back(line); };
    }

    // Names of files set aside as damaged (their -wal/-shm companions excluded).
    std::set<std::string> setAsideNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // One damaged profile may take its journal files along under the same prefix. Leaving
            // those out makes the size of the set equal the number of profiles set aside.
            if (name.starts_with("profile.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
                !name.ends_with("-journal")) {
                names.insert(name);
            }
        }
        return names;
    }

    fs::path dir;
    fs::path file;
    std::vector<std::string> lines;
};

// ---- values ----

TEST_F(StoreFiles, ValuesBehaveTheSameInMemoryAndOnFile) {
    // Four folder levels are missing, so opening the store also has to create the way to its file.
    const fs::path nested = dir / "not" / "yet" / "there" / "profile.db";
    std::vector<std::unique_ptr<Store>> stores;
    stores.push_back(Store::inMemory());
    stores.push_back(Store::open(nested, collect()));
    EXPECT_EQ(stores[0]->path(), fs::path());
    EXPECT_EQ(stores[1]->path(), nested);
    EXPECT_TRUE(fs::is_regular_file(nested));

    for (auto& store : stores) {
        SCOPED_TRACE(store->path().empty() ? "in memory" : "on file");
        EXPECT_FALSE(store->has("Diamonds"));
        EXPECT_EQ(store->getInt("Diamonds"), 0);
        // Asking with two different fallbacks proves that the answer comes from the argument, 0
        // when none is given, and not from a stored value.
        EXPECT_EQ(store->getInt("Diamonds", -7), -7);

        store->setInt("Diamonds", 0);  // a stored zero is not the same as absent
        EXPECT_TRUE(store->has("Diamonds"));
        EXPECT_EQ(store->getInt("Diamonds", -7), 0);

        store->setInt("Diamonds", 250);
        // The limits of int would reveal a narrower type or a lost sign anywhere on the way
        // through the store.
        store->setInt("Low", INT_MIN);
        store->setInt("High", INT_MAX);
        EXPECT_EQ(store->getInt("Diamonds"), 250);
        EXPECT_EQ(store->getInt("Low"), INT_MIN);
        EXPECT_EQ(store->getInt("High"), INT_MAX);

        store->remove("Diamonds");
        // Removing a key that was never set must do nothing, and the other keys must keep their
        // values.
        store->remove("NeverSet");
        EXPECT_FALSE(store->has("Diamonds"));
        EXPECT_EQ(store->getInt("Diamonds", 5), 5);
        EXPECT_EQ(store->getInt("High"), INT_MAX);
    }
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(StoreFiles, KeysWithQuotesAndSqlAreStoredVerbatim) {
    // One literal is cut into pieces because a hex escape takes in all hex digits that follow:
    // written together, \xaf and c would be read as one number. The last key is given its length,
    // 3 + 1 + 6 = 10 bytes, since it would otherwise end at the zero byte.
    const std::vector<std::string> keys = {
        "Diamonds",
        "diamonds",
        "Diamonds ",
        "it's",
        "say \"hi\"",
        "'); DROP TABLE kv; --",
        "%",
        "_",
        "?1",
        "Level\\Completed",
        "a'b\"c`d[e]",
        "\xc3\x9c"
        "n"
        "\xc3\xaf"
        "c"
        "\xc3\xb8"
        "d"
        "\xc3\xa9",
        "",
        std::string("nul\0inside", 10),
    };
    {
        auto store = Store::open(file, collect());
        // Each key gets its position plus one, so no two share a value and a mixed-up pair shows.
        // A missing key reads as -1, which none of them holds.
        for (std::size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int>(i) + 1);
    }
    auto store = Store::open(file, collect());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->getInt(keys[i], -1), static_cast<int>(i) + 1) << "key [" << keys[i] << "]";
    }
    EXPECT_FALSE(store->has("Diamond"));
    EXPECT_FALSE(store->has("nul"));

    // The table holds exactly these keys, byte for byte: nothing escaped, nothing executed.
    std::multiset<std::string> stored;
    // Looks at the table itself, since a store that escaped keys on the way in and out would pass
    // the reads above. A multiset also shows a key that was stored in two rows.
    Statement all = store->database().prepare("SELECT key FROM kv");
    while (all.step()) stored.insert(all.columnText(0));
    EXPECT_EQ(stored, std::multiset<std::string>(keys.begin(), keys.end()));
    EXPECT_THAT(lines, IsEmpty());
}

// ---- restarts ----

TEST_F(StoreFiles, EveryReturnedWriteSurvivesReopen) {
    // A plain map serves as the model: it gets the same sets and removals as the store, and each
    // new session must begin with what the model holds. No flush is called, so closing the store
    // has to save what is still waiting.
    std::map<std::string, int> expected;
    for (int session = 0; session < 3; ++session) {
        auto store = Store::open(file, collect());
        for (const auto& [key, value] : expected) ASSERT_EQ(store->getInt(key, -1), value) << key;
        for (int i = 0; i < 400; ++i) {
            // 7 and 37 share no factor, so any 37 consecutive steps touch all 37 keys and later
            // steps overwrite or remove earlier ones. With i = 5 in session 1 the key is (35 + 1)
            // % 37 = 36.
            const std::string key = "Key" + std::to_string((i * 7 + session) % 37);
            if (i % 9 == 4) {
                store->remove(key);
                expected.erase(key);
            } else {
                // The value encodes the step and the session, for example 399002 for step 399 of
                // session 2, so a wrong value tells which older write it came from.
                store->setInt(key, i * 1000 + session);
                expected[key] = i * 1000 + session;
            }
        }
    }
    auto store = Store::open(file, collect());
    // Goes over all possible keys and not just those in the model, so a removed key that came back
    // after the restart is caught too.
    for (int k = 0; k < 37; ++k) {
        const std::string key = "Key" + std::to_string(k);
        const auto it = expected.find(key);
        EXPECT_EQ(store->has(key), it != expected.end()) << key;
        if (it != expected.end()) {
            EXPECT_EQ(store->getInt(key), it->second) << key;
        }
    }
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(StoreFiles, SamePathOpenedTwiceSharesOneProfile) {
    auto first = Store::open(file, collect());
    // The extra dot spells the same file differently, so the store has to recognise the file and
    // not merely compare the text of the paths.
    auto second = Store::open(dir / "." / "profile.db", collect());
    first->setInt("SelChar", 3);
    // There is no flush between the write and the read, so the second handle must see the first
    // one's memory. Two separate stores on one file would each go on with values of their own.
    EXPECT_EQ(second->getInt("SelChar"), 3);
    second->setInt("LevelCompleted", 6);
    EXPECT_EQ(first->getInt("LevelCompleted"), 6);

    first.reset();  // the other handle keeps working
    second->setInt("Diamonds", 90);
    second.reset();

    auto reopened = Store::open(file, collect());
    EXPECT_EQ(reopened->getInt("SelChar"), 3);
    EXPECT_EQ(reopened->getInt("LevelCompleted"), 6);
    EXPECT_EQ(reopened->getInt("Diamonds"), 90);
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(StoreFiles, ConcurrentCallersKeepEveryWrite) {
    constexpr int kThreads = 4;
    constexpr int kWrites = 150;
    {
        auto store = Store::open(file, collect());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // Each thread writes a key of its own, so the final value is known to be 150 whatever
            // the timing. It reads its neighbour's key meanwhile, with thread 3 wrapping round to
            // thread 0, so reads and writes of one key overlap.
            threads.emplace_back([&store, t] {
                const std::string mine = "Thread" + std::to_string(t);
                const std::string other = "Thread" + std::to_string((t + 1) % kThreads);
                for (int i = 1; i <= kWrites; ++i) {
                    store->setInt(mine, i);
                    (void)store->getInt(other);
                }
            });
        }
        // All threads hold a reference to store, so they have to be joined before the block closes
        // it.
        for (auto& thread : threads) thread.join();
    }
    auto store = Store::open(file, collect());
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(store->getInt("Thread" + std::to_string(t)), kWrites);
    EXPECT_THAT(lines, IsEmpty());
}

// What a writing child process tells its parent: this value of "Mirror", and
// everything before it, is on disk (the store said so), `lagMicros` after it was written.
struct DurableReport {
    // Sent through a pipe as raw bytes, which works because the child is a fork of the same
    // program and has the same layout. It must stay free of pointers and strings. It is also
    // smaller than the size up to which POSIX keeps a pipe write in one piece.
    int value = 0;
    std::int64_t lagMicros = 0;
};

// A read from a pipe may return fewer bytes than asked for, so this goes on until the report is
// whole. It returns false when the other end is closed or on an error; a report cut off part-way
// is then not to be used.
bool readReport(int fd, DurableReport& report) {
    char* out = reinterpret_cast<char*>(&report);
    std::size_t got = 0;
    while (got < sizeof report) {
        const ssize_t n = ::read(fd, out + got, sizeof report - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The child: writes "Counter" then "Mirror" with the same rising value, paced
// like frames of different lengths, and reports each value the store
// acknowledges as durable. It runs until it is killed.
[[noreturn]] void writeUntilKilled(const fs::path& file, int fd, unsigned seed) {
    auto store = Store::open(file, nullptr);
    std::mt19937 random(seed);
    struct Written {
        std::uint64_t change;
        int value;
        std::chrono::steady_clock::time_point at;
    };
    // Holds writes in the order they were made. Their change numbers rise, so checking the front
    // is enough: if it is not durable yet, nothing behind it is.
    std::deque<Written> unacknowledged;
    // Continues after the last Mirror that survived the previous kill, so values keep rising over
    // the whole test. If Counter had got one ahead, the first round sets it to the value it
    // already has.
    for (int value = store->getInt("Mirror") + 1;; ++value) {
        store->setInt("Counter", value);
        store->setInt("Mirror", value);
        // The change number is read after both sets, so once it is durable, Counter and Mirror of
        // this round are both on disk.
        unacknowledged.push_back({store->changes(), value, std::chrono::steady_clock::now()});
        const std::uint64_t durable = store->durableChanges();
        std::optional<DurableReport> report;
        // One commit may cover several rounds. Each turn of the loop replaces the report, so what
        // is sent is the newest durable value, which vouches for those before it.
        while (!unacknowledged.empty() && unacknowledged.front().change <= durable) {
            const auto lag = std::chrono::steady_clock::now() - unacknowledged.front().at;
            report = DurableReport{unacknowledged.front().value,
                                   std::chrono::duration_cast<std::chrono::microseconds>(lag).count()};
            unacknowledged.pop_front();
        }
        if (report && ::write(fd, &*report, sizeof *report) != sizeof *report) ::_exit(1);
        // About one round in four pauses for less than 3 ms. The uneven pace varies how many
        // writes fall into one commit.
        if (random() % 4 == 0) ::usleep(random() % 3000);
    }
}

// A crash loses at most what the store had not yet acknowledged as on disk, and
// never leaves a damaged or half-written profile: every kill lands at a random
// moment, mid-commit included.
TEST_F(StoreFiles, KillsAtRandomMomentsLoseNothingAcknowledgedAsDurable) {
    constexpr int kKills = 30;
    // The fixed seed repeats the same waits and child seeds from run to run; the exact point of
    // each kill still depends on the scheduling.
    std::mt19937 random(20240611);
    int previous = 0;
    std::int64_t slowest = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const unsigned childSeed = static_cast<unsigned>(random());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child keeps only the writing end of the pipe and the parent only the reading end. If
        // the parent kept its copy of the writing end, its reads after the kill would wait for
        // ever instead of meeting the end of the pipe.
        if (child == 0) {
            ::close(fds[0]);
            writeUntilKilled(file, fds[1], childSeed);
        }
        ::close(fds[1]);
        // Once the child has committed at least once, at a random moment.
        DurableReport report;
        int acknowledged = previous;
        // Blocks until the first acknowledged write, so the kill never comes before there is
        // something to lose. It gives false if the child ended early, which is asserted only after
        // the child has been waited for.
        bool started = readReport(fds[0], report);
        if (started) acknowledged = report.value;
        ::usleep(static_cast<useconds_t>(random() % 40000));
        ::kill(child, SIGKILL);
        // Reports already in the pipe were acknowledged before the kill too.
        while (readReport(fds[0], report)) {
            acknowledged = std::max(acknowledged, report.value);
            slowest = std::max(slowest, report.lagMicros);
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
        ASSERT_TRUE(started) << "the child never had a write acknowledged";

        {
            // SQLite replays the log left by the killed child when this connection opens the file,
            // so the check covers what was recovered. The block closes the connection before the
            // store opens the file.
            Database check(file, Database::Open::Existing);
            EXPECT_EQ(check.queryText("PRAGMA integrity_check"), "ok");
        }
        auto store = Store::open(file, collect());
        const int mirror = store->getInt("Mirror");
        const int counter = store->getInt("Counter");
        // The store may have saved more than the parent heard of, since a commit can land just
        // before the kill and its report be lost. Less than was acknowledged is a lost write.
        EXPECT_GE(mirror, acknowledged);
        EXPECT_GE(mirror, previous);
        // Commits hold the profile as it was after some write: never Mirror without its Counter.
        EXPECT_TRUE(counter == mirror || counter == mirror + 1) << counter << " against " << mirror;
        EXPECT_THAT(lines, IsEmpty());
        previous = mirror;
    }
    // Not a pass mark (the disk's speed sets it): what a crash could have lost at most, as measured.
    RecordProperty("slowest_acknowledgement_us", static_cast<int>(slowest));
    std::cout << "slowest acknowledgement: " << slowest / 1000.0 << " ms\n";
}

TEST_F(StoreFiles, FlushPutsEveryEarlierWriteOnDisk) {
    auto store = Store::open(file, collect());
    // A separate connection knows nothing of the store's memory, so a value it finds must have
    // been committed to the file.
    Database other(file, Database::Open::Existing);  // sees only what is committed
    const auto onDisk = [&](const char* key) {
        // Prepared anew on each call, so each read begins afresh and sees the latest commit. No
        // row gives nullopt, which keeps a removed key apart from a stored zero.
        Statement read = other.prepare("SELECT value FROM kv WHERE key = ?1");
        read.bind(1, std::string_view(key));
        return read.step() ? std::optional<int>(read.columnInt(0)) : std::nullopt;
    };
    for (int round = 1; round <= 3; ++round) {
        store->setInt("Diamonds", 10 * round);
        store->setInt("SelChar", round);
        // Removed, set and removed again before one flush: the last operation has to win, however
        // the writer combines changes to the same key.
        store->remove("Gone");
        store->setInt("Gone", round);
        store->remove("Gone");
        EXPECT_EQ(store->getInt("Diamonds"), 10 * round) << "reads see a write at once";
        store->flush();
        EXPECT_EQ(store->durableChanges(), store->changes());
        EXPECT_EQ(onDisk("Diamonds"), 10 * round);
        EXPECT_EQ(onDisk("SelChar"), round);
        EXPECT_EQ(onDisk("Gone"), std::nullopt);
    }
    const std::uint64_t before = store->changes();
    // The last round stored 10 * 3 = 30, so this sets the value already there, and the counter
    // must not move.
    store->setInt("Diamonds", 30);  // unchanged: nothing to save
    EXPECT_EQ(store->changes(), before);
    EXPECT_THAT(lines, IsEmpty());
}

// Services keep tables of their own in the profile; their writes share the commits.
TEST_F(StoreFiles, PostedJobsCommitWithTheValuesAndARefusedOneIsDroppedAlone) {
    {
        auto store = Store::open(file, collect());
        // Jobs run in the order they were posted: the inserts need the table this one creates.
        store->post([](Database& db) { db.exec("CREATE TABLE IF NOT EXISTS extra (n INTEGER NOT NULL) STRICT"); });
        store->post([](Database& db) { db.exec("INSERT INTO extra VALUES (1)"); });
        store->post([](Database& db) { db.exec("INSERT INTO nowhere VALUES (2)"); });  // a bug of its own
        store->post([](Database& db) { db.exec("INSERT INTO extra VALUES (3)"); });
        store->setInt("Diamonds", 5);
        store->flush();
        ASSERT_THAT(lines, SizeIs(1));
        EXPECT_THAT(lines[0], HasSubstr("refused"));
        EXPECT_THAT(lines[0], HasSubstr("nowhere"));
    }
    auto reopened = Store::open(file, collect());
    EXPECT_EQ(reopened->getInt("Diamonds"), 5);
    // Rows 1 and 3 are there and 2 is not, so the refused job took neither the job before it nor
    // the one after it along. The comparison is done in SQL and yields 1 when it holds.
    EXPECT_EQ(reopened->database().queryInt("SELECT group_concat(n, ',') = '1,3' FROM extra"), 1);
    EXPECT_THAT(lines, SizeIs(1));
}

// ---- damaged and foreign files ----

struct DamagedCase {
    const char* name;
    void (*make)(const fs::path& file);
};

void makeGarbage(const fs::path& file) {
    std::string bytes;
    // The bytes follow a fixed rule, 7, 138, 13 and so on, so the content is the same in each run
    // and does not begin with SQLite's header text.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
    writeBytes(file, bytes);
}

// An SQLite file of some other program, even with a table that looks like ours.
void makeForeign(const fs::path& file) {
    // Nothing sets our mark in this file. Its Diamonds value is there to be found by mistake: the
    // test fails if the fresh profile has that key.
    Database db(file, Database::Open::CreateIfMissing);
    db.exec(
        "CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER);"
        "INSERT INTO kv VALUES ('Diamonds', 999);");
}

// A profile of ours whose first table page was overwritten.
void makeScrambledProfile(const fs::path& file) {
    {
        auto store = Store::open(file, nullptr);
        // Enough rows to make the file at least two blocks of 4096 bytes long. The store is closed
        // before the bytes are read, so that the file holds the table without its log.
        for (int i = 0; i < 300; ++i) store->setInt("Diamonds" + std::to_string(i), i);
        store->setInt("Diamonds", 999);
    }
    std::string bytes = readBytes(file);
    ASSERT_GE(bytes.size(), 2u * 4096u);
    // Replaces the second block, offsets 4096 to 8191, and leaves the first with the database
    // header alone. The file still opens as ours and the damage shows once the table is read.
    std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xa5');
    writeBytes(file, bytes);
}

// A profile of ours with one leaf page cut short: only the integrity check
// notices, and it says so over many lines.
void makeBrokenLeaf(const fs::path& file) {
    {
        auto store = Store::open(file, nullptr);
        // The 50 extra characters in each key spread the rows over many pages, so the one damaged
        // below is a small part of the table.
        for (int i = 0; i < 3000; ++i) store->setInt("Diamonds" + std::to_string(i) + std::string(50, 'x'), i);
    }
    std::string bytes = readBytes(file);
    ASSERT_GE(bytes.size(), 8u * 4096u);
    // Zeroes offsets 20580 to 20679, a hundred bytes inside the sixth block. The start of that
    // block stays as it was, so the page still looks plausible to a plain read.
    std::fill(bytes.begin() + 5 * 4096 + 100, bytes.begin() + 5 * 4096 + 200, '\0');
    writeBytes(file, bytes);
}

// GoogleTest finds this by the type of its argument and uses it in messages; without it a case
// would be printed as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class StoreDamaged : public StoreFiles, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StoreDamaged, IsSetAsideWithOneLineAndTheGameStartsFresh) {
    GetParam().make(file);
    // An ASSERT inside a helper leaves only that helper. Without this check the test would go on
    // with a file that was not damaged as planned.
    ASSERT_FALSE(HasFatalFailure());
    const std::string original = readBytes(file);

    {
        auto store = Store::open(file, collect());
        EXPECT_FALSE(store->has("Diamonds"));
        EXPECT_EQ(store->path(), file);
        store->setInt("Diamonds", 12);
    }

    const auto aside = setAsideNames();
    ASSERT_THAT(aside, SizeIs(1));
    const std::string asideName = *aside.begin();
    EXPECT_THAT(asideName, ::testing::MatchesRegex("profile\\.db\\.damaged-[0-9]{8}-[0-9]{6}"));
    EXPECT_EQ(readBytes(dir / asideName), original);
    ASSERT_THAT(lines, SizeIs(1));
    // The space after the path matters: the new name starts with the same text, so without it the
    // line could pass while naming only the file set aside.
    EXPECT_THAT(lines[0], HasSubstr(file.string() + " "));
    EXPECT_THAT(lines[0], HasSubstr((dir / asideName).string()));
    // The integrity check may have many lines to say about a broken page, and the report must
    // still fit on one.
    EXPECT_THAT(lines[0], Not(HasSubstr("\n")));

    // The fresh profile is a proper one: it reopens without complaint.
    lines.clear();
    auto reopened = Store::open(file, collect());
    EXPECT_EQ(reopened->getInt("Diamonds"), 12);
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_THAT(setAsideNames(), SizeIs(1));
}

// GoogleTest accepts only letters, digits and underscores in these names, so the case names are
// written without spaces.
INSTANTIATE_TEST_SUITE_P(Files, StoreDamaged,
                         ::testing::Values(DamagedCase{"Garbage", makeGarbage},
                                           DamagedCase{"ForeignSqlite", makeForeign},
                                           DamagedCase{"ScrambledProfile", makeScrambledProfile},
                                           DamagedCase{"BrokenLeafPage", makeBrokenLeaf}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreFiles, RepeatedDamageNeverOverwritesAnEarlierSetAside) {
    for (const std::string content : {"first garbage", "second garbage", "third garbage"}) {
        writeBytes(file, content);
        // The store is closed again within the statement, leaving a fresh profile that the next
        // round overwrites with garbage. The three opens can fall within one second, so the stamp
        // alone cannot keep the names apart.
        Store::open(file, collect());
    }
    const auto aside = setAsideNames();
    ASSERT_THAT(aside, SizeIs(3));
    std::set<std::string> contents;
    // Comparing the contents shows that all three files survived. Three names alone could still
    // hide one file's bytes having replaced another's.
    for (const auto& name : aside) contents.insert(readBytes(dir / name));
    EXPECT_EQ(contents, (std::set<std::string>{"first garbage", "second garbage", "third garbage"}));
    EXPECT_THAT(lines, SizeIs(3));
}

// SQLite drops a log whose header is not its own without a word, and with it
// whatever it held: it is kept aside instead, and the good profile opens.
TEST_F(StoreFiles, AWriteAheadLogOfRandomBytesIsSetAsideAndTheProfileKept) {
    { Store::open(file, nullptr)->setInt("Diamonds", 75); }
    std::mt19937 random(7);
    std::string garbage;
    for (int i = 0; i < 8192; ++i) garbage += static_cast<char>(random() % 256);
    writeBytes(dir / "profile.db-wal", garbage);

    auto store = Store::open(file, collect());
    EXPECT_EQ(store->getInt("Diamonds"), 75);
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr((dir / "profile.db-wal").string()));
    std::vector<fs::path> aside;
    // setAsideNames() leaves out names ending in -wal, and here that is the very file expected, so
    // the folder is searched directly.
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("profile.db.damaged-")) aside.push_back(entry.path());
    }
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_THAT(aside[0].filename().string(), ::testing::EndsWith("-wal"));
    EXPECT_THAT(lines[0], HasSubstr(aside[0].string()));
    EXPECT_EQ(readBytes(aside[0]), garbage);

    // A log SQLite wrote itself is the normal case and stays where it is.
    lines.clear();
    store->setInt("Diamonds", 80);
    store->flush();
    ASSERT_GT(fs::file_size(dir / "profile.db-wal"), 0u);
    // Copied while the store is open, because SQLite folds the log into the database and deletes
    // it when the last connection closes. Putting the copy back afterwards gives a genuine log
    // beside a closed profile.
    const std::string liveLog = readBytes(dir / "profile.db-wal");
    store.reset();
    writeBytes(dir / "profile.db-wal", liveLog);  // as a crash would leave it
    EXPECT_EQ(Store::open(file, collect())->getInt("Diamonds"), 80);
    EXPECT_THAT(lines, IsEmpty());
}

// Root may write any file; while one of these lives the test opens files as nobody.
class AsNobody {
public:
    explicit AsNobody(const fs::path& dir) {
        // Without root rights the file permissions already apply, so nothing has to change and
        // dropped_ stays false.
        if (::geteuid() != 0) return;
        // Ownership is handed over first, while the process still has the right to do so. The
        // iterator does not visit dir itself, which is why dir follows separately, and lchown
        // changes a link and not its target.
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            EXPECT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
        }
        EXPECT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
        // Only the effective user changes. The real user stays root, which is what lets the
        // destructor switch back.
        dropped_ = ::seteuid(kNobody) == 0;
        EXPECT_TRUE(dropped_);
    }
    ~AsNobody() {
        if (dropped_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    // A copy would switch back to root when it is destroyed, while the original is still supposed
    // to be in force.
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool dropped_ = false;
};

TEST_F(StoreFiles, AReadOnlyProfileIsReadLeftUntouchedAndPlayedInMemory) {
    {
        auto store = Store::open(file, nullptr);
        store->setInt("Diamonds", 40);
        store->setInt("LevelCompleted", 3);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = readBytes(file);
    {
        // Declared before the store and so destroyed after it: the store is also closed as nobody,
        // and the bytes are compared once root is back.
        AsNobody nobody(dir);
        auto store = Store::open(file, collect());
        EXPECT_EQ(store->path(), fs::path());
        EXPECT_EQ(store->getInt("Diamonds"), 40);
        EXPECT_EQ(store->getInt("LevelCompleted"), 3);
        // The write is accepted in memory and flush() must return although there is no file to
        // write to. The comparison of bytes below proves that it did not reach the profile.
        store->setInt("Diamonds", 60);  // the game goes on
        store->flush();
        EXPECT_EQ(store->getInt("Diamonds"), 60);
    }
    EXPECT_EQ(readBytes(file), before);
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr(file.string()));
    EXPECT_THAT(lines[0], HasSubstr("permission"));
    EXPECT_THAT(lines[0], HasSubstr("memory"));
}

// A profile that can be read but not played on now (a read-only folder, a
// lock another program holds) still shows the player's progress: its values
// in memory, one line, the file as it was; and a backup of it can be made.
struct UnwritableCase {
    const char* name;
    // Makes `file` unwritable for as long as the returned value lives.
    std::function<std::shared_ptr<void>(const fs::path& file)> make;
    // Part of the reported line that names this condition, so that the two cases cannot pass with
    // each other's message.
    const char* why;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

class StoreUnwritable : public StoreFiles, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(StoreUnwritable, ItsValuesArePlayedInMemoryWithOneLine) {
    // The profile sits one level down so that its folder can be made read-only while dir remains a
    // place where the backup can be written.
    const fs::path folder = dir / "profiles";
    const fs::path profile = folder / "profile.db";
    {
        auto store = Store::open(profile, nullptr);
        store->setInt("Diamonds", 777);
        store->setInt("LevelCompleted", 9);
    }
    const std::string before = readBytes(profile);
    {
        // Has to be declared before the store, because locals are destroyed in reverse: the store
        // is then closed while the folder is still read-only or the lock still held.
        const auto condition = GetParam().make(profile);
        auto store = Store::open(profile, collect());
        EXPECT_EQ(store->path(), fs::path());
        EXPECT_EQ(store->getInt("Diamonds"), 777);
        EXPECT_EQ(store->getInt("LevelCompleted"), 9);
        store->setInt("Diamonds", 700);  // a purchase goes through, in memory
        EXPECT_EQ(store->getInt("Diamonds"), 700);
        ASSERT_THAT(lines, SizeIs(1));
        EXPECT_THAT(lines[0], HasSubstr(profile.string()));
        EXPECT_THAT(lines[0], HasSubstr(GetParam().why));
        EXPECT_THAT(lines[0], HasSubstr("its values were read and progress is kept in memory only"));
        if (std::string(GetParam().name) == "ReadOnlyFolder") {
            EXPECT_EQ(ProfileBackup::exportProfile(profile, dir / "backup.zuvy"), 2u);
            EXPECT_EQ(ProfileBackup::read(dir / "backup.zuvy"),
                      (ProfileBackup::Values{{"Diamonds", 777}, {"LevelCompleted", 9}}));
        }
    }
    EXPECT_EQ(readBytes(profile), before);
    // A log left beside the profile would mean that the store had written in the folder after all,
    // even with the profile's own bytes unchanged.
    EXPECT_FALSE(fs::exists(withSuffixForTest(profile, "-wal")));
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, StoreUnwritable,
    ::testing::Values(UnwritableCase{"ReadOnlyFolder",
                                     [](const fs::path& file) -> std::shared_ptr<void> {
                                         // The file's own permissions are not changed; what is
                                         // missing is the right to create files in its folder,
                                         // which SQLite needs for the companions of a database in
                                         // write-ahead mode.
                                         fs::permissions(file.parent_path(),
                                                         fs::perms::owner_read | fs::perms::owner_exec |
                                                             fs::perms::group_read | fs::perms::group_exec |
                                                             fs::perms::others_read | fs::perms::others_exec);
                                         // Two levels up from the file is the test folder, so that
                                         // all of it goes to nobody, the place of the backup
                                         // included. The shared_ptr<void> remembers the real type,
                                         // so releasing it runs the destructor that restores root.
                                         return std::make_shared<AsNobody>(file.parent_path().parent_path());
                                     },
                                     "cannot be written"},
                      UnwritableCase{"LockedByAnotherProgram",
                                     [](const fs::path& file) -> std::shared_ptr<void> {
                                         auto other = std::make_shared<Database>(file, Database::Open::Existing);
                                         // The transaction is never ended, so the lock lasts as
                                         // long as this connection, which the returned pointer
                                         // keeps open.
                                         other->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;");
                                         return other;
                                     },
                                     "another program holds a lock on it"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- files that are left alone ----

struct UntouchedCase {
    const char* name;
    void (*make)(const fs::path& file);
};

void makeFolder(const fs::path& file) {
    // A folder stands where the profile should be, with a file inside so that replacing or
    // emptying the folder would be noticed.
    fs::create_directories(file / "inside");
    writeBytes(file / "inside" / "keep.txt", "keep me");
}

void makeNewerProfile(const fs::path& file) {
    { Store::open(file, nullptr)->setInt("Diamonds", 40); }
    // Starts from a real profile and raises just its schema number. The file is otherwise sound,
    // so the version is the one reason not to use it, and the test expects its Diamonds value not
    // to be taken over.
    Database(file, Database::Open::Existing).exec("PRAGMA user_version = 99");
}

void PrintTo(const UntouchedCase& c, std::ostream* out) { *out << c.name; }

class StoreUntouched : public StoreFiles, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(StoreUntouched, IsLeftAsItIsAndProgressStaysInMemory) {
    GetParam().make(file);
    // Maps each path under the folder to its bytes, with a marker for folders, so comparing two
    // snapshots finds files that were added, removed, renamed or changed.
    const auto snapshot = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            files[entry.path().string()] = entry.is_regular_file() ? readBytes(entry.path()) : "<dir>";
        }
        return files;
    };
    const auto before = snapshot();
    {
        auto store = Store::open(file, collect());
        EXPECT_EQ(store->path(), fs::path());
        EXPECT_FALSE(store->has("Diamonds"));
        store->setInt("Diamonds", 7);
        EXPECT_EQ(store->getInt("Diamonds"), 7);
    }
    EXPECT_EQ(snapshot(), before);
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr(file.string()));
    EXPECT_THAT(lines[0], HasSubstr("memory"));
}

INSTANTIATE_TEST_SUITE_P(Files, StoreUntouched,
                         ::testing::Values(UntouchedCase{"Folder", makeFolder},
                                           UntouchedCase{"NewerVersion", makeNewerProfile}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- failing writes ----

// Waits, as long as it takes, for the writer to catch up after the disk came back.
void waitUntilDurable(Store& store) {
    // The writer spaces out its tries after failures, so recovery can lag behind the end of the
    // outage. After 60 seconds this returns without failing; the callers' own checks then do. Both
    // callers count the reported lines next, which is why report() comes last.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (store.durableChanges() < store.changes() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    store.report();
}

TEST_F(StoreFiles, FullDiskKeepsValuesInMemoryReportsOnceAndCatchesUp) {
    std::map<std::string, int> written;
    {
        auto store = Store::open(file, collect());
        // Refusing new pages is how SQLite sees a full disk.
        store->post([](Database& db) {
            // Limits the database to the pages it has now. Changes that fit in them still succeed
            // and one that needs a new page is refused.
            db.exec("PRAGMA max_page_count = " + std::to_string(db.queryInt("PRAGMA page_count")));
        });
        // It is not known which write will be the first to fail, so the loop stops at the first
        // reported line. Keys of 1500 characters use up the free room quickly, and 200 rounds
        // bound the attempt.
        for (int i = 0; i < 200 && lines.empty(); ++i) {
            const std::string key = std::string(1500, 'k') + std::to_string(i);
            store->setInt(key, i);
            written[key] = i;
            store->flush();
        }
        ASSERT_THAT(lines, SizeIs(1)) << "the disk never filled up";
        EXPECT_THAT(lines[0], HasSubstr(file.string()));
        for (int i = 0; i < 5; ++i) {
            const std::string key = "More" + std::string(1500, 'm') + std::to_string(i);
            store->setInt(key, i);
            written[key] = i;
            store->flush();
        }
        EXPECT_THAT(lines, SizeIs(1)) << "one line per outage, not per write";
        // All values must be readable during the outage, those that were refused on disk included.
        for (const auto& [key, value] : written) EXPECT_EQ(store->getInt(key, -1), value);

        store->post([](Database& db) { db.exec("PRAGMA max_page_count = 1000000"); });
        store->setInt("AfterRecovery", 1);
        written["AfterRecovery"] = 1;
        waitUntilDurable(*store);
        // One line for the outage and one for the recovery. The count is checked again after the
        // reopen, which must find a sound profile and add no line.
        EXPECT_THAT(lines, SizeIs(2));
    }
    auto store = Store::open(file, collect());
    for (const auto& [key, value] : written) EXPECT_EQ(store->getInt(key, -1), value) << key.size();
    EXPECT_THAT(lines, SizeIs(2));
}

// Another program holding the write lock must never hold the game up: the
// writes wait in memory, one line says why, and they land once the lock goes.
TEST_F(StoreFiles, ALockHeldByAnotherProgramIsReportedOnceAndWaitedOutInMemory) {
    auto store = Store::open(file, collect());
    store->setInt("Diamonds", 1);
    store->flush();
    Database other(file, Database::Open::Existing);
    other.exec("BEGIN IMMEDIATE");  // holds the write lock
    for (int frame = 0; frame < 60; ++frame) {
        store->setInt("Diamonds", 100 + frame);
        // If each flush waited for the lock, sixty of them would hold the test up for long, as
        // they would the game. The last frame sets 100 + 59 = 159, the value expected in memory
        // now and on disk at the end.
        store->flush();  // a scene change: returns although nothing can be saved
    }
    EXPECT_EQ(store->getInt("Diamonds"), 159);
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr(file.string()));
    EXPECT_THAT(lines[0], HasSubstr("locked"));
    // The store must not claim as saved what it could not write.
    EXPECT_LT(store->durableChanges(), store->changes());

    other.exec("ROLLBACK");
    waitUntilDurable(*store);
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_THAT(lines[1], HasSubstr("works again"));
    // Closed before the reopen, so the value is read from the file and not from a store still
    // shared in memory.
    store.reset();
    EXPECT_EQ(Store::open(file, collect())->getInt("Diamonds"), 159);
    EXPECT_THAT(lines, SizeIs(2));
}

// While the disk refuses, the writer tries again soon, then less and less
// often, and settles at one try every 4 s however long the outage lasts.
TEST(StoreRetry, TheDelayDoublesFromAQuarterSecondToFourSeconds) {
    using std::chrono::milliseconds;
    // The first failure gives 250 ms and each further one doubles it: the third gives 250 * 4 =
    // 1000, the fifth 4000. The sixth would give 8000 and is held at 4000. The entry for 1000
    // failures guards against a doubling that overflows.
    const std::pair<int, milliseconds> cases[] = {
        {0, milliseconds(250)},  {1, milliseconds(250)},   {2, milliseconds(500)},
        {3, milliseconds(1000)}, {4, milliseconds(2000)},  {5, milliseconds(4000)},
        {6, milliseconds(4000)}, {40, milliseconds(4000)}, {1000, milliseconds(4000)},
    };
    for (const auto& [failures, delay] : cases) EXPECT_EQ(ProfileWriter::retryDelay(failures), delay) << failures;
}

// ---- background checkpoints ----

// Each flush makes its own commit, the log's worst case; the writer folds the
// log back after every so many, whatever the speed of the machine.
TEST_F(StoreFiles, WriteAheadLogStaysSmallUnderSteadyWrites) {
    auto store = Store::open(file, collect());
    const fs::path wal = dir / "profile.db-wal";
    constexpr int kWrites = 1500;
    std::uintmax_t largest = 0;
    for (int i = 1; i <= kWrites; ++i) {
        store->setInt("Counter", i);
        store->flush();
        std::error_code ec;
        // Measured after each flush, since the log shrinks again and its size at the end would say
        // little. With an error code file_size does not throw but returns the largest possible
        // number, so a missing log fails the bound below.
        largest = std::max(largest, fs::file_size(wal, ec));
    }
    // Without checkpoints every commit would add a page (4 KiB) to the log.
    constexpr std::uintmax_t kUnchecked = std::uintmax_t{kWrites} * 4096;
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, kUnchecked / 8);
    EXPECT_THAT(lines, IsEmpty());
}

// ---- default location ----

TEST(StoreDefaultPath, FollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/data/xdg", "/data/xdg/zuvy-girl/profile.db"},
        {std::nullopt, "/home/player/.local/share/zuvy-girl/profile.db"},
        {"", "/home/player/.local/share/zuvy-girl/profile.db"},
        {"relative/dir", "/home/player/.local/share/zuvy-girl/profile.db"},  // invalid: ignored
    };
    const auto saved = [](const char* name) -> std::optional<std::string> {
        // The value is copied into a string, because the pointer from getenv may no longer be
        // valid after the environment is changed.
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        // An unset variable and one set to some text are different states, so nullopt removes the
        // variable. The loop uses this to set up each case as well.
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    };
    // Other tests may run in the same process, so both variables are saved before the first
    // change. The check in the loop is an EXPECT, which goes on after a failure and so reaches the
    // restoring at the end.
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    ::setenv("HOME", "/home/player", 1);
    for (const auto& c : cases) {
        restore("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(defaultProfilePath(), fs::path(c.expected)) << c.xdg.value_or("<unset>");
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace zuvy
