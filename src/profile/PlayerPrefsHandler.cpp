/*
 * Keeps the selected skin, the unlock flags and the Diamonds balance in the engine's store,
 * reading each with a default for a key never written. The store holds the real balance:
 * AddDiamonds and RemoveDiamonds read it, compute in a wider type and write it back within int
 * range. Both then copy it into CurrentAmount, a mirror that GetDiamonds does not consult.
 */
#include "profile/PlayerPrefsHandler.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"

namespace zuvy {

namespace {
Store& store() { return Engine::current().store(); }
// Index 3 gives "Text3". Changing the prefix would cut players off from the unlocks already
// stored.
std::string unlockKey(int ind) { return "Text" + std::to_string(ind); }

// The stored balance is an int; a sum past its range saturates instead of
// wrapping round to a negative balance.
int saturatingAdd(int a, int b) {
    // Widened before adding, because overflow of a signed int is undefined: 2147483647 + 1 is
    // 2147483648 here and is returned as 2147483647.
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

void PlayerPrefsHandler::SaveSelectedCharacter(int ind) { store().setInt(SelectedChar, ind); }

int PlayerPrefsHandler::LoadSelectedCharacter() { return store().getInt(SelectedChar, 0); }

void PlayerPrefsHandler::SaveUnlocked(int ind) { store().setInt(unlockKey(ind), 1); }

// Only a stored 1 counts as unlocked; an absent key or another number reads as locked.
bool PlayerPrefsHandler::Unlocked(int ind) { return store().getInt(unlockKey(ind), 0) == 1; }

void PlayerPrefsHandler::AddDiamonds(int amount) {
    const int balance = store().getInt(Diamonds, 0);
    store().setInt(Diamonds, saturatingAdd(balance, amount));
    CurrentAmount = store().getInt(Diamonds, 0);
}

bool PlayerPrefsHandler::RemoveDiamonds(int amount) {
    logLine("RemoveDiamonds Is Called" + std::to_string(amount) + "Current dim" +
            std::to_string(store().getInt(Diamonds, 0)));
    // An absent balance counts as 10 here, unlike everywhere else.
    const int balance = store().getInt(Diamonds, 10);
    const long long left = static_cast<long long>(balance) - amount;
    // With nothing stored, removing 4 stores 6, while removing 11 gives -1, so nothing is written
    // and the caller gets false.
    if (left < 0) {
        logLine("Not enough Diamonds");
        return false;
    }
    // A negative amount raises the balance, so the result can pass the top of the int range and is
    // capped there. The bottom needs no check, as left is at least 0 by now.
    store().setInt(Diamonds,
                   left > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(left));
    CurrentAmount = store().getInt(Diamonds, 0);
    return true;
}

int PlayerPrefsHandler::GetDiamonds() { return store().getInt(Diamonds, 0); }

ZUVY_REGISTER(PlayerPrefsHandler) {
    cls.field("SelectedChar", &PlayerPrefsHandler::SelectedChar)
        .field("Diamonds", &PlayerPrefsHandler::Diamonds)
        .field("Texture", &PlayerPrefsHandler::Texture)
        .field("LevelCompleted", &PlayerPrefsHandler::LevelCompleted)
        .field("dailyTaskCompleted", &PlayerPrefsHandler::dailyTaskCompleted)
        .field("CurrentAmount", &PlayerPrefsHandler::CurrentAmount)
        .op("SaveSelectedCharacter", &PlayerPrefsHandler::SaveSelectedCharacter)
        .op("LoadSelectedCharacter", &PlayerPrefsHandler::LoadSelectedCharacter)
        .op("SaveUnlocked", &PlayerPrefsHandler::SaveUnlocked)
        .op("Unlocked", &PlayerPrefsHandler::Unlocked)
        .op("AddDiamonds", &PlayerPrefsHandler::AddDiamonds)
        .op("RemoveDiamonds", &PlayerPrefsHandler::RemoveDiamonds)
        .op("GetDiamonds", &PlayerPrefsHandler::GetDiamonds);
}

}  // namespace zuvy
