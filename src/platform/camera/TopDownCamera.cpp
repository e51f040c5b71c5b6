/*
 * Gives a camera a parent object to ride on and re-seats it there. The first frame creates that
 * object, equips it through reflection with a component chosen by class name, and makes the camera
 * its child; from then on each after-frame pass rewrites the camera's local pose. Whatever moves
 * or turns the parent therefore carries the camera along. Once the parent is gone, placing stops,
 * the turn reads as none and a shake is only logged.
 */
#include "platform/camera/TopDownCamera.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/FieldAccess.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Scene.h"

namespace zuvy {

void TopDownCamera::onFirstFrame() {
    buildRig();
    placeOnRig();
}

void TopDownCamera::onAfterFrame() { placeOnRig(); }

void TopDownCamera::buildRig() {
    Scene* scene = gameObject().scene();
    // A rig that still exists is kept, so a repeated call cannot make a second one.
    if (!scene || rig_.get()) return;
    SceneObject& rig = scene->createObject(gameObject().name() + " Rig");
    const Transform* followed = target.get();
    // Without a target the rig starts where the camera itself stands, and yTargetOffset is not
    // applied.
    rig.transform().setPosition(followed ? followed->position() + Vec3(0, yTargetOffset, 0) : transform().position());
    rig.transform().setEulerAngles(Vec3(0, yRotOffset, 0));
    // Taken after the starting yaw is set, so userTurn() begins at no turn whatever yRotOffset is.
    rigStart_ = rig.transform().rotation();
    rig_ = &rig;

    if (!rigComponent.empty()) {
        const ClassInfo* cls = TypeRegistry::find(rigComponent);
        if (!cls || cls->kind != ClassKind::Component || !cls->createComponent) {
            logOnce("class", "TopDownCamera on '" + gameObject().name() + "': there is no component class '" +
                                 rigComponent + "' to make the rig with");
        } else {
            Component& part = rig.addComponent(*cls);
            // Results are ignored on purpose of the loop-free sequence: a class lacking one field
            // still gets the others, and each failure is logged under its field name.
            setRigField(part, "target", Value::ref(followed));
            setRigField(part, "cam", Value::ref(this));
            setRigField(part, "panSpeed", Value(panSpeed));
            setRigField(part, "yTargetOffset", Value(yTargetOffset));
        }
    }
    gameObject().setParent(&rig, true);
}

Quat TopDownCamera::userTurn() const {
    const SceneObject* rig = rig_.get();
    // Multiplying by the inverse start on the right leaves the turn in the rig's parent axes: a
    // start yaw of 30 and a present yaw of 75 give 45 degrees.
    return rig ? glm::normalize(rig->transform().rotation() * glm::inverse(rigStart_)) : Quat(1, 0, 0, 0);
}

bool TopDownCamera::setRigField(Component& rigPart, const char* field, const Value& value) {
    const FieldInfo* f = rigPart.classInfo().findField(field);
    // The text assumes the field is missing and is replaced by the write's own result, where empty
    // means success. A static field is thus reported as missing too.
    std::string error = "has no field '" + std::string(field) + "'";
    if (f && !f->isStatic)
        error = f->isProperty() ? f->set(&rigPart, value) : writeValue(*f->type, f->address(&rigPart), value);
    if (error.empty()) return true;
    logOnce(field, "TopDownCamera on '" + gameObject().name() + "': " + rigComponent + "." + field + " " + error);
    return false;
}

void TopDownCamera::placeOnRig() {
    const SceneObject* rig = rig_.get();
    // A camera moved under another parent is left alone, since the offset only makes sense below
    // the rig.
    if (!rig || gameObject().parent() != rig) return;
    const Vec3 offset(0, height, -depth);
    transform().setLocalPosition(offset);
    // With height 10, depth 10 and lookAhead 0 the direction is (0, -10, 10), 45 degrees down;
    // lookAhead 10 makes it (0, -10, 20), about 27 degrees.
    transform().setLocalRotation(lookRotation(Vec3(0, 0, lookAhead) - offset));
}

void TopDownCamera::shake() {
    if (SceneObject* rig = rig_.get()) {
        for (const auto& c : rig->components()) {
            const FieldInfo* f = c->classInfo().findField("screenShake");
            if (f && !f->isStatic && f->type->kind == TypeKind::Bool) {
                if (f->isProperty()) f->set(c.get(), Value(true));
                else *static_cast<bool*>(f->address(c.get())) = true;
                return;
            }
        }
    }
    logOnce("shake", "TopDownCamera on '" + gameObject().name() + "': the rig has nothing that shakes");
}

void TopDownCamera::logOnce(const std::string& key, const std::string& line) {
    // Only the key counts: a later message under the same key is dropped even if its text differs.
    if (logged_.insert(key).second) engine().log().write(line);
}

ZUVY_REGISTER(TopDownCamera) {
    cls.base<Component>()
        .field("target", &TopDownCamera::target)
        .field("height", &TopDownCamera::height)
        .field("depth", &TopDownCamera::depth)
        .field("yTargetOffset", &TopDownCamera::yTargetOffset)
        .field("lookAhead", &TopDownCamera::lookAhead)
        .field("yRotOffset", &TopDownCamera::yRotOffset)
        .field("enableUserRotation", &TopDownCamera::enableUserRotation)
        .field("rotationSpeed", &TopDownCamera::rotationSpeed)
        .field("hideCursorOnRotate", &TopDownCamera::hideCursorOnRotate)
        .field("panningEnabled", &TopDownCamera::panningEnabled)
        .field("panSpeed", &TopDownCamera::panSpeed)
        .field("hideCursorOnPan", &TopDownCamera::hideCursorOnPan)
        .field("intensity", &TopDownCamera::intensity)
        .field("rigComponent", &TopDownCamera::rigComponent)
        .op("Shake", &TopDownCamera::shake);
}

}  // namespace zuvy
