#pragma once

#include <string>
#include <string_view>

namespace zuvy {

// The coins earned from adverts and not paid yet, kept in the profile: the
// earn is written down as soon as the frame loop hears of it, and crossed
// out by the payment, so a game that stops in between pays it at its next
// start instead of losing it.
class RewardLedger {
public:
    static constexpr std::string_view kKey = "RewardOwed";

    static int owed();
    static void owe(int amount);
    // Crosses out what a payment covered (never below nothing).
    static void settle(int amount);
    // Pays `amount` straight into the stored profile (no screen to show it)
    // and crosses it out, with `line` logged; nothing for nothing.
    static void payIntoProfile(int amount, const std::string& line);
    // Pays what an earlier run left owing into the profile, with one log line.
    static void payOutstanding();
};

}  // namespace zuvy
