// The profile writer of a build without threads: the same commits, made on
// the caller's thread by pump(), flush() and shutdown().
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/store/Database.h"
#include "platform/store/ProfileWriter.h"

namespace zuvy {
namespace {

namespace fs = std::filesystem;

class ThreadlessWriter : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::path(::testing::TempDir()) / "zuvy-threadless-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        file = dir / "profile.db";
        Database db(file, Database::Open::CreateIfMissing);
        db.exec(
            "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
            "CREATE TABLE log (line TEXT NOT NULL);");
    }
    void TearDown() override { fs::remove_all(dir); }

    std::map<std::string, int> onDisk() const {
        Database db(file, Database::Open::Existing);
        std::map<std::string, int> values;
        Statement rows = db.prepare("SELECT key, value FROM kv");
        while (rows.step()) values[rows.columnText(0)] = rows.columnInt(1);
        return values;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(ThreadlessWriter, PumpCommitsWhatGatheredFlushAndShutdownCommitAtOnce) {
    ProfileWriter writer({}, Database(file, Database::Open::Existing), file, /*ownThread=*/false);
    writer.set("coins", 5);
    writer.set("level", 2);
    writer.post([](Database& db) { db.exec("INSERT INTO log (line) VALUES ('bought')"); });
    // Nothing runs behind the caller's back: without a pump, a flush or the
    // end nothing reaches the disk.
    EXPECT_EQ(writer.changes(), 3u);
    EXPECT_EQ(writer.durableChanges(), 0u);
    EXPECT_TRUE(onDisk().empty());

    // The frame loop's pump commits once the changes have gathered.
    while (writer.durableChanges() < writer.changes()) {
        writer.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(onDisk(), (std::map<std::string, int>{{"coins", 5}, {"level", 2}}));
    EXPECT_EQ(Database(file, Database::Open::Existing).queryInt("SELECT count(*) FROM log"), 1);

    writer.set("coins", 9);
    writer.erase("level");
    writer.flush();
    EXPECT_EQ(writer.durableChanges(), writer.changes());
    EXPECT_EQ(onDisk(), (std::map<std::string, int>{{"coins", 9}}));

    writer.set("skin", 3);
    EXPECT_TRUE(writer.shutdown().empty());
    EXPECT_EQ(onDisk(), (std::map<std::string, int>{{"coins", 9}, {"skin", 3}}));
    writer.set("late", 1);  // after the end: kept in memory, never a crash
    EXPECT_EQ(writer.get("late"), 1);
}

}  // namespace
}  // namespace zuvy
