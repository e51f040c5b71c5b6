#include "platform/scene/Scene.h"

#include <algorithm>

namespace zuvy {

Scene::~Scene() {
    roots_.clear();
    SceneObject::noteTreeChange();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *object;
    if (parent) {
        parent->adoptChild(std::move(object));
        // The parent's scene counts here, even if it is not this one.
        ref.setSceneRecursive(parent->scene());
    } else {
        adoptRoot(std::move(object));
        ref.setSceneRecursive(this);
    }
    ref.refreshHierarchyActivation();
    return ref;
}

SceneObject* Scene::findRoot(std::string_view rootName) const {
    for (const auto& r : roots_)
        if (r->name() == rootName) return r.get();
    return nullptr;
}

SceneObject* Scene::findPath(std::string_view path) const {
    // "Canvas/Panel/Button" looks up the root "Canvas" and passes "Panel/Button" on to it. Without
    // a slash the whole path is the root's name.
    const auto slash = path.find('/');
    SceneObject* root = findRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->findPath(path.substr(slash + 1));
}

std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject& root) {
    // Searched from the back: unloading takes the last root first, so a
    // scene of many roots goes in linear time.
    auto it = std::find_if(roots_.rbegin(), roots_.rend(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.rend()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(std::next(it).base());
    SceneObject::noteTreeChange();
    return owned;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
    SceneObject::noteTreeChange();
}

// An object's moves between parents and scenes live here, with the roots
// they take an object from and give it to; the object keeps its scene's
// context, so the object layer never names a scene.
void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    if (scene) context_ = &scene->context();
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    const Vec3 worldPosition = transform_->position();
    const Quat worldRotation = transform_->rotation();
    const Vec3 worldScale = transform_->lossyScale();

    std::unique_ptr<SceneObject> self =
        parent_ ? parent_->detachChild(*this) : (scene_ ? scene_->detachRoot(*this) : nullptr);
    if (!self) return;
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    if (newParent) {
        newParent->adoptChild(std::move(self));
    } else if (targetScene) {
        targetScene->adoptRoot(std::move(self));
    }
    setSceneRecursive(targetScene);
    if (keepWorldPose) {
        transform_->setPosition(worldPosition);
        transform_->setRotation(worldRotation);
        const Vec3 parentScale = newParent ? newParent->transform_->lossyScale() : Vec3(1);
        transform_->setLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
    }
    refreshHierarchyActivation();
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    gameObject().setParent(newParent ? &newParent->gameObject() : nullptr, keepWorldPose);
}

}  // namespace zuvy
