/*
 * Switches the daily-challenge cards and starts the challenge that a card's button picks. One
 * persisted number, read and written through GameConstant, decides the display: onFirstFrame shows
 * the matching card, and makeincrement moves the number on in a ring. The LoadLevel methods each
 * pass a fixed zero-based number to loadChallenge and do not consult the persisted one.
 */
#include "menu/mymanager.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "challenge/myLevelController.h"
#include "menu/UIController.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "profile/GameConstant.h"

namespace zuvy {

namespace {
constexpr const char* kOfferKey = "dc";
constexpr const char* kChallengeScene = "gp";
}  // namespace

// Callers pass 0 to kChallengeCount - 1, so a list of fewer than five cards throws, naming its
// owner, instead of being read past its end.
SceneObject& mymanager::card(int index) const {
    if (index >= static_cast<int>(dailyChallenges.size()))
        throw std::out_of_range("mymanager on '" + gameObject().name() + "' needs " + std::to_string(kChallengeCount) +
                                " challenge cards, has " + std::to_string(dailyChallenges.size()));
    return *dailyChallenges[static_cast<std::size_t>(index)];
}

void mymanager::onFirstFrame() {
    instance = this;
    for (int k = 0; k < kChallengeCount; ++k) {
        // Only a stored 0 to 4 matches; with another value the cards stay as the scene set them.
        if (GameConstant::GetConstant(kOfferKey) != k) continue;
        for (int i = 0; i < kChallengeCount; ++i) card(i).setActive(false);
        card(k).setActive(true);
    }
}

void mymanager::makeincrement() {
    const int offered = GameConstant::GetConstant(kOfferKey);
    // A damaged profile at the top of the range stays there instead of
    // overflowing.
    GameConstant::SetConstant(kOfferKey, offered == std::numeric_limits<int>::max() ? offered : offered + 1);
    // Closes the ring: an offer of 4 has just become 5 and is stored as 0, the first card.
    if (GameConstant::GetConstant(kOfferKey) == kChallengeCount) GameConstant::SetConstant(kOfferKey, 0);
}

void mymanager::LoadLevelone() { loadChallenge(0); }
void mymanager::LoadLeveltwo() { loadChallenge(1); }
void mymanager::LoadLevelthree() { loadChallenge(2); }
void mymanager::LoadLevelfour() { loadChallenge(3); }
void mymanager::LoadLevelfive() { loadChallenge(4); }

void mymanager::loadChallenge(int number) {
    playEffect(&AudioClipsSource::GenericButtonClick);
    UIController::Instance->TurnAllPanelsInActive();
    // Set before the load is requested, so the choice is in place when the challenge scene starts.
    myLevelController::CurrentLevel = number;
    LoadingSceen->setActive(true);
    engine().scenes().requestLoad(kChallengeScene);
}

ZUVY_REGISTER(mymanager) {
    using M = mymanager;
    cls.base<Component>()
        .field("dailyChallenges", &M::dailyChallenges)
        .field("LoadingSceen", &M::LoadingSceen)
        .field("notificationbool", &M::notificationbool)
        .staticField("instance", &M::instance)
        .op("makeincrement", &M::makeincrement)
        .op("LoadLevelone", &M::LoadLevelone)
        .op("LoadLeveltwo", &M::LoadLeveltwo)
        .op("LoadLevelthree", &M::LoadLevelthree)
        .op("LoadLevelfour", &M::LoadLevelfour)
        .op("LoadLevelfive", &M::LoadLevelfive)
        .resetStatics([] { mymanager::instance = nullptr; });
}

}  // namespace zuvy
