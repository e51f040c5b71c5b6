/*
 * Gives each test its own engine and, on request, its own scratch folder, then tears both down.
 * Time passes only when a test asks for frames.
 */
#include "support/EngineFixture.h"

#include <random>

#include "platform/reflect/TypeRegistry.h"

namespace zuvy::test {

void EngineTest::SetUp() {
    // Comes before the engine is built, so it starts without statics changed by an earlier test.
    TypeRegistry::resetStatics();
    EngineConfig config;
    config.assetsDir = sourceAssets();
    engine_ = std::make_unique<Engine>(config);
    engine_->scenes().createEmptyScene("test");
}

void EngineTest::TearDown() {
    // The engine goes first, so it is gone before its files are deleted.
    engine_.reset();
    if (!temp_.empty()) std::filesystem::remove_all(temp_);
}

void EngineTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
}

std::filesystem::path EngineTest::tempDir() {
    if (temp_.empty()) {
        std::random_device rd;
        temp_ = std::filesystem::temp_directory_path() / ("zuvy-test-" + std::to_string(rd()));
        std::filesystem::create_directories(temp_);
    }
    return temp_;
}

std::filesystem::path sourceAssets() { return std::filesystem::path(ZUVY_ASSETS_DIR); }

}  // namespace zuvy::test
