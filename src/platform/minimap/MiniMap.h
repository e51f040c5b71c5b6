#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/minimap/MiniMapEntity.h"
#include "platform/minimap/MiniMapIcon.h"
#include "platform/minimap/MiniMapMarker.h"

namespace zuvy {

// The minimap overlay: a corner map, north up, of the registered objects
// around `target`. It keeps a map from each owner object to its icon object
// (a child of the overlay's object); the front end draws markers().
// Icons of owners that are gone are removed at the overlay's next frame.
class MiniMap : public Component {
public:
    Handle<Transform> target;  // the map's centre, usually the player
    float range = 40;          // world units from the centre to the map's edge
    Vec2 mapSize{200, 200};    // pixels
    // A disc instead of a rectangle: icons beyond it are held on its rim.
    bool round = false;

    // Gives `owner` an icon, or updates the settings of the one it has.
    MiniMapIcon& registerObject(SceneObject& owner, const MiniMapEntity& entity);
    // The owner's icon object, or nullptr when it has none.
    SceneObject* iconOf(const SceneObject& owner) const;
    // Deactivates the owner's icon; false when it has none.
    bool hideIcon(const SceneObject& owner);
    // Removes the owner's icon for good.
    void unregisterObject(const SceneObject& owner);
    std::size_t iconCount() const { return icons_.size(); }

    // The world point under the map's middle: the target's position, or the
    // origin without one.
    Vec3 centre() const;
    // How far the map reaches from its centre, in world units: x east-west,
    // y north-south. The shorter side of `mapSize` spans `range`.
    Vec2 worldHalfExtent() const;

    // The icons shown now, placed on the map. Hidden icons, icons of inactive
    // owners and icons off the map that are not clamped to its edge are left out.
    std::vector<MiniMapMarker> markers() const;

    void onFrame() override;

private:
    struct Entry {
        Handle<SceneObject> owner;
        Handle<MiniMapIcon> icon;
    };
    static std::uint64_t keyOf(const SceneObject& owner);

    std::unordered_map<std::uint64_t, Entry> icons_;
};

}  // namespace zuvy
