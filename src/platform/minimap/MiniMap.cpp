/*
 * Keeps one icon object per registered owner and works out where each belongs on the map.
 * registerObject creates the icon as a child of the overlay and files it under a key made from the
 * owner's id. The entries hold handles, so either side may vanish first: onFrame clears such
 * leftovers, and markers skips them until then. markers changes nothing and builds its list afresh
 * on each call.
 */
#include "platform/minimap/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/scene/Scene.h"

namespace zuvy {

std::uint64_t MiniMap::keyOf(const SceneObject& owner) {
    // Index in the upper half, generation in the lower: index 5 with generation 2 gives
    // 0x500000002. Ids that share an index but differ in generation stay apart.
    return (static_cast<std::uint64_t>(owner.id().index) << 32) | owner.id().generation;
}

MiniMapIcon& MiniMap::registerObject(SceneObject& owner, const MiniMapEntity& entity) {
    if (auto it = icons_.find(keyOf(owner)); it != icons_.end()) {
        if (MiniMapIcon* icon = it->second.icon.get()) {
            icon->entity = entity;
            return *icon;
        }
        // The icon object is gone although its entry remains, so the entry is dropped and a new
        // icon made.
        icons_.erase(it);
    }
    SceneObject& iconObject = gameObject().scene()->createObject(owner.name() + " icon", &gameObject());
    auto& icon = iconObject.addComponent<MiniMapIcon>();
    icon.owner = &owner;
    icon.entity = entity;
    icons_[keyOf(owner)] = Entry{&owner, &icon};
    return icon;
}

SceneObject* MiniMap::iconOf(const SceneObject& owner) const {
    auto it = icons_.find(keyOf(owner));
    if (it == icons_.end()) return nullptr;
    MiniMapIcon* icon = it->second.icon.get();
    return icon ? &icon->gameObject() : nullptr;
}

bool MiniMap::hideIcon(const SceneObject& owner) {
    SceneObject* icon = iconOf(owner);
    if (icon) icon->setActive(false);
    return icon != nullptr;
}

void MiniMap::unregisterObject(const SceneObject& owner) {
    auto it = icons_.find(keyOf(owner));
    if (it == icons_.end()) return;
    if (MiniMapIcon* icon = it->second.icon.get()) engine().scenes().destroyObject(&icon->gameObject());
    icons_.erase(it);
}

void MiniMap::onFrame() {
    for (auto it = icons_.begin(); it != icons_.end();) {
        MiniMapIcon* icon = it->second.icon.get();
        if (it->second.owner.get() && icon) {
            ++it;
            continue;
        }
        // Reached when either side is gone. An icon that outlived its owner is destroyed; if the
        // icon went first, only the entry is left to remove.
        if (icon) engine().scenes().destroyObject(&icon->gameObject());
        it = icons_.erase(it);
    }
}

Vec3 MiniMap::centre() const {
    const Transform* centreTransform = target.get();
    return centreTransform ? centreTransform->position() : Vec3(0);
}

Vec2 MiniMap::worldHalfExtent() const {
    const Vec2 half = mapSize * 0.5f;
    const float shorter = std::min(half.x, half.y);
    // Also keeps the division below away from zero.
    if (shorter <= 0 || range <= 0) return Vec2(0);
    // A 200 by 100 map with range 40 has halves 100 and 50, so the factor is 0.8 and the map
    // reaches 80 by 40 units.
    return half * (range / shorter);
}

std::vector<MiniMapMarker> MiniMap::markers() const {
    std::vector<MiniMapMarker> out;
    const Vec3 centre = this->centre();
    const Vec2 half = mapSize * 0.5f;
    // A 200 by 200 map with range 40 gives 2.5 pixels per unit. Without a positive range the scale
    // is 0, which puts the icons in the middle.
    const float pixelsPerUnit = range > 0 ? std::min(half.x, half.y) / range : 0;
    for (const auto& [key, entry] : icons_) {
        const SceneObject* owner = entry.owner.get();
        const MiniMapIcon* icon = entry.icon.get();
        if (!owner || !icon || !owner->activeInHierarchy() || !icon->gameObject().activeInHierarchy()) continue;
        const MiniMapEntity& e = icon->entity;
        const Vec3 offset = owner->transform().position() - centre;
        MiniMapMarker m;
        m.owner = owner;
        m.icon = e.icon;
        m.color = e.color;
        m.size = e.size;
        // Height is ignored: world x runs right and world z runs up the map.
        m.position = Vec2(offset.x, offset.z) * pixelsPerUnit;
        const float radius = std::min(half.x, half.y);
        const bool off = round ? glm::length(m.position) > radius
                               : std::abs(m.position.x) > half.x || std::abs(m.position.y) > half.y;
        if (off) {
            // clampDist is measured in world units, so the unscaled offset is tested, not the
            // pixel position.
            if (!e.clampInBorder || glm::length(Vec2(offset.x, offset.z)) > e.clampDist) continue;
            if (round) {
                m.position *= radius / glm::length(m.position);
            } else {
                // One factor scales both axes, which keeps the direction. With halves of 100,
                // (150, 50) gives 0.67 and 2; the smaller moves the icon to about (100, 33). The
                // huge value lets the other axis decide when this one is 0.
                const float fx = m.position.x != 0 ? half.x / std::abs(m.position.x) : 1e30f;
                const float fy = m.position.y != 0 ? half.y / std::abs(m.position.y) : 1e30f;
                m.position *= std::min(fx, fy);
            }
            m.clamped = true;
        }
        m.rotation = e.rotation;
        if (e.rotateWithObject) {
            const Vec3 f = owner->transform().forward();
            // Facing +z adds 0 degrees and facing +x adds 90, clockwise from north. An owner
            // facing straight up or down has no heading, so the set rotation stands alone.
            if (f.x != 0 || f.z != 0) m.rotation += std::atan2(f.x, f.z) * kRadToDeg;
        }
        out.push_back(std::move(m));
    }
    // Map order would make the drawing order (which icon covers which) vary.
    std::sort(out.begin(), out.end(),
              [](const MiniMapMarker& a, const MiniMapMarker& b) { return a.owner.id().index < b.owner.id().index; });
    return out;
}

ZUVY_REGISTER(MiniMap) {
    // icons_ is left out, as registerObject fills it at run time.
    cls.base<Component>()
        .field("target", &MiniMap::target)
        .field("range", &MiniMap::range)
        .field("mapSize", &MiniMap::mapSize)
        .field("round", &MiniMap::round);
}

}  // namespace zuvy
