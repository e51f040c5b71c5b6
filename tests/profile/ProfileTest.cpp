/*
 * Checks the saved profile from both sides: tests write keys straight into the store and read them
 * through the handlers, or call the handlers and inspect the stored keys. That pins the key names
 * and values as well as the results. The last two tests cover the skin catalogue, which combines
 * configured entries with stored unlock flags and rejects bad data on loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/DataAssets.h"
#include "platform/scene/SceneError.h"
#include "platform/store/Store.h"
#include "profile/GameConstant.h"
#include "profile/PlayerPrefsHandler.h"
#include "profile/TextureHandler.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

class ProfileTest : public EngineTest {
protected:
    PlayerPrefsHandler& prefs() { return engine().assets().of<PlayerPrefsHandler>(); }
    Store& store() { return engine().store(); }
};

// An absent key reads as 0 through GetDiamonds, but RemoveDiamonds spends from 10. So a price of 7
// succeeds on a fresh profile and stores 3, while 11 fails.
TEST_F(ProfileTest, SpendingCountsAnAbsentBalanceAsTenButShowingCountsItAsZero) {
    struct Case {
        const char* what;
        // Empty means the key is absent before the call, which differs from a stored 0.
        std::optional<int> balance;
        int price;
        bool succeeds;
        // Empty means the key must still be absent afterwards, so a refused spend may not write
        // the default of 10.
        std::optional<int> stored;
    } cases[] = {
        {"fresh profile, price under 10", std::nullopt, 7, true, 3},
        {"fresh profile, price 10", std::nullopt, 10, true, 0},
        {"fresh profile, price 11", std::nullopt, 11, false, std::nullopt},
        {"exactly the balance", 120, 120, true, 0},
        {"one more than the balance", 120, 121, false, 120},
    };
    for (const Case& c : cases) {
        // The cases share one store, so a result such as the 3 left by the first case must go
        // before the next.
        store().remove("Diamonds");
        if (c.balance) store().setInt("Diamonds", *c.balance);
        EXPECT_EQ(prefs().GetDiamonds(), c.balance.value_or(0)) << c.what;
        EXPECT_EQ(prefs().RemoveDiamonds(c.price), c.succeeds) << c.what;
        EXPECT_EQ(store().has("Diamonds"), c.stored.has_value()) << c.what;
        if (c.stored) {
            EXPECT_EQ(store().getInt("Diamonds"), *c.stored) << c.what;
        }
    }
}

TEST_F(ProfileTest, RemoveDiamondsLogsTheRequestThenTheShortfall) {
    store().setInt("Diamonds", 120);
    // The comparison below covers the whole log, so earlier lines would break it.
    engine().log().clear();
    EXPECT_FALSE(prefs().RemoveDiamonds(150));
    EXPECT_EQ(engine().log().lines(),
              (std::vector<std::string>{"RemoveDiamonds Is Called150Current dim120", "Not enough Diamonds"}));
    // Still 10 although the store holds 120: the field follows the balance only once a spend
    // succeeds, here 120 - 50 = 70.
    EXPECT_EQ(prefs().CurrentAmount, 10) << "a failed spend leaves CurrentAmount alone";
    EXPECT_TRUE(prefs().RemoveDiamonds(50));
    EXPECT_EQ(prefs().CurrentAmount, 70);
}

TEST_F(ProfileTest, AddDiamondsStartsFromZeroAndNeverWrapsRound) {
    // Adding does not use the default of 10 that spending does, so the result is 20, not 30.
    prefs().AddDiamonds(20);
    EXPECT_EQ(store().getInt("Diamonds"), 20);
    EXPECT_EQ(prefs().CurrentAmount, 20);
    // 20 plus the largest int would overflow, so the balance must stop at that maximum.
    prefs().AddDiamonds(std::numeric_limits<int>::max());
    EXPECT_EQ(store().getInt("Diamonds"), std::numeric_limits<int>::max());
}

TEST_F(ProfileTest, UnlockKeysAreTextAndTheIndexAndOnlyOneUnlocks) {
    prefs().SaveUnlocked(12);
    EXPECT_EQ(store().getInt("Text12"), 1);
    EXPECT_TRUE(prefs().Unlocked(12));
    // Text1 is a prefix of Text12, yet the two keys stay independent.
    EXPECT_FALSE(prefs().Unlocked(1));
    // Only a stored 1 unlocks; other nonzero values do not.
    for (int stored : {0, 2, -1}) {
        store().setInt("Text3", stored);
        EXPECT_FALSE(prefs().Unlocked(3)) << stored;
    }
    prefs().SaveSelectedCharacter(4);
    EXPECT_EQ(store().getInt("SelChar"), 4);
    EXPECT_EQ(prefs().LoadSelectedCharacter(), 4);
    GameConstant::SetConstant("MUSIC", 1);
    EXPECT_EQ(GameConstant::GetConstant("MUSIC"), 1);
    EXPECT_EQ(GameConstant::GetConstant("never written"), 0);
}

TEST_F(ProfileTest, CatalogueMergesStoredFlagsAndKeepsConfiguredUnlocks) {
    TextureHandler& catalogue = engine().assets().of<TextureHandler>();
    ASSERT_EQ(catalogue.CharacterTextures.size(), 6u);
    EXPECT_EQ(catalogue.playerPrefs.get(), &prefs()) << "both assets share the one profile";
    store().setInt("Text1", 1);
    store().setInt("Text2", 2);
    auto& list = catalogue.GetTextures();
    EXPECT_EQ(&list, &catalogue.CharacterTextures) << "the list itself, not a copy";
    EXPECT_TRUE(list[0].IsUnlocked) << "configured unlocked, key absent";
    EXPECT_TRUE(list[1].IsUnlocked);
    EXPECT_FALSE(list[2].IsUnlocked);
    EXPECT_EQ(list[5].Price, 500);
}

// A negative price would make buying the skin add Diamonds: the catalogue
// refuses it as it loads, naming the file and line.
TEST_F(ProfileTest, ANegativeSkinPriceIsRefusedAtLoadWithFileAndLine) {
    const std::filesystem::path data = tempDir() / "data";
    std::filesystem::create_directories(data);
    // The catalogue below refers to PlayerPrefsHandler, so that asset must be in the same folder.
    std::filesystem::copy_file(sourceAssets() / "data" / "PlayerPrefsHandler.yaml", data / "PlayerPrefsHandler.yaml");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loading. The price of -50 sits on its fifth line, the number expected below.
    std::ofstream(data / "TextureHandler.yaml") << "type: TextureHandler\nplayerPrefs: PlayerPrefsHandler\n"
                                                   "CharacterTextures:\n"
                                                   "  - {CharTexture: skin_sunny, Price: 0, IsUnlocked: true}\n"
                                                   "  - {CharTexture: skin_berry, Price: -50}\n";
    DataAssets assets(data);
    try {
        assets.get("TextureHandler");
        // Reached only if loading throws nothing; without it the test would pass unnoticed.
        ADD_FAILURE() << "a negative price was taken";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.line(), 5);
        EXPECT_NE(std::string(e.what()).find("TextureHandler.yaml:5:"), std::string::npos) << e.what();
        EXPECT_NE(e.sentence().find("expects a price of 0 Diamonds or more, got -50"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zuvy::test
