#pragma once

namespace zuvy {

class Scene;
class SceneObject;

// Copies of a template object: its children and components with their field
// values, and references that pointed inside the template pointed at the
// matching copies. Call with callbacks held; SceneManager::instantiate does.
class Cloner {
public:
    static SceneObject& clone(const SceneObject& original, Scene& scene, SceneObject* parent);
    // Every root of `original` into `into`, in order, with references between
    // the roots pointed at the copies too.
    static void cloneScene(const Scene& original, Scene& into);
};

}  // namespace zuvy
