#pragma once

#include <string>
#include <vector>

#include "app/StartPoint.h"

namespace zuvy {

class Store;

// A start in the challenge scene that names no challenge plays the one the
// profile has on offer, as the menu's play button would have chosen: the
// static is added to `statics` unless it is there already.
void addImplicitChallenge(const std::string& scene, const Store& store, std::vector<StartStatic>& statics);

}  // namespace zuvy
