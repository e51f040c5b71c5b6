#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/engine/Engine.h"

namespace zuvy::test {

// A fresh engine per test: in-memory profile, statics at their program-start
// values, an empty active scene.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->scenes().activeScene(); }
    void frames(int n, float dt = 1.0f / 60.0f);
    // A temporary folder removed after the test.
    std::filesystem::path tempDir();

    std::unique_ptr<Engine> engine_;

private:
    std::filesystem::path temp_;
};

// The source tree's assets folder.
std::filesystem::path sourceAssets();

}  // namespace zuvy::test
