#pragma once

#include <filesystem>
#include <functional>

namespace zuvy {

class Scene;
class SceneObject;
class DataAssets;

// Builds scenes from their YAML files. Callbacks are held while building;
// `activate` delivers them once every reference is wired.
class SceneBuilder {
public:
    // Fills `scene` from `file`, expanding prefabs from `prefabDir`. Throws
    // SceneError naming the file and line of the first bad entry. When
    // given, `pausePoint` is called after each object built, where a build
    // done in slices may stop for a while.
    static void buildFromFile(Scene& scene, const std::filesystem::path& file, const std::filesystem::path& prefabDir,
                              DataAssets& assets, const std::function<void()>& pausePoint = {});
    // Runs the held creation and enable callbacks of a built tree.
    static void activate(SceneObject& root);
    // Marks a tree as going, so that nothing in it is activated again.
    static void markDestroying(SceneObject& root);
};

}  // namespace zuvy
