#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Scene.h"

namespace zuvy {

class DataAssets;
class Lifecycle;
class Log;
class ObjectContext;
class Scheduler;
class Store;

// The loaded scenes: the active one and the one that holds the objects kept
// across loads. Loading by name happens at the end of the frame that asked,
// and so does destruction.
class SceneManager {
public:
    // What it uses of the engine that owns it, handed in so that this layer
    // does not reach up for the engine.
    struct Parts {
        std::filesystem::path assetsDir;
        ObjectContext& objects;  // every scene made here carries it
        Lifecycle& lifecycle;
        Scheduler& scheduler;
        Log& log;
        DataAssets& assets;
        Store& store;  // flushed before the next scene starts
        // The engine's systems hear of a scene that came in or is going.
        std::function<void(Scene&)> sceneLoaded;
        std::function<void(Scene&)> sceneUnloading;
    };
    explicit SceneManager(Parts parts);
    ~SceneManager();

    // The fixed build list: "MainGUi" 0, "qwerty" 1, "gp" 2, "Car2dGame" 3.
    static const std::vector<std::string>& buildList();
    // The build number of a scene name, or -1.
    static int buildIndexOf(std::string_view name);

    Scene* activeScene() const { return active_.get(); }
    // How many times the active scene has been replaced: a change tells that
    // what was loaded before is gone.
    std::uint64_t loadCount() const { return loads_; }
    // "" and -1 while no scene is loaded.
    const std::string& activeSceneName() const;
    int activeSceneBuildIndex() const;
    Scene& keptScene() { return *kept_; }
    std::vector<Scene*> loadedScenes() const;

    // Asks for a scene to be loaded at the end of this frame.
    void requestLoad(std::string name);
    bool hasPendingLoad() const { return pending_.has_value(); }
    // The scene asked for and not loaded yet, if any.
    const std::optional<std::string>& pendingLoad() const { return pending_; }
    // Loads at once, replacing the active scene. On bad data nothing changes
    // and the error ("file:line: sentence") is returned and logged.
    std::optional<std::string> loadNow(const std::string& name);
    // Loads a scene file from anywhere (tests, tools); same rules as loadNow.
    std::optional<std::string> loadFile(const std::filesystem::path& file, const std::string& name, int buildIndex);
    // A scene of the build list built but never run, for a look at it from
    // elsewhere (a picture of another scene): none of its components gets a
    // callback but onInertBuild, it is not among the loaded scenes, and
    // dropping it runs nothing either. Its objects may be switched and moved freely. Throws
    // SceneError on bad data.
    std::shared_ptr<Scene> buildInert(const std::string& name);
    // An empty active scene (tests and code-built scenes).
    Scene& createEmptyScene(std::string name);
    // Unloads every scene, kept objects included, and forgets the built ones.
    void unloadAll();
    // A scene file is built once and kept, never run; every load after the
    // first, and every inert copy, is a copy of it (a copy costs a fraction
    // of reading the files again). It is built afresh when a file under the
    // scenes folder changes. This drops the kept ones (benchmarks of a first load).
    void forgetBuiltScenes();

    // Builds the kept build of a scene of the build list ahead of its first
    // use, about `slice` of the work a call, so that no one frame pays for
    // reading its files: for a screen that will soon want it (the menu's
    // level pages picture the story scene). Returns whether the build is
    // kept now. Where the game has no threads of its own nothing is built
    // ahead, and the first use builds it as before.
    bool buildAhead(const std::string& name, std::chrono::microseconds slice);
    // Whether a build ahead is under way (begun and neither kept nor failed yet).
    bool buildingAhead() const;

    // Moves a root object (and its children) to the kept scene.
    void keepAcrossLoads(SceneObject& object);

    // Destroys an object or component at the end of the frame, or after
    // `delay` seconds of game time.
    void destroyObject(Object* target, float delay = 0);
    // End of frame: pending destruction, then the pending load.
    void processEndOfFrame();

    // An object by path from the roots of any loaded scene.
    SceneObject* findPath(std::string_view path) const;
    // The first object with that name that is active in the hierarchy,
    // anywhere in the loaded scenes (parents before children), or nullptr.
    SceneObject* findByName(std::string_view name) const;

    // A copy of `original` with its children and components, field values
    // copied and references inside the copied tree pointed at the copies.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // The error of the last load asked for with requestLoad() that failed,
    // shown to the player by the load-error scene; empty when none failed.
    const std::string& lastLoadError() const { return lastLoadError_; }

    // The scene a failed requested load falls back to: a message and a way
    // back to the menu, instead of a loading screen that never ends.
    static constexpr const char* kLoadErrorScene = "LoadError";

private:
    struct BuiltScene;
    struct AheadBuild;
    bool keptBuildIsCurrent(const std::filesystem::path& file, const std::string& text, std::size_t folder) const;
    // The kept build of that file, built now if there is none or a file
    // changed; callbacks held. Throws SceneError, and then keeps no build.
    BuiltScene& keptBuild(const std::filesystem::path& file, const std::string& name, int buildIndex);
    // A new scene copied from a kept build; callbacks held.
    std::unique_ptr<Scene> copyOf(const BuiltScene& built, const std::string& name, int buildIndex) const;
    void showLoadError(const std::string& failed, const std::string& error);
    // The active scene unloaded (the systems told first); none is active after.
    void retireActive();
    void replaceActive(std::unique_ptr<Scene> next);
    void unload(std::unique_ptr<Scene>& scene);
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);

    Parts parts_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::optional<std::string> pending_;
    std::uint64_t loads_ = 0;
    std::string lastLoadError_;
    std::vector<ObjectId> destroyQueue_;
    std::unordered_map<std::string, std::unique_ptr<BuiltScene>> built_;
    std::unique_ptr<AheadBuild> ahead_;
};

// Walks every object of a subtree, parents first.
template <class F>
void forEachInTree(SceneObject& root, F&& f) {
    f(root);
    for (std::size_t i = 0; i < root.children().size(); ++i) forEachInTree(*root.children()[i], f);
}

}  // namespace zuvy
