#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The reward box of the currency-collect effect: open while items fly out
// of it, closing `closingTime` seconds after the last item of the last
// delivery has arrived. The counter may change the closing time as items
// arrive.
class CurrencyBoxManager : public Component {
public:
    float closingTime = 0.5f;
    Handle<SceneObject> openBox;    // shown while open (optional)
    Handle<SceneObject> closedBox;  // shown while closed (optional)

    // A delivery is under way; the box opens and stays open until every
    // begun delivery has ended.
    void beginDelivery();
    void endDelivery();
    bool isOpen() const { return open_; }

    // The first live box manager of the loaded scenes, or nullptr.
    static CurrencyBoxManager* findLive();

    void onFrame() override;

private:
    void show(bool open);

    int deliveries_ = 0;
    bool open_ = false;
    float closeIn_ = -1;  // below 0: no close pending
    std::int64_t closeAskedInFrame_ = -1;
};

}  // namespace zuvy
