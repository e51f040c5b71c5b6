/*
 * Enters the marker in the NavigationWorld when it is enabled and takes it out when disabled; the
 * world, not the marker, rebuilds the mesh.
 */
#include "platform/navigation/NavArea.h"

#include "platform/engine/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void NavArea::onEnable() { engine().service<NavigationWorld>().addSource(*this); }

void NavArea::onDisable() {
    if (auto* world = engine().findService<NavigationWorld>()) world->removeSource(*this);
}

ZUVY_REGISTER(NavArea) { cls.base<Component>().field("obstacle", &NavArea::obstacle); }

}  // namespace zuvy
