/*
 * Registers the class under MeshRenderer, adding no fields of its own.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ZUVY_REGISTER(SkinnedMeshRenderer) { cls.base<MeshRenderer>(); }

}  // namespace zuvy
