#include "app/StartScene.h"

#include "challenge/ChallengeTable.h"
#include "platform/store/Store.h"

namespace zuvy {

std::optional<int> implicitChallenge(const std::string& scene, const Store& store) {
    if (scene != "gp") return std::nullopt;
    return offeredChallenge(store.getInt("dc", 0));
}

}  // namespace zuvy
