#include "platform/store/Store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zuvy {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::path(::testing::TempDir()) / "zuvy-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        file = dir / "profile.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    Store::Reporter collect() {
        return [this](const std::string& line) { lines.push_back(line); };
    }

    // Names of files set aside as damaged (their -wal/-shm companions excluded).
    std::set<std::string> setAsideNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("profile.db.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm") && !name.ends_with("-journal")) {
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
        EXPECT_EQ(store->getInt("Diamonds", -7), -7);

        store->setInt("Diamonds", 0);  // a stored zero is not the same as absent
        EXPECT_TRUE(store->has("Diamonds"));
        EXPECT_EQ(store->getInt("Diamonds", -7), 0);

        store->setInt("Diamonds", 250);
        store->setInt("Low", INT_MIN);
        store->setInt("High", INT_MAX);
        EXPECT_EQ(store->getInt("Diamonds"), 250);
        EXPECT_EQ(store->getInt("Low"), INT_MIN);
        EXPECT_EQ(store->getInt("High"), INT_MAX);

        store->remove("Diamonds");
        store->remove("NeverSet");
        EXPECT_FALSE(store->has("Diamonds"));
        EXPECT_EQ(store->getInt("Diamonds", 5), 5);
        EXPECT_EQ(store->getInt("High"), INT_MAX);
    }
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(StoreFiles, KeysWithQuotesAndSqlAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "Diamonds", "diamonds", "Diamonds ", "it's", "say \"hi\"", "'); DROP TABLE kv; --",
        "%", "_", "?1", "Level\\Completed", "a'b\"c`d[e]", "\xc3\x9c" "n" "\xc3\xaf" "c" "\xc3\xb8" "d" "\xc3\xa9",
        "", std::string("nul\0inside", 10),
    };
    {
        auto store = Store::open(file, collect());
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
    Statement all = store->database().prepare("SELECT key FROM kv");
    while (all.step()) stored.insert(all.columnText(0));
    EXPECT_EQ(stored, std::multiset<std::string>(keys.begin(), keys.end()));
    EXPECT_THAT(lines, IsEmpty());
}

// ---- restarts ----

TEST_F(StoreFiles, EveryReturnedWriteSurvivesReopen) {
    std::map<std::string, int> expected;
    for (int session = 0; session < 3; ++session) {
        auto store = Store::open(file, collect());
        for (const auto& [key, value] : expected) ASSERT_EQ(store->getInt(key, -1), value) << key;
        for (int i = 0; i < 400; ++i) {
            const std::string key = "Key" + std::to_string((i * 7 + session) % 37);
            if (i % 9 == 4) {
                store->remove(key);
                expected.erase(key);
            } else {
                store->setInt(key, i * 1000 + session);
                expected[key] = i * 1000 + session;
            }
        }
    }
    auto store = Store::open(file, collect());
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
    auto second = Store::open(dir / "." / "profile.db", collect());
    first->setInt("SelChar", 3);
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
            threads.emplace_back([&store, t] {
                const std::string mine = "Thread" + std::to_string(t);
                const std::string other = "Thread" + std::to_string((t + 1) % kThreads);
                for (int i = 1; i <= kWrites; ++i) {
                    store->setInt(mine, i);
                    (void)store->getInt(other);
                }
            });
        }
        for (auto& thread : threads) thread.join();
    }
    auto store = Store::open(file, collect());
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(store->getInt("Thread" + std::to_string(t)), kWrites);
    EXPECT_THAT(lines, IsEmpty());
}

bool readInt(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST_F(StoreFiles, KillDuringWritesLosesNoReturnedWrite) {
    int previous = 0;
    // Killed right after the first write, a little later, and deep into a stream.
    for (const int killAfter : {1, 40, 700}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " reported writes");
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            auto store = Store::open(file, nullptr);
            for (int value = store->getInt("Counter") + 1;; ++value) {
                store->setInt("Counter", value);
                if (::write(fds[1], &value, sizeof value) != sizeof value) ::_exit(1);
            }
        }
        ::close(fds[1]);
        int reported = previous;
        int count = 0;
        int value = 0;
        while (count < killAfter && readInt(fds[0], value)) {
            reported = value;
            ++count;
        }
        ::kill(child, SIGKILL);
        // Reports already in the pipe were returned writes too.
        while (readInt(fds[0], value)) reported = value;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
        ASSERT_EQ(count, killAfter);

        auto store = Store::open(file, collect());
        const int kept = store->getInt("Counter");
        EXPECT_GE(kept, reported);
        EXPECT_LE(kept, reported + 1);  // at most the write that was in flight
        EXPECT_THAT(lines, IsEmpty());
        previous = kept;
    }
}

// ---- damaged and foreign files ----

struct DamagedCase {
    const char* name;
    void (*make)(const fs::path& file);
};

void makeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
    writeBytes(file, bytes);
}

// An SQLite file of some other program, even with a table that looks like ours.
void makeForeign(const fs::path& file) {
    Database db(file, Database::Open::CreateIfMissing);
    db.exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER);"
            "INSERT INTO kv VALUES ('Diamonds', 999);");
}

