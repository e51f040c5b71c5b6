/*
 * Registers its object once with a minimap overlay found by name, handing over an entity filled
 * from the settings fields. The search is repeated only when SceneObject::arrivals() has changed
 * since the last one, so other frames cost a comparison. enable_ ends the search once the named
 * object is found; if that object has no overlay, the overlay and icon handles stay empty.
 */
#include "presentation/MiniMapComponent.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void MiniMapComponent::onFrame() {
    // lookedAt_ starts at the largest 64-bit value, so the first frame searches unless arrivals()
    // returns that very number.
    if (enable_ || SceneObject::arrivals() == lookedAt_) return;
    // Noted before the search, so that a failed one also waits for the next change of arrivals().
    lookedAt_ = SceneObject::arrivals();
    SceneObject* canvas = engine().scenes().findByName(kOverlayObject);
    if (!canvas) return;
    // Registration is tried once: an overlay object without the overlay is
    // a scene mistake that retrying every frame would not mend.
    enable_ = true;
    miniMapOverlay_ = canvas->getComponent<MiniMap>();
    if (!miniMapOverlay_.get()) {
        engine().log().write("MiniMapComponent on '" + gameObject().name() + "': '" + kOverlayObject +
                             "' has no MiniMap");
        return;
    }
    // A fresh entity, so whatever is not set below keeps MiniMapEntity's own defaults.
    mme_ = MiniMapEntity{};
    mme_.icon = icon;
    mme_.rotation = initialIconRotation;
    mme_.size = size;
    mme_.upAxis = upAxis;
    mme_.rotateWithObject = rotateWithObject;
    mme_.clampInBorder = clampIconInBorder;
    mme_.clampDist = clampDistance;
    mme_.color = iconColor;
    mmo_ = &miniMapOverlay_->registerObject(gameObject(), mme_);
}

// Being a member, it may take the addresses of the private fields.
void MiniMapComponent::describeState(ClassBuilder<MiniMapComponent>& cls) {
    cls.readOnlyField("miniMapOverlay", &MiniMapComponent::miniMapOverlay_)
        .readOnlyField("mme", &MiniMapComponent::mme_)
        .readOnlyField("mmo", &MiniMapComponent::mmo_)
        .readOnlyField("enable", &MiniMapComponent::enable_);
}

ZUVY_REGISTER(MiniMapComponent) {
    cls.base<Component>()
        .field("icon", &MiniMapComponent::icon)
        .field("size", &MiniMapComponent::size)
        .field("rotateWithObject", &MiniMapComponent::rotateWithObject)
        .field("upAxis", &MiniMapComponent::upAxis)
        .field("initialIconRotation", &MiniMapComponent::initialIconRotation)
        .field("clampIconInBorder", &MiniMapComponent::clampIconInBorder)
        .field("clampDistance", &MiniMapComponent::clampDistance)
        .field("iconColor", &MiniMapComponent::iconColor);
    MiniMapComponent::describeState(cls);
}

}  // namespace zuvy
