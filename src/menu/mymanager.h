#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The main menu's daily challenges: shows the card of the challenge on
// offer (the persisted "dc") and starts the challenge scene with the
// challenge a card's play button chose.
class mymanager : public Component {
public:
    static constexpr int kChallengeCount = 5;

    // Card k belongs to challenge k; the first five are switched.
    std::vector<Handle<SceneObject>> dailyChallenges;
    Handle<SceneObject> LoadingSceen;
    // Whether leaving the game schedules the new-challenge reminder; read
    // by the notifications component.
    bool notificationbool = false;
    static inline Handle<mymanager> instance;

    void onFirstFrame() override;
    // Offers the next challenge from the menu's next start on.
    void makeincrement();
    void LoadLevelone();
    void LoadLeveltwo();
    void LoadLevelthree();
    void LoadLevelfour();
    void LoadLevelfive();

private:
    void loadChallenge(int number);
    SceneObject& card(int index) const;
};

}  // namespace zuvy
