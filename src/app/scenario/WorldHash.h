#pragma once

#include <cstdint>
#include <string>

namespace zuvy {
class Engine;
}

namespace zuvy::scenario {

// A digest of the state of a running game: the profile, the loaded scenes
// and the active one, the clock, every static, the data objects, every
// object with its transform and its components' fields, and the pending
// notifications. Two runs that played the same way give the same hash;
// numbers are rounded to three decimals, so the hash says where things are,
// not the last bits of how they got there. Object ids and addresses never
// go in: references are written as the path of what they point at.
class WorldHash {
public:
    // The text that is hashed, one line per item, for reading when two
    // hashes differ.
    static std::string describe(Engine& engine);
    static std::uint64_t of(Engine& engine);
    // Sixteen lower-case hex digits.
    static std::string hex(std::uint64_t hash);
};

}  // namespace zuvy::scenario
