#pragma once

#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Value.h"

namespace zuvy {

// A camera that rides on a follow rig, `height` above and `depth` behind
// the rig's origin, looking at it. At its first frame it makes the rig: a new
// object carrying a component of the class named `rigComponent`, whose
// fields "target", "cam", "panSpeed" and "yTargetOffset" it fills, and it
// becomes the rig's child. The rig reads the other settings every frame.
class TopDownCamera : public Component {
public:
    Handle<Transform> target;
    float height = 10;
    float depth = 10;
    float yTargetOffset = 0;
    // Aims the camera this far in front of the rig instead of at it: on a
    // run the way ahead fills the picture and whoever follows her stays low
    // in it, below her rather than over her.
    float lookAhead = 0;
    float yRotOffset = 0;  // the rig's starting yaw, degrees
    bool enableUserRotation = true;
    float rotationSpeed = 2;
    bool hideCursorOnRotate = true;
    bool panningEnabled = true;
    float panSpeed = 8;
    bool hideCursorOnPan = true;
    float intensity = 0.3f;  // starting radius of a shake
    // Empty: a bare rig object that nothing moves.
    std::string rigComponent = "CameraParent";

    SceneObject* rig() const { return rig_.get(); }
    // How far the player has turned the rig from the yaw it started with:
    // the stick turns with it, so "up" stays "away from the camera".
    Quat userTurn() const;
    // Asks the rig for a shake: sets the flag "screenShake" of the rig's
    // component that has one.
    void shake();

    void onFirstFrame() override;
    void onAfterFrame() override;

private:
    void buildRig();
    void placeOnRig();
    bool setRigField(Component& rigPart, const char* field, const Value& value);
    void logOnce(const std::string& key, const std::string& line);

    Handle<SceneObject> rig_;
    Quat rigStart_{1, 0, 0, 0};
    std::set<std::string> logged_;
};

}  // namespace zuvy
