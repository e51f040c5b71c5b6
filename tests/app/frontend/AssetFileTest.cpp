/*
 * Checks that plain and nested asset names resolve to a path under their folder, and that empty,
 * absolute, dotted, backslashed or line-broken names give no path.
 */
#include <gtest/gtest.h>

#include "app/frontend/gl/AssetFile.h"

namespace zuvy::frontend {
namespace {

TEST(AssetFile, NamesStayInsideTheirFolder) {
    EXPECT_EQ(assetFile("/game/sprites", "ui/coin", ".png"), std::filesystem::path("/game/sprites/ui/coin.png"));
    EXPECT_EQ(assetFile("/game/sprites", "grass", ".png"), std::filesystem::path("/game/sprites/grass.png"));
    for (const char* name : {"", "/etc/passwd", "../secret", "ui/../../x", "ui/./x", "a\\b", "bad\nname"})
        EXPECT_FALSE(assetFile("/game/sprites", name, ".png")) << name;
}

}  // namespace
}  // namespace zuvy::frontend
