#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace zuvy {

// A balloon the marbles can pop (tagged "Balloon"): whose it is, its pop
// effect and the parts that vanish when it bursts.
class BalloonManager : public Component {
public:
    Handle<SceneObject> Boy;  // the kid holding it, with an animator
    Handle<SceneObject> PopParticle;
    std::vector<Handle<MeshRenderer>> baloonMeshes;
};

}  // namespace zuvy
