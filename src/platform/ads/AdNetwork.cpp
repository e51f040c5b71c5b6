/*
 * Makes the simulated network the default advertising service, owned by the caller.
 */
#include "platform/ads/AdNetwork.h"

#include "platform/ads/SimulatedAdNetwork.h"

namespace zuvy {

std::unique_ptr<AdNetwork> DefaultService<AdNetwork>::create(Engine& engine) {
    return std::make_unique<SimulatedAdNetwork>(engine);
}

}  // namespace zuvy
