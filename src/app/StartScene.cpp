/*
 * Adds the profile's current challenge to the start statics when the challenge scene is started
 * without one.
 */
#include "app/StartScene.h"

#include <algorithm>

#include "challenge/ChallengeTable.h"
#include "platform/store/Store.h"

namespace zuvy {

void addImplicitChallenge(const std::string& scene, const Store& store, std::vector<StartStatic>& statics) {
    if (scene != "gp") return;
    const bool given = std::any_of(statics.begin(), statics.end(), [](const StartStatic& s) {
        return s.className == "myLevelController" && s.field == "CurrentLevel";
    });
    // A profile without a "dc" value counts as 0 when the offer is worked out.
    if (!given) statics.push_back({"myLevelController", "CurrentLevel", offeredChallenge(store.getInt("dc", 0))});
}

}  // namespace zuvy
