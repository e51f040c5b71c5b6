/*
 * Works out pixel rectangles for the UI by going from a canvas down through its elements, placing
 * each one in its parent's rectangle and carrying a running scale along. shownGraphics walks whole
 * trees and lists what to draw, while screenRect climbs from one object to its canvas and replays
 * the same steps down that single chain. Both place elements through placed, so a change to
 * placement belongs there or the two would disagree.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/ComponentsInScenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace zuvy {

namespace {

ScreenRect wholeScreen(const Vec2& screenSize) { return ScreenRect{Vec2(0, 0), screenSize}; }

// A canvas's own graphics (its backdrop) fill the screen; what is placed in
// it stays clear of a notch or a rounded corner, so every button can be
// reached.
ScreenRect safeArea(const Vec2& screenSize) {
    ScreenRect rect;
    Engine::current().service<Screen>().safeArea(screenSize, rect.min, rect.max);
    return rect;
}

// The object's rectangle inside its parent's; `scale` comes in as the
// parent's and goes out as the object's own.
ScreenRect placed(const SceneObject& object, const ScreenRect& parent, float& scale) {
    const UiRect* layout = object.getComponent<UiRect>();
    ScreenRect rect = layout ? layout->placeIn(parent, scale) : parent;
    const Vec3 local = object.transform().localScale();
    if (local.x == 1.0f && local.y == 1.0f) return rect;
    const Vec2 pivot = layout ? layout->pivot : Vec2(0.5f, 0.5f);
    // The pivot point stays put and both corners move about it. With x from 100 to 200, pivot 0.5
    // and local scale 2, the point is 150 and the edges become 50 and 250.
    const Vec2 at = rect.min + rect.size() * pivot;
    const Vec2 k(local.x, local.y);
    rect.min = at + (rect.min - at) * k;
    rect.max = at + (rect.max - at) * k;
    // The scale is a single number, so an uneven local scale hands on its average: 2 by 1
    // multiplies it by 1.5.
    scale *= (local.x + local.y) * 0.5f;
    return rect;
}

// `rect` serves the object's own graphics and `inner` its children. They differ only at the canvas
// itself; below it the same rectangle is passed twice.
void collect(const SceneObject& object, const ScreenRect& rect, const ScreenRect& inner, float scale,
             std::vector<UiDrawItem>& out) {
    for (UiGraphic* g : object.getComponents<UiGraphic>())
        if (g->isLive()) out.push_back({g, rect, scale});
    for (const auto& child : object.children()) {
        // A canvas further down is drawn on its own, in its own order.
        if (!child->activeInHierarchy() || child->getComponent<Canvas>()) continue;
        // A fresh copy for each child, because placed overwrites it and a sibling must start from
        // the parent's scale.
        float childScale = scale;
        const ScreenRect childRect = placed(*child, inner, childScale);
        collect(*child, childRect, childRect, childScale, out);
    }
}

}  // namespace

std::vector<UiDrawItem> UiLayout::shownGraphics(const Vec2& screenSize) {
    static thread_local ComponentsInScenes<Canvas> all;
    std::vector<Canvas*> canvases;
    all.forEachLive(Engine::current().scenes(), [&](Canvas& c) { canvases.push_back(&c); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

    std::vector<UiDrawItem> out;
    const ScreenRect safe = safeArea(screenSize);
    for (Canvas* c : canvases) collect(c->gameObject(), wholeScreen(screenSize), safe, c->scaleFor(safe.size()), out);
    return out;
}

std::optional<ScreenRect> UiLayout::screenRect(const SceneObject& object, const Vec2& screenSize) {
    std::vector<const SceneObject*> chain;
    const Canvas* canvas = nullptr;
    for (const SceneObject* o = &object; o && !canvas; o = o->parent()) {
        canvas = o->getComponent<Canvas>();
        if (!canvas) chain.push_back(o);
    }
    if (!canvas) return std::nullopt;
    const ScreenRect safe = safeArea(screenSize);
    float scale = canvas->scaleFor(safe.size());
    // An empty chain means the object carries the canvas itself, so it gets the full screen as its
    // own graphics do.
    ScreenRect rect = chain.empty() ? wholeScreen(screenSize) : safe;
    // The chain was gathered from the object upwards, so it is read backwards to place parents
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = placed(**it, rect, scale);
    return rect;
}

float UiLayout::scaleOf(const SceneObject& object, const Vec2& screenSize) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* canvas = o->getComponent<Canvas>()) return canvas->scaleFor(safeArea(screenSize).size());
    return 1;
}

}  // namespace zuvy
