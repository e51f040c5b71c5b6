#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneManager.h"

namespace zuvy {

// The components of one class in the loaded scenes, in tree order, for code
// that looks for them every frame (the window's minimaps, canvases, scene
// pictures): one walk of the trees, again only after they changed, instead
// of a walk with a type test of every component each frame.
template <class T>
class ComponentsInScenes {
public:
    // Every one that is live, in tree order.
    template <class F>
    void forEachLive(const SceneManager& scenes, F&& f) {
        for (T* c : all(scenes))
            if (c->isLive()) f(*c);
    }
    // Every one, switched off or not.
    const std::vector<T*>& all(const SceneManager& scenes) {
        if (seen_ != SceneObject::treeChanges() || scenes_ != &scenes) {
            seen_ = SceneObject::treeChanges();
            scenes_ = &scenes;
            found_.clear();
            for (Scene* scene : scenes.loadedScenes())
                for (const auto& root : scene->roots())
                    for (T* c : root->template getComponentsInChildren<T>(true)) found_.push_back(c);
        }
        return found_;
    }

private:
    std::uint64_t seen_ = ~std::uint64_t{0};
    const SceneManager* scenes_ = nullptr;
    std::vector<T*> found_;
};

}  // namespace zuvy
