#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/store/Store.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

// The moments a player may leave the game: what it saved is on disk by the
// end of each, not some milliseconds later. (A scene change waits too, but
// building the next scene takes longer than the writer does, so a test could
// not tell.)
class ProfileFlushTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zuvy-flush-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        TypeRegistry::resetStatics();
        EngineConfig config;
        config.assetsDir = sourceAssets();
        config.profilePath = dir / "profile.db";
        engine = std::make_unique<Engine>(config);
        engine->scenes().createEmptyScene("test");
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    bool allOnDisk() { return engine->store().durableChanges() == engine->store().changes(); }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(ProfileFlushTest, FocusLossAndExitWaitForPendingWrites) {
    Store& store = engine->store();
    store.setInt("Diamonds", 20);
    engine->setFocus(false);
    EXPECT_TRUE(allOnDisk()) << "after a focus loss";

    engine->setFocus(true);
    Database other(dir / "profile.db", Database::Open::Existing);
    store.setInt("Diamonds", 45);
    engine.reset();
    EXPECT_EQ(other.queryInt("SELECT value FROM kv WHERE key = 'Diamonds'", -1), 45) << "after the exit";
}

}  // namespace
}  // namespace zuvy::test
