#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace zuvy {

namespace {

ScreenRect wholeScreen(const Vec2& screenSize) { return ScreenRect{Vec2(0, 0), screenSize}; }

ScreenRect placed(const SceneObject& object, const ScreenRect& parent, float scale) {
    const UiRect* rect = object.getComponent<UiRect>();
    return rect ? rect->placeIn(parent, scale) : parent;
}

void collect(const SceneObject& object, const ScreenRect& rect, float scale, std::vector<UiDrawItem>& out) {
    for (UiGraphic* g : object.getComponents<UiGraphic>())
        if (g->isLive()) out.push_back({g, rect});
    for (const auto& child : object.children()) {
        // A canvas further down is drawn on its own, in its own order.
        if (!child->activeInHierarchy() || child->getComponent<Canvas>()) continue;
        collect(*child, placed(*child, rect, scale), scale, out);
    }
}

}  // namespace

std::vector<UiDrawItem> UiLayout::shownGraphics(const Vec2& screenSize) {
    std::vector<Canvas*> canvases;
    for (Scene* scene : Engine::current().scenes().loadedScenes())
        for (const auto& root : scene->roots())
            for (Canvas* c : root->getComponentsInChildren<Canvas>())
                if (c->isLive()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

    std::vector<UiDrawItem> out;
    for (Canvas* c : canvases) collect(c->gameObject(), wholeScreen(screenSize), c->scaleFor(screenSize), out);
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
    const float scale = canvas->scaleFor(screenSize);
    ScreenRect rect = wholeScreen(screenSize);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = placed(**it, rect, scale);
    return rect;
}

}  // namespace zuvy
