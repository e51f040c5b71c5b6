/*
 * Reacts to something tagged "Player" entering the trigger by hiding the marker's mesh, shutting
 * down its glow and asking ActivityController for the end cut-scene.
 */
#include "activities/DetectDestination.h"

#include "activities/RequiredComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "story/ActivityController.h"

namespace zuvy {

void DetectDestination::onSceneBuilt() { reportMissingOwnPart<MeshRenderer>(*this, "MeshRenderer"); }

void DetectDestination::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Only the renderer is switched off; the object stays active, which keeps its trigger working.
    if (auto* renderer = gameObject().getComponent<MeshRenderer>()) renderer->setEnabled(false);
    glowEffect->stop();
    glowEffect->gameObject().setActive(false);
    ActivityController::Instance->ActivateEndCutCam();
}

ZUVY_REGISTER(DetectDestination) {
    cls.field("LevelController", &DetectDestination::LevelController)
        .field("glowEffect", &DetectDestination::glowEffect);
}

}  // namespace zuvy
