#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CurrencyBoxManager.h"

namespace zuvy {

// Flies currency items from a start point to a counter, one after another.
// Each item that arrives calls the operation AddItem with 1 on the
// counter's components, so the counter shows one more. Items fly on game
// time. Points are screen pixels: a UI object's rectangle centre, or the
// x and y of any other object's world position.
class CurrencyCollectEffect : public Component {
public:
    static constexpr const char* kArrivalOperation = "AddItem";

    Handle<SceneObject> startPoint;
    Handle<SceneObject> counter;
    Handle<CurrencyBoxManager> boxManager;  // empty: the scene's box manager, if any
    Sprite itemSprite;
    Vec2 itemSize{48, 48};
    float interval = 0.05f;   // seconds between two items leaving
    float flightTime = 0.8f;  // seconds an item takes to reach the counter
    float spread = 120;       // pixels an item swings out sideways mid-flight

    void setStartPoint(SceneObject* from) { startPoint = from; }
    // Flies `count` items from the start point.
    void play(int count);
    void play(int count, SceneObject& from);

    struct FlyingItem {
        Vec2 position;
        float progress;  // 0 at the start point, 1 at the counter
    };
    // The items on their way now, for the front end to draw.
    const std::vector<FlyingItem>& itemsInFlight() const { return inFlight_; }
    // Items not yet arrived, those still waiting to leave included.
    int pendingCount() const { return static_cast<int>(items_.size()); }

    void onFrame() override;

private:
    struct Item {
        Vec2 from;
        Vec2 swing;
        float waitLeft;
        float flown = 0;
        Handle<CurrencyBoxManager> closesBox;  // set on the last item of a delivery
    };
    Vec2 counterPoint() const;
    void arrive(Item& item);
    void logOnce(const std::string& key, const std::string& line);

    std::vector<Item> items_;
    std::vector<FlyingItem> inFlight_;
    Vec2 lastCounterPoint_{0, 0};
    std::set<std::string> logged_;
};

}  // namespace zuvy
