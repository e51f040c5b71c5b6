/*
 * Builds the view afresh on each call from the handles in the CameraRegistry, passing over those
 * whose object is gone or not live. Camera, rig and director are looked for separately, then the
 * rig's pose is laid over the camera's values. Nothing is kept between calls.
 */
#include "platform/camera/CameraSelector.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

namespace zuvy {

CameraView CameraSelector::currentView() {
    const CameraRegistry& registry = Engine::current().service<CameraRegistry>();
    const Camera* camera = nullptr;
    for (const Handle<Camera>& h : registry.cameras())
        if (const Camera* c = h.get(); c && c->isLive() && (!camera || c->depth > camera->depth)) camera = c;
    // Later entries went live later, so ">=" lets the newest of equals win.
    const CameraRig* rig = nullptr;
    for (const Handle<CameraRig>& h : registry.rigs())
        if (const CameraRig* r = h.get(); r && r->isLive() && (!rig || r->priority >= rig->priority)) rig = r;
    bool directing = false;
    for (const Handle<CameraDirector>& h : registry.directors())
        if (const CameraDirector* d = h.get(); d && d->isLive()) directing = true;

    // The defaults stand for whatever is not overwritten: a directed rig with no live camera gets
    // clip planes 0.3 and 1000.
    CameraView view;
    if (camera) {
        view.position = camera->transform().position();
        view.rotation = camera->transform().rotation();
        view.fieldOfView = camera->fieldOfView;
        view.nearClip = camera->nearClip;
        view.farClip = camera->farClip;
        view.clearColor = camera->clearColor;
        view.source = camera;
    }
    if (directing && rig) {
        view.position = rig->viewPosition();
        view.rotation = rig->viewRotation();
        view.fieldOfView = rig->fieldOfView;
        // Callers that look for components beside the source now search the rig's object.
        view.source = rig;
    }
    return view;
}

}  // namespace zuvy
