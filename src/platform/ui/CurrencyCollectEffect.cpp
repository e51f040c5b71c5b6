/*
 * Sends a burst of items from a start point to a counter and reports each arrival to the counter's
 * components. play() queues the items with staggered waits, and onFrame() moves them, rebuilds the
 * list of positions to draw and collects the arrivals. arrive() then calls the counter and, for
 * the last item of a burst, ends the delivery that play() began on the box.
 */
#include "platform/ui/CurrencyCollectEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiLayout.h"

namespace zuvy {

namespace {

constexpr float kPi = 3.14159265358979f;
// Successive items leave at this angle to each other, so that a burst of
// any size fans out evenly without random numbers.
constexpr float kGoldenAngle = 2.39996323f;

Vec2 screenPointOf(const SceneObject& object) {
    if (auto rect = UiLayout::screenRect(object, object.engine().service<Screen>().size())) return rect->center();
    const Vec3 p = object.transform().position();
    return Vec2(p.x, p.y);
}

// Slow at both ends: 0, 0.5 and 1 map to themselves, 0.25 to about 0.16.
float easeInOut(float u) { return u * u * (3.0f - 2.0f * u); }

}  // namespace

void CurrencyCollectEffect::play(int count) {
    SceneObject* from = startPoint.get();
    if (!from) {
        engine().log().write("CurrencyCollectEffect on '" + gameObject().name() + "': no start point to fly from");
        return;
    }
    play(count, *from);
}

// The given object stays the start point for later calls, even when this one flies nothing.
void CurrencyCollectEffect::play(int count, SceneObject& from) {
    startPoint = &from;
    if (count <= 0) return;
    if (!counter.get()) {
        engine().log().write("CurrencyCollectEffect on '" + gameObject().name() + "': no counter to fly to");
        return;
    }
    // The delivery begins only after the checks above, so there is sure to be a last item that
    // ends it.
    CurrencyBoxManager* box = boxManager.get() ? boxManager.get() : CurrencyBoxManager::findLive();
    if (box) box->beginDelivery();
    const Vec2 origin = screenPointOf(from);
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * kGoldenAngle;
        // With an interval of 0.05 the first three items wait 0, 0.05 and 0.1 seconds, each
        // swinging out about 137.5 degrees from the one before.
        Item item{origin, Vec2(std::cos(angle), std::sin(angle)) * spread, static_cast<float>(i) * interval, 0, {}};
        if (i == count - 1) item.closesBox = box;
        items_.push_back(std::move(item));
    }
}

Vec2 CurrencyCollectEffect::counterPoint() const {
    // A counter that went away mid-flight still gets its items drawn home.
    const SceneObject* target = counter.get();
    return target ? screenPointOf(*target) : lastCounterPoint_;
}

void CurrencyCollectEffect::onFrame() {
    // Coins that fly behind a full-screen advert are never seen: they wait
    // for it to close.
    if (const AdNetwork* ads = engine().findService<AdNetwork>(); ads && ads->coversScreen()) {
        // Only the drawn list is emptied; the items keep their waits and flight times and go on
        // from there.
        inFlight_.clear();
        return;
    }
    const float dt = engine().clock().deltaTime();
    const Vec2 to = counterPoint();
    // Refreshed on each pass, so it is the latest known place if the counter goes away.
    lastCounterPoint_ = to;
    inFlight_.clear();
    std::vector<Item> arrived;
    for (auto it = items_.begin(); it != items_.end();) {
        Item& item = *it;
        if (item.waitLeft > 0) {
            item.waitLeft -= dt;
            if (item.waitLeft > 0) {
                ++it;
                continue;
            }
            // Time left over from the wait goes into the flight: with 0.01 left and a step of
            // 0.016 the item has already flown 0.006 seconds. Without this the spacing would
            // depend on the frame rate.
            item.flown = std::max(0.0f, -item.waitLeft);
            item.waitLeft = 0;
        } else {
            item.flown += dt;
        }
        // With a flight time of 0 or less an item arrives as soon as its wait is over.
        const float u = flightTime > 0 ? item.flown / flightTime : 1.0f;
        if (u >= 1) {
            arrived.push_back(std::move(item));
            it = items_.erase(it);
            continue;
        }
        // The sine is 0 at both ends and 1 halfway, so the full swing shows at mid-flight and the
        // item still lands on the counter. The target is read anew each frame, so items follow a
        // counter that moves.
        inFlight_.push_back({item.from + (to - item.from) * easeInOut(u) + item.swing * std::sin(kPi * u), u});
        ++it;
    }
    // After the sweep: the counter's reaction may start another delivery.
    for (Item& item : arrived) arrive(item);
}

void CurrencyCollectEffect::arrive(Item& item) {
    if (SceneObject* target = counter.get()) {
        // Receivers are collected as handles first, because a call may change the component list
        // or destroy a component still to be called.
        std::vector<Handle<Component>> receivers;
        for (const auto& c : target->components()) {
            const OperationInfo* op = c->classInfo().findOperation(kArrivalOperation);
            // The signature is checked because the call below passes exactly one int.
            if (op && op->params.size() == 1 && op->params[0]->kind == TypeKind::Int) receivers.emplace_back(c.get());
        }
        if (receivers.empty())
            logOnce("receiver", "CurrencyCollectEffect on '" + gameObject().name() + "': '" + target->name() +
                                    "' has no component with " + kArrivalOperation + "(int)");
        Lifecycle& lifecycle = engine().lifecycle();
        const Value one[] = {Value(1)};
        for (const auto& h : receivers)
            if (Component* c = h.get())
                lifecycle.guarded(*c, kArrivalOperation,
                                  [&] { c->classInfo().findOperation(kArrivalOperation)->invoke(c, one); });
    }
    // Outside the counter check, so the box can close even when the counter is gone, and after the
    // calls, so a closing time they change already applies.
    if (CurrencyBoxManager* box = item.closesBox.get()) box->endDelivery();
}

// insert() reports true only for a new key, so a burst of items does not repeat the same line.
void CurrencyCollectEffect::logOnce(const std::string& key, const std::string& line) {
    if (logged_.insert(key).second) engine().log().write(line);
}

// play() is overloaded; the cast registers the version that takes only a count.
ZUVY_REGISTER(CurrencyCollectEffect) {
    cls.base<Component>()
        .field("startPoint", &CurrencyCollectEffect::startPoint)
        .field("counter", &CurrencyCollectEffect::counter)
        .field("boxManager", &CurrencyCollectEffect::boxManager)
        .field("itemSprite", &CurrencyCollectEffect::itemSprite)
        .field("itemSize", &CurrencyCollectEffect::itemSize)
        .field("interval", &CurrencyCollectEffect::interval)
        .field("flightTime", &CurrencyCollectEffect::flightTime)
        .field("spread", &CurrencyCollectEffect::spread)
        .op("Play", static_cast<void (CurrencyCollectEffect::*)(int)>(&CurrencyCollectEffect::play))
        .op("SetStartPoint", &CurrencyCollectEffect::setStartPoint);
}

}  // namespace zuvy
