/*
 * Copies two slider values into the camera component of the same object every frame, so a height
 * or depth set elsewhere lasts only until the next onFrame.
 */
#include "presentation/ExampleScript.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void ExampleScript::onFirstFrame() { cam = gameObject().getComponent<TopDownCamera>(); }

void ExampleScript::onFrame() {
    cam->height = heightSlider->value();
    cam->depth = depthSlider->value();
}

ZUVY_REGISTER(ExampleScript) {
    cls.base<Component>()
        .field("heightSlider", &ExampleScript::heightSlider)
        .field("depthSlider", &ExampleScript::depthSlider)
        .field("cam", &ExampleScript::cam);
}

}  // namespace zuvy
