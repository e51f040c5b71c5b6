#pragma once

#include <optional>
#include <string>

namespace zuvy {

class Store;

// The challenge a start in `scene` plays when the command line named none:
// for the challenge scene the one the profile has on offer, as the menu's
// play button would have chosen; none for every other scene.
std::optional<int> implicitChallenge(const std::string& scene, const Store& store);

}  // namespace zuvy
