/*
 * Forwards each request to the network under the advert's id, holding a locked reference so the
 * network outlives the call.
 */
#include "platform/ads/Advert.h"

namespace zuvy {

Advert::Advert(std::weak_ptr<AdvertBackend> backend, AdvertId id, AdvertFormat format, std::string unitId)
    : backend_(std::move(backend)), id_(id), format_(format), unitId_(std::move(unitId)) {}

bool Advert::isLoaded() const {
    const auto backend = backend_.lock();
    // False also when the network is gone, so neither query alone tells a failed load from a lost
    // network.
    return backend && backend->isLoaded(id_);
}

bool Advert::isLoading() const {
    const auto backend = backend_.lock();
    return backend && backend->isLoading(id_);
}

void Advert::destroy() {
    if (const auto backend = backend_.lock()) backend->destroy(id_);
}

void Advert::requestLoad(const AdvertRequest& request) {
    if (const auto backend = backend_.lock()) backend->load(id_, request);
}

void Advert::requestShow() {
    if (const auto backend = backend_.lock()) backend->show(id_);
}

}  // namespace zuvy
