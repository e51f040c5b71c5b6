#pragma once

#include "platform/render/MeshRenderer.h"

namespace zuvy {

// A character's body. Drawn like any renderer (a capsule unless set
// otherwise); its own kind lets game code find the body among a
// character's renderers to paint the selected skin on it.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer() { primitive = MeshPrimitive::Capsule; }
};

}  // namespace zuvy
