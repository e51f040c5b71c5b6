#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/frontend/gl/DriverShaderCache.h"

namespace zuvy::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMesa = "4.5 (Core Profile) Mesa 22.3.6";

class DriverShaderCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zuvy-driver-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    frontend::DriverShaderCache::Environment environment() const {
        return [this](const char* name) -> const char* {
            const auto it = env_.find(name);
            return it == env_.end() ? nullptr : it->second.c_str();
        };
    }
    frontend::DriverShaderCache cache(const char* version = kMesa) const {
        return frontend::DriverShaderCache(version, dir_ / "game" / "driver-shader-cache", environment());
    }

    fs::path dir_;
    std::map<std::string, std::string> env_;
};

// Mesa's folder is found where Mesa puts it, its own setting first; with its
// disk cache switched off there is none to trust.
TEST_F(DriverShaderCacheTest, TheFolderIsWhereMesaKeepsIt) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string base;  // "" for none
    };
    const Case cases[] = {
        {{{"HOME", "/home/p"}}, "/home/p/.cache"},
        {{{"HOME", "/home/p"}, {"XDG_CACHE_HOME", "/x"}}, "/x"},
        {{{"XDG_CACHE_HOME", "/x"}, {"MESA_GLSL_CACHE_DIR", "/old"}}, "/old"},
        {{{"MESA_GLSL_CACHE_DIR", "/old"}, {"MESA_SHADER_CACHE_DIR", "/m"}}, "/m"},
        {{{"HOME", "/home/p"}, {"MESA_SHADER_CACHE_DISABLE", "true"}}, ""},
        {{{"HOME", "/home/p"}, {"MESA_GLSL_CACHE_DISABLE", "1"}}, ""},
        {{{"HOME", "/home/p"}, {"MESA_SHADER_CACHE_DISABLE", "false"}}, "/home/p/.cache"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        env_ = c.env;
        const std::vector<fs::path> folders = cache().folders();
        if (c.base.empty()) {
            EXPECT_TRUE(folders.empty()) << folders.front();
        } else {
            ASSERT_FALSE(folders.empty()) << c.base;
            EXPECT_EQ(folders.front(), fs::path(c.base) / "mesa_shader_cache");
        }
    }
}

// Trusted once noted, until the driver's folder goes (even if one is made
// again in its place); never without a folder; always for a driver whose
// cache cannot be seen.
TEST_F(DriverShaderCacheTest, WhatWasMadeIsTrustedUntilTheFolderGoes) {
    env_["MESA_SHADER_CACHE_DIR"] = (dir_ / "driver").string();
    const fs::path folder = dir_ / "driver" / "mesa_shader_cache";
    EXPECT_FALSE(cache().holdsWhatWasMade()) << "no folder";
    fs::create_directories(folder);
    EXPECT_FALSE(cache().holdsWhatWasMade()) << "nothing noted";
    cache().noteMade();
    EXPECT_TRUE(cache().holdsWhatWasMade());
    // Another folder of the driver's appearing beside it is another cache.
    fs::create_directories(dir_ / "driver" / "mesa_shader_cache_db");
    EXPECT_FALSE(cache().holdsWhatWasMade());
    cache().noteMade();
    EXPECT_TRUE(cache().holdsWhatWasMade());
    // Cleared and made again by the driver: a new folder.
    const fs::path kept = dir_ / "kept";
    fs::rename(folder, kept);  // held on to, so that its inode is not handed out again
    fs::create_directories(folder);
    EXPECT_FALSE(cache().holdsWhatWasMade());
    fs::remove_all(dir_ / "driver");
    cache().noteMade();
    EXPECT_FALSE(cache().holdsWhatWasMade()) << "a start without the driver's cache warms up";

    EXPECT_TRUE(cache("4.6.0 NVIDIA 535.54").holdsWhatWasMade());
    env_["MESA_SHADER_CACHE_DISABLE"] = "true";
    EXPECT_FALSE(cache().holdsWhatWasMade());
}

}  // namespace
}  // namespace zuvy::test
