/*
 * Remembers, under one lock, the first file and line that asked for each asset name, and words it
 * as a suffix for messages.
 */
#include "platform/scene/AssetUses.h"

#include <mutex>
#include <unordered_map>

namespace zuvy::asset_uses {

namespace {

struct Uses {
    std::mutex mutex;
    std::unordered_map<std::string, std::string> first;
};

Uses& uses() {
    static Uses instance;
    return instance;
}

}  // namespace

void note(const std::string& name, const std::string& file, int line) {
    if (name.empty()) return;
    Uses& u = uses();
    const std::lock_guard guard(u.mutex);
    // try_emplace leaves an existing entry alone, which is what keeps the first place.
    u.first.try_emplace(name, file + ":" + std::to_string(line));
}

std::optional<std::string> firstUse(const std::string& name) {
    Uses& u = uses();
    const std::lock_guard guard(u.mutex);
    const auto it = u.first.find(name);
    if (it == u.first.end()) return std::nullopt;
    // Copied while the lock is held, so the caller holds no reference into the map.
    return it->second;
}

std::string askedForAt(const std::string& name) {
    const auto at = firstUse(name);
    return at ? " (asked for at " + *at + ")" : std::string();
}

}  // namespace zuvy::asset_uses
