#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>

#include "platform/core/Component.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/store/Store.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

// A component of the next scene: notes, as it is created, whether everything
// written to the profile before the load is on disk.
class DiskCheck : public Component {
public:
    static inline std::optional<bool> allOnDisk;
    void onCreate() override {
        Store& store = Engine::current().store();
        allOnDisk = store.durableChanges() == store.changes();
    }
};

ZUVY_REGISTER(DiskCheck) {
    cls.base<Component>().resetStatics([] { DiskCheck::allOnDisk.reset(); });
}

// The moments a player may leave the game, and a scene change (a won level's
// progress before the next scene starts): what it saved is on disk by the
// end of each, not some milliseconds later.
class ProfileFlushTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zuvy-flush-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir / "assets" / "scenes" / "prefabs");
        std::filesystem::create_directories(dir / "assets" / "data");
        std::ofstream(dir / "assets" / "scenes" / "qwerty.yaml")
            << "objects:\n  - name: Check\n    components: [{type: DiskCheck}]\n";
        TypeRegistry::resetStatics();
        EngineConfig config;
        config.assetsDir = dir / "assets";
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

TEST_F(ProfileFlushTest, ASceneChangeWaitsForPendingWrites) {
    // Changes left to gather for a minute: only the wait puts them on disk in time.
    engine->store().setGatherDelay(std::chrono::minutes(1));
    engine->store().setInt("LevelCompleted", 4);
    ASSERT_FALSE(allOnDisk());
    engine->scenes().requestLoad("qwerty");
    engine->frame(1.0f / 60.0f);
    ASSERT_EQ(engine->scenes().activeSceneName(), "qwerty");
    ASSERT_TRUE(DiskCheck::allOnDisk.has_value()) << "the next scene was not built";
    EXPECT_TRUE(*DiskCheck::allOnDisk) << "the next scene started before the progress was on disk";
}

}  // namespace
}  // namespace zuvy::test
