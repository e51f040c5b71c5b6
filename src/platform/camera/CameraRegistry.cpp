/*
 * Finds or creates the registry that cameras, rigs and directors enlist in.
 */
#include "platform/camera/CameraRegistry.h"

#include "platform/engine/Engine.h"

namespace zuvy {

CameraRegistry* CameraRegistry::running() {
    // findService does the lookup without creating a registry; callers must handle null.
    return Engine::exists() ? Engine::current().findService<CameraRegistry>() : nullptr;
}

std::unique_ptr<CameraRegistry> DefaultService<CameraRegistry>::create(Engine&) {
    return std::make_unique<CameraRegistry>();
}

}  // namespace zuvy