// A profile of ours whose first table page was overwritten.
void makeScrambledProfile(const fs::path& file) {
    {
        auto store = Store::open(file, nullptr);
        for (int i = 0; i < 300; ++i) store->setInt("Diamonds" + std::to_string(i), i);
        store->setInt("Diamonds", 999);
    }
    std::string bytes = readBytes(file);
    ASSERT_GE(bytes.size(), 2u * 4096u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xa5');
    writeBytes(file, bytes);
}

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreDamaged : public StoreFiles, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StoreDamaged, IsSetAsideWithOneLineAndTheGameStartsFresh) {
    GetParam().make(file);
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
    EXPECT_THAT(lines[0], HasSubstr(file.string() + " "));
    EXPECT_THAT(lines[0], HasSubstr((dir / asideName).string()));

    // The fresh profile is a proper one: it reopens without complaint.
    lines.clear();
    auto reopened = Store::open(file, collect());
    EXPECT_EQ(reopened->getInt("Diamonds"), 12);
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_THAT(setAsideNames(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Files, StoreDamaged,
                         ::testing::Values(DamagedCase{"Garbage", makeGarbage},
                                           DamagedCase{"ForeignSqlite", makeForeign},
                                           DamagedCase{"ScrambledProfile", makeScrambledProfile}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreFiles, RepeatedDamageNeverOverwritesAnEarlierSetAside) {
    for (const std::string content : {"first garbage", "second garbage", "third garbage"}) {
        writeBytes(file, content);
        Store::open(file, collect());
    }
    const auto aside = setAsideNames();
    ASSERT_THAT(aside, SizeIs(3));
    std::set<std::string> contents;
    for (const auto& name : aside) contents.insert(readBytes(dir / name));
    EXPECT_EQ(contents, (std::set<std::string>{"first garbage", "second garbage", "third garbage"}));
    EXPECT_THAT(lines, SizeIs(3));
}

// ---- files that are left alone ----

struct UntouchedCase {
    const char* name;
    void (*make)(const fs::path& file);
};

void makeFolder(const fs::path& file) {
    fs::create_directories(file / "inside");
    writeBytes(file / "inside" / "keep.txt", "keep me");
}

void makeNewerProfile(const fs::path& file) {
    { Store::open(file, nullptr)->setInt("Diamonds", 40); }
    Database(file, Database::Open::Existing).exec("PRAGMA user_version = 99");
}

void PrintTo(const UntouchedCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreUntouched : public StoreFiles, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(StoreUntouched, IsLeftAsItIsAndProgressStaysInMemory) {
    GetParam().make(file);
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

TEST_F(StoreFiles, FullDiskKeepsValuesInMemoryReportsOnceAndCatchesUp) {
    std::map<std::string, int> written;
    {
        auto store = Store::open(file, collect());
        Database& db = store->database();
        // Refusing new pages is how SQLite sees a full disk.
        db.exec("PRAGMA max_page_count = " + std::to_string(db.queryInt("PRAGMA page_count")));
        for (int i = 0; i < 200 && lines.empty(); ++i) {
            const std::string key = std::string(1500, 'k') + std::to_string(i);
            store->setInt(key, i);
            written[key] = i;
        }
        ASSERT_THAT(lines, SizeIs(1)) << "the disk never filled up";
        EXPECT_THAT(lines[0], HasSubstr(file.string()));
        for (int i = 0; i < 5; ++i) store->setInt("More" + std::string(1500, 'm') + std::to_string(i), i);
        for (int i = 0; i < 5; ++i) written["More" + std::string(1500, 'm') + std::to_string(i)] = i;
        EXPECT_THAT(lines, SizeIs(1)) << "one line per outage, not per write";
        for (const auto& [key, value] : written) EXPECT_EQ(store->getInt(key, -1), value);

        db.exec("PRAGMA max_page_count = 1000000");
        store->setInt("AfterRecovery", 1);
        written["AfterRecovery"] = 1;
        EXPECT_THAT(lines, SizeIs(2));
    }
    auto store = Store::open(file, collect());
    for (const auto& [key, value] : written) EXPECT_EQ(store->getInt(key, -1), value) << key.size();
    EXPECT_THAT(lines, SizeIs(2));
}

// ---- background checkpoints ----

TEST_F(StoreFiles, WriteAheadLogStaysSmallUnderSteadyWrites) {
    auto store = Store::open(file, collect());
    const fs::path wal = dir / "profile.db-wal";
    std::uintmax_t largest = 0;
    int writes = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end) {
        store->setInt("Counter", ++writes);
        std::error_code ec;
        largest = std::max(largest, fs::file_size(wal, ec));
    }
    // Without checkpoints every commit would add a page (4 KiB) to the log.
    const std::uintmax_t unchecked = static_cast<std::uintmax_t>(writes) * 4096;
    ASSERT_GT(writes, 50);
    EXPECT_LT(largest, unchecked / 2) << writes << " writes";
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
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    };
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
