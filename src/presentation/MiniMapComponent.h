#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Resources.h"
#include "platform/minimap/MiniMap.h"
#include "platform/minimap/MiniMapEntity.h"
#include "platform/minimap/MiniMapIcon.h"

namespace zuvy {

template <class C>
class ClassBuilder;

// Puts its object on the minimap. Every frame until it succeeds once, it
// looks for the object named "CanvasMiniMap" and registers with the overlay
// there, so an overlay that appears later still gets every marker. Settings
// changed after registration do not reach the overlay; disabling or
// destroying the component leaves the icon in place.
class MiniMapComponent : public Component {
public:
    static constexpr const char* kOverlayObject = "CanvasMiniMap";

    Sprite icon;
    Vec2 size{20, 20};
    bool rotateWithObject = false;
    Vec3 upAxis{0, 1, 0};
    float initialIconRotation = 0;
    bool clampIconInBorder = true;
    float clampDistance = 100;
    Color iconColor;

    bool registered() const { return enable_; }
    MiniMap* overlay() const { return miniMapOverlay_.get(); }
    MiniMapIcon* iconEntry() const { return mmo_.get(); }
    const MiniMapEntity& entity() const { return mme_; }

    void onFrame() override;

    // Names the registration state for reflection, read-only.
    static void describeState(ClassBuilder<MiniMapComponent>& cls);

private:
    Handle<MiniMap> miniMapOverlay_;
    MiniMapEntity mme_;
    Handle<MiniMapIcon> mmo_;
    bool enable_ = false;
    std::uint64_t lookedAt_ = ~std::uint64_t{0};  // SceneObject::arrivals() at the last search
};

}  // namespace zuvy
