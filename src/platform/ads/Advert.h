#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdvertBackend.h"
#include "platform/ads/AdvertEvent.h"
#include "platform/ads/AdvertRequest.h"
#include "platform/ads/AdvertTypes.h"

namespace zuvy {

// One advert of any format, made by an AdNetwork. Its events are raised on
// the network's thread, never on the frame thread.
class Advert {
public:
    Advert(std::weak_ptr<AdvertBackend> backend, AdvertId id, AdvertFormat format, std::string unitId);
    virtual ~Advert() = default;
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    AdvertId id() const { return id_; }
    AdvertFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    bool isLoaded() const;
    // A load was asked for and the network has not answered yet.
    bool isLoading() const;
    // Takes it off the screen and out of the network; later calls do nothing.
    void destroy();

    AdvertEvent<> loaded;
    AdvertEvent<const AdvertError&> loadFailed;
    AdvertEvent<> opened;  // went on screen (a banner: its landing page opened)
    AdvertEvent<> closed;
    AdvertEvent<> impression;
    AdvertEvent<> clicked;
    AdvertEvent<const AdvertRevenue&> revenuePaid;

protected:
    void requestLoad(const AdvertRequest& request);
    void requestShow();

private:
    std::weak_ptr<AdvertBackend> backend_;
    AdvertId id_;
    AdvertFormat format_;
    std::string unitId_;
};

}  // namespace zuvy
