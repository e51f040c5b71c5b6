#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ObjectContext.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// One loaded scene: a name, its place in the build list and its root objects.
// It carries the context of the engine that made it, which its objects and
// their components reach through it.
class Scene {
public:
    Scene(ObjectContext& context, std::string name, int buildIndex)
        : context_(context), name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    ObjectContext& context() const { return context_; }
    Engine& engine() const { return context_.engine(); }

    // A new active object (under `parent`, or a root); its components get
    // their callbacks as they are added.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject* findRoot(std::string_view name) const;
    // An object by its path of names from a root ("Canvas/Panel/Button").
    SceneObject* findPath(std::string_view path) const;

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class SceneBuilder;

    std::unique_ptr<SceneObject> detachRoot(SceneObject& root);
    void adoptRoot(std::unique_ptr<SceneObject> root);

    ObjectContext& context_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace zuvy
