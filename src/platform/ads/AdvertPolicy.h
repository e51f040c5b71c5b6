#pragma once

#include <string>
#include <vector>

namespace zuvy {

// Whether requests are to be treated as coming from a child. The numbers are
// the network's own: -1 leaves it to the network.
enum class ChildAudience { Unspecified = -1, NotChildDirected = 0, ChildDirected = 1 };

// Settings that apply to every request of the run; set once at start-up.
struct AdvertPolicy {
    ChildAudience childAudience = ChildAudience::Unspecified;
    // Devices that must only ever get test adverts ("SIMULATOR" stands for emulators).
    std::vector<std::string> testDevices;
};

}  // namespace zuvy
