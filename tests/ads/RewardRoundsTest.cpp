#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "ads/GoogleAdMobController.h"
#include "ads/RewardLedger.h"
#include "menu/UIController.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/store/Store.h"
#include "story/ActivityController.h"
#include "story/LevelController.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

// Rounds of one reward offer each, with the network's levers pulled in a
// shuffled order on a thread of their own while the frame loop goes on and
// the player may leave the screen. However the events fall, the balance
// must grow by the offer's amount exactly when at least one reward was
// earned for it, and nothing may stay owed.
class RewardRoundsTest : public EngineTest {
protected:
    SimulatedAdNetwork& network() { return SimulatedAdNetwork::of(engine()); }
    int balance() { return engine().store().getInt("Diamonds", 0); }
    void load(const char* scene) { ASSERT_EQ(engine().scenes().loadNow(scene), std::nullopt); }

    // A rewarded advert ready to show, as after the network answered.
    void readyAdvert() {
        while (network().close()) {
        }
        frames(2);
        // A retry after an earlier round's failure may still wait on the game
        // clock, and could start its load just after the answer below: the
        // player would then tap an advert still on its way. Asking now takes
        // its place.
        GoogleAdMobController::Instance->RequestAndLoadRewardedAd();
        network().completeLoads();
        frames(2);
    }

    // Puts the player in front of an offer and takes it; returns its worth.
    int makeOffer(std::mt19937& rng) {
        if (rng() % 2 == 0) {
            load("MainGUi");
            frames(2);
            readyAdvert();
            UIController::Instance->extracoins();
            return RewardOffer::kMoreCoins;
        }
        LevelController::CurrentLevel = 1;
        load("qwerty");
        frames(2);
        readyAdvert();
        LevelController::Instance->EndLevel(false);
        frames(150);  // the level end's delay, then the reward panel
        ActivityController::Instance->OnDoubleRewardClick();
        return RewardOffer::kLevelReward;
    }
};

TEST_F(RewardRoundsTest, EveryOfferPaysOnceWhateverTheOrderOfEvents) {
    load("MainGUi");
    frames(3);
    int expected = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 rng(seed);
        const int worth = makeOffer(rng);
        frames(1);

        std::atomic<bool> earned{false};
        std::thread levers([&, leverSeed = rng()] {
            std::mt19937 pick(leverSeed);
            for (int i = 0; i < 12; ++i) {
                switch (pick() % 5) {
                    case 0: earned = network().earn() || earned; break;
                    case 1: network().close(); break;
                    case 2: network().failShow(); break;
                    case 3: network().completeLoads(); break;
                    default: network().failLoads(); break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(pick() % 500));
            }
        });
        // Meanwhile the game plays on, and the player may leave the screen.
        const int leaveAt = static_cast<int>(rng() % 40);
        for (int f = 0; f < 40; ++f) {
            if (f == leaveAt && rng() % 3 == 0) load(rng() % 2 ? "MainGUi" : "qwerty");
            frames(1);
        }
        levers.join();
        while (network().close()) {
        }
        frames(3);
        if (earned) expected += worth;
        ASSERT_EQ(balance(), expected) << "round " << seed << (earned ? ", earned" : ", not earned");
        ASSERT_EQ(RewardLedger::owed(), 0) << "round " << seed;
        ASSERT_FALSE(UIController::iswvmorecoins) << "round " << seed;
    }
}

// Earning writes the reward down as owed before anything pays it: with the
// payment hook unbound (a game stopped between the two) the record stays,
// and the next start pays it once and crosses it out.
TEST_F(RewardRoundsTest, AnEarnedRewardIsWrittenDownAsOwedAndPaidOnceAtTheNextStart) {
    LevelController::CurrentLevel = 1;
    load("qwerty");
    frames(2);
    readyAdvert();
    GoogleAdMobController::Instance->OnUserEarnedRewardEvent.clear();
    LevelController::Instance->EndLevel(false);
    frames(150);  // the level end's delay, then the reward panel
    ActivityController::Instance->OnDoubleRewardClick();
    frames(1);
    ASSERT_TRUE(network().earn());
    frames(2);
    const int before = balance();
    EXPECT_EQ(engine().store().getInt(RewardLedger::kKey, 0), RewardOffer::kLevelReward);
    EXPECT_EQ(RewardLedger::owed(), RewardOffer::kLevelReward);
    network().close();
    frames(2);

    for (int start = 0; start < 2; ++start) {
        engine().restart();
        load("MainGUi");
        frames(2);
        EXPECT_EQ(balance(), before + RewardOffer::kLevelReward) << "start " << start;
        EXPECT_FALSE(engine().store().has(RewardLedger::kKey)) << "start " << start;
    }
}

}  // namespace
}  // namespace zuvy::test
