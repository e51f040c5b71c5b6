/*
 * Checks work done in slices: first the bare SlicedWork, whose body runs while run() is waiting
 * and hands control back at its pause points, then scenes that buildAhead() builds the same way.
 * The slices here last zero microseconds, so each ends at the next pause point and the results
 * don't hang on timing. A scene build is started by one buildAhead() call, carried on by further
 * calls and taken up by loadNow(). Once a build is kept, forgetBuiltScenes() has to come before
 * the same scene can be built in slices again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SlicedWork.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

// A slice of nothing stops at the first pause point, whatever the machine's speed.
constexpr microseconds kOneStep{0};

// The body is suspended, not started again, so its loop index lives on between runs: the first run
// pushes 0, the second pushes 1, and finish() pushes 2 and goes on to the end without stopping at
// the last pause.
TEST(SlicedWorkTest, RunsOnlyWhileTheCallerWaitsAndStopsAtPausePoints) {
    std::vector<int> steps;
    SlicedWork work([&steps](const SlicedWork::PausePoint& pause) {
        for (int i = 0; i < 3; ++i) {
            steps.push_back(i);
            pause();
        }
    });
    EXPECT_TRUE(steps.empty()) << "nothing runs before the first run()";
    EXPECT_FALSE(work.run(kOneStep));
    EXPECT_EQ(steps, std::vector<int>{0});
    EXPECT_FALSE(work.run(kOneStep));
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    work.finish();
    EXPECT_TRUE(work.done());
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(work.run(kOneStep)) << "an ended work stays ended";
    EXPECT_FALSE(work.error());
}

TEST(SlicedWorkTest, HandsBackWhatTheWorkThrowsAndUnwindsWorkLeftUnfinished) {
    SlicedWork failing([](const SlicedWork::PausePoint& pause) {
        pause();
        throw std::runtime_error("bad entry");
    });
    EXPECT_FALSE(failing.run(kOneStep));
    // The second slice resumes after the pause and reaches the throw. run() doesn't let the
    // exception out: it returns true, as the work has ended, and error() holds it for the caller
    // to rethrow.
    EXPECT_TRUE(failing.run(kOneStep));
    ASSERT_TRUE(failing.error());
    EXPECT_THROW(std::rethrow_exception(failing.error()), std::runtime_error);

    struct Marker {
        bool* gone;
        ~Marker() { *gone = true; }
    };
    // Declared outside the block below, because Marker writes through its pointer when the work is
    // destroyed at the end of that block.
    bool unwound = false;
    bool ranOn = false;
    {
        SlicedWork abandoned([&](const SlicedWork::PausePoint& pause) {
            Marker held{&unwound};
            pause();
            ranOn = true;
        });
        EXPECT_FALSE(abandoned.run(kOneStep));
    }
    EXPECT_TRUE(unwound) << "what the work held is let go";
    EXPECT_FALSE(ranOn) << "nothing after the pause point ran";
    {
        // Destroying a work that never had a slice must not start its body.
        SlicedWork neverRun([&](const SlicedWork::PausePoint&) { ranOn = true; });
    }
    EXPECT_FALSE(ranOn);
}

// The story scene of a temporary assets folder, a root and a few children.
class BuildAheadTest : public EngineTest {
protected:
    // The folder and the scene file are in place before the engine that reads them is made,
    // replacing the one from the base fixture.
    void SetUp() override {
        EngineTest::SetUp();
        assets = tempDir() / "assets";
        fs::create_directories(assets / "scenes" / "prefabs");
        write("qwerty.yaml", kStory);
        engine_.reset();
        EngineConfig config;
        config.assetsDir = assets;
        engine_ = std::make_unique<Engine>(config);
    }
    void write(const std::string& scene, const std::string& text) { std::ofstream(assets / "scenes" / scene) << text; }
    // Slices until the build is kept; how many it took.
    int buildAheadToTheEnd() {
        // Starts at 1 to count the call that returns true. The cap of 100 ends the loop if the
        // build never does; the caller's check of buildingAhead() then fails.
        int slices = 1;
        while (!engine().scenes().buildAhead("qwerty", kOneStep) && slices < 100) ++slices;
        return slices;
    }
    static constexpr const char* kStory = R"(objects:
  - name: Levels
    children:
      - name: Level01
        position: [1, 0, 0]
      - name: Level02
        position: [2, 0, 0]
  - name: Girl
    position: [0, 0, 5]
)";
    fs::path assets;
};

TEST_F(BuildAheadTest, ABuildMadeInSlicesIsWhatTheLoadCopies) {
    EXPECT_FALSE(engine().scenes().buildAhead("qwerty", kOneStep));
    EXPECT_TRUE(engine().scenes().buildingAhead());
    EXPECT_EQ(engine().scenes().findPath("Levels"), nullptr) << "a build ahead is no loaded scene";
    // One slice was already spent above, so the whole build takes at least four.
    EXPECT_GT(buildAheadToTheEnd(), 2);
    EXPECT_FALSE(engine().scenes().buildingAhead());
    EXPECT_TRUE(engine().scenes().buildAhead("qwerty", kOneStep)) << "kept: nothing more to build";

    ASSERT_EQ(engine().scenes().loadNow("qwerty"), std::nullopt);
    SceneObject* level = engine().scenes().findPath("Levels/Level02");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform().position().x, 2);
    EXPECT_NE(engine().scenes().findPath("Girl"), nullptr);
    // A name with no scene behind it gives false, the same answer as a build still under way, and
    // no exception.
    EXPECT_FALSE(engine().scenes().buildAhead("nowhere", kOneStep));
}

TEST_F(BuildAheadTest, ALoadAskedForMidwayFinishesTheBuildOrReadsAChangedFileAfresh) {
    EXPECT_FALSE(engine().scenes().buildAhead("qwerty", kOneStep));
    ASSERT_EQ(engine().scenes().loadNow("qwerty"), std::nullopt);
    EXPECT_NE(engine().scenes().findPath("Girl"), nullptr) << "the rest of the build done at the load";
    EXPECT_NE(engine().scenes().findPath("Levels/Level02"), nullptr);

    // A file edited while its build is under way: the load reads it again.
    engine().scenes().forgetBuiltScenes();
    // The load above left a kept build. Without forgetting it, this call would return true at once
    // and no build would be under way when the file changes.
    EXPECT_FALSE(engine().scenes().buildAhead("qwerty", kOneStep));
    // The new text has Boy and no Girl, so the objects found after the load tell which version was
    // read.
    write("qwerty.yaml", "objects:\n  - name: Boy\n");
    ASSERT_EQ(engine().scenes().loadNow("qwerty"), std::nullopt);
    EXPECT_NE(engine().scenes().findPath("Boy"), nullptr);
    EXPECT_EQ(engine().scenes().findPath("Girl"), nullptr);
}

TEST_F(BuildAheadTest, ABadFileFailsAtTheLoadWithItsErrorAndABuildLeftMidwayIsDropped) {
    write("qwerty.yaml", "objects:\n  - name: Boy\n  - name: A\n    positon: [0, 0, 0]\n");
    // False covers both "not finished" and "ended in an error"; buildingAhead() tells the two
    // apart, and the error text comes from loadNow().
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(engine().scenes().buildAhead("qwerty", kOneStep)) << "no build kept";
    EXPECT_FALSE(engine().scenes().buildingAhead()) << "it ended, with its error";
    const auto error = engine().scenes().loadNow("qwerty");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("qwerty.yaml:4"), std::string::npos) << *error;

    write("qwerty.yaml", kStory);
    engine().scenes().forgetBuiltScenes();
    EXPECT_FALSE(engine().scenes().buildAhead("qwerty", kOneStep));
    // The engine goes with the build half done: the sanitizers see it unwound.
    engine_.reset();
}

}  // namespace
}  // namespace zuvy::test
