/*
 * Keeps the unpaid coins as one number in the store: owe raises it, settle lowers it, and
 * payOutstanding hands whatever is left to payIntoProfile.
 */
#include "ads/RewardLedger.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/Store.h"
#include "profile/PlayerPrefsHandler.h"

namespace zuvy {

namespace {
Store& store() { return Engine::current().store(); }
}  // namespace

int RewardLedger::owed() { return std::max(0, store().getInt(kKey, 0)); }

void RewardLedger::owe(int amount) {
    if (amount > 0) store().setInt(kKey, owed() + amount);
}

void RewardLedger::settle(int amount) {
    // With 120 owed, settling 20 leaves 100, while settling 150 stops at 0 and removes the key.
    const int left = std::max(0, owed() - std::max(0, amount));
    if (left == 0) {
        store().remove(kKey);
    } else {
        store().setInt(kKey, left);
    }
}

void RewardLedger::payIntoProfile(int amount, const std::string& line) {
    if (amount <= 0) return;
    Engine::current().assets().of<PlayerPrefsHandler>().AddDiamonds(amount);
    // Crossed out only after the coins are added, so the debt is not dropped before its payment.
    settle(amount);
    logLine(line);
}

void RewardLedger::payOutstanding() {
    const int amount = owed();
    payIntoProfile(amount, "Paid " + std::to_string(amount) + " earned from an advert before the game last stopped");
}

}  // namespace zuvy
