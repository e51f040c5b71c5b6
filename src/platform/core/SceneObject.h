#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace zuvy {

class Scene;
class Engine;
class ObjectContext;
struct ClassInfo;

// A named node of a scene: a tag, an own active flag, a transform, ordered
// children and components. Objects own their children; a scene owns its roots.
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // The object's own flag, and whether it and all its parents are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Counts every time an object anywhere came into a scene's active tree or
    // was renamed: a search by name that found nothing cannot find anything
    // until this moves, so a component waiting for an object looks again only then.
    static std::uint64_t arrivals();
    // Counts every change to which objects and components the trees hold and
    // in what order (objects and components added or removed, objects moved,
    // scenes gone): a list of components found by a walk stays right until it moves.
    static std::uint64_t treeChanges();
    static void noteTreeChange();

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // The context of the engine that runs this object, handed in by its
    // scene; an object keeps the one of the last scene it was in. Throws
    // std::logic_error for an object that was never in a scene.
    ObjectContext& context() const;
    Engine& engine() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    SceneObject* findChild(std::string_view name) const;
    // A descendant by a path of names separated by '/', or nullptr.
    SceneObject* findPath(std::string_view path) const;
    // Moves this object under `parent` (nullptr: to the roots of its scene).
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    // Slash-separated names from the scene root, for messages and recordings.
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    Component& addComponent(const ClassInfo& cls);
    // Destroys one component at the end of the frame (not the transform).
    void removeComponent(Component& component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object's or the first descendant's component of kind T, in
    // depth-first order; inactive descendants only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    // Marked for destruction at the end of the frame (or already going).
    bool isDestroying() const { return destroying_; }

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class SceneBuilder;
    friend class Transform;

    void attach(std::unique_ptr<Component> component);
    void refreshHierarchyActivation();
    void deliverActivation();
    void activateComponent(Component& component);
    void deliverDeactivation();
    std::unique_ptr<SceneObject> detachChild(SceneObject& child);
    void adoptChild(std::unique_ptr<SceneObject> child, int index = -1);
    void setSceneRecursive(Scene* scene);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->collectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed in a scene with active parents
    bool destroying_ = false;
    bool keptAcrossLoads_ = false;
    Scene* scene_ = nullptr;
    ObjectContext* context_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace zuvy
