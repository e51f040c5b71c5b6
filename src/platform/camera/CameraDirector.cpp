/*
 * Lists a director in the camera registry while it is enabled; leaving goes through running(),
 * which may give null as the engine shuts down.
 */
#include "platform/camera/CameraDirector.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void CameraDirector::onEnable() { engine().service<CameraRegistry>().enlist(*this); }

void CameraDirector::onDisable() {
    if (CameraRegistry* registry = CameraRegistry::running()) registry->delist(*this);
}

ZUVY_REGISTER(CameraDirector) { cls.base<Component>(); }

}  // namespace zuvy
