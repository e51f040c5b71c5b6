/*
 * Loads, swaps and tears down scenes, and creates and destroys the objects in them. A load turns
 * the files into a kept build in built_, copies that build, and makes the copy the active scene;
 * the build itself never runs. requestLoad() and destroyObject() only record what is wanted, and
 * processEndOfFrame() carries it out, destruction first and then the load. Building and copying
 * happen under Lifecycle::HoldCallbacks, and replaceActive() or instantiate() activates the result
 * afterwards. Objects in kept_ stay through a change of active_.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/FreedMemory.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/scene/Cloner.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SlicedWork.h"
#include "platform/store/Store.h"
#include "platform/time/Scheduler.h"

namespace zuvy {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, which no kept build matches, so keptBuild()
// sends it to the builder each time.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the files under the scenes folder (the prefabs, the parts) look like
// from outside: names, sizes and times, so that an edit is noticed.
std::size_t folderStamp(const fs::path& dir) {
    std::size_t stamp = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto size = it->file_size(ec);
        const auto time = it->last_write_time(ec).time_since_epoch().count();
        const std::size_t h = std::hash<std::string>{}(it->path().string()) ^ (std::hash<std::uintmax_t>{}(size) << 1) ^
                              (std::hash<long long>{}(static_cast<long long>(time)) << 2);
        // Entries h1 and h2 give h1 * p + h2, wrapping on overflow, so the stamp depends on their
        // order and number, and an added or removed file shows as well as an edited one.
        stamp = stamp * 1099511628211ull + h;
    }
    return stamp;
}

}  // namespace

// A scene as its files built it, before anything ran; never loaded itself.
struct SceneManager::BuiltScene {
    std::string text;  // the scene file's own text
    // folderStamp() of the scenes folder from before the build; an edit to one prefab outdates
    // every kept build.
    std::size_t folder = 0;
    std::unique_ptr<Scene> scene;
};

// A kept build being made a slice at a time, and what its files were when it began.
struct SceneManager::AheadBuild {
    std::string file;
    std::unique_ptr<BuiltScene> fresh;
    std::unique_ptr<SlicedWork> work;  // after `fresh`: it goes first, and with it the work on fresh's scene
};

SceneManager::SceneManager(Parts parts)
    : parts_(std::move(parts)), kept_(std::make_unique<Scene>(parts_.objects, "KeptAcrossLoads", -1)) {}

// Unloading runs callbacks that use parts_, so it happens while every member still exists, and
// what parts_ refers to must outlive the manager.
SceneManager::~SceneManager() { unloadAll(); }

bool SceneManager::keptBuildIsCurrent(const fs::path& file, const std::string& text, std::size_t folder) const {
    auto it = built_.find(file.string());
    return it != built_.end() && it->second && it->second->text == text && it->second->folder == folder &&
           !text.empty();
}

// One build ahead exists at a time: asking for another scene abandons the unfinished one. Each
// call runs one slice, so a build needing three slices returns false, false, true; later calls
// find the kept build current and return true while the files stay unchanged.
bool SceneManager::buildAhead(const std::string& name, std::chrono::microseconds slice) {
    if constexpr (!kOwnThreads) return false;
    const int index = buildIndexOf(name);
    if (index < 0) return false;
    const fs::path scenesDir = parts_.assetsDir / "scenes";
    const fs::path file = scenesDir / (name + ".yaml");
    Lifecycle::HoldCallbacks hold(parts_.lifecycle);
    if (!ahead_ || ahead_->file != file.string()) {
        std::string text = fileText(file);
        const std::size_t folder = folderStamp(scenesDir);
        if (keptBuildIsCurrent(file, text, folder)) return true;
        ahead_.reset();
        auto ahead = std::make_unique<AheadBuild>();
        ahead->file = file.string();
        ahead->fresh = std::make_unique<BuiltScene>();
        // Text and stamp date from before the first slice, so if a file is edited between slices
        // the finished build no longer matches and keptBuild() makes it afresh.
        ahead->fresh->text = std::move(text);
        ahead->fresh->folder = folder;
        ahead->fresh->scene = std::make_unique<Scene>(parts_.objects, name, index);
        Scene& scene = *ahead->fresh->scene;
        DataAssets& assets = parts_.assets;
        // The work outlives this call, so the paths are captured by value; the scene reference
        // stays good because the Scene sits on the heap and an abandoned AheadBuild destroys the
        // work before it.
        ahead->work =
            std::make_unique<SlicedWork>([&scene, file, scenesDir, &assets](const SlicedWork::PausePoint& pause) {
                SceneBuilder::buildFromFile(scene, file, scenesDir / "prefabs", assets, pause);
            });
        ahead_ = std::move(ahead);
    }
    // A build that failed stays failed here: the first use builds it again
    // and reports the error where it is asked for.
    if (ahead_->work->done() || !ahead_->work->run(slice) || ahead_->work->error()) return false;
    built_[ahead_->file] = std::move(ahead_->fresh);
    ahead_.reset();
    returnFreedMemory();
    return true;
}

bool SceneManager::buildingAhead() const { return ahead_ && !ahead_->work->done(); }

// Reads the scene file and stamps the folder on every call to decide whether the kept build still
// holds. The returned reference lasts only until that build is replaced or forgotten.
SceneManager::BuiltScene& SceneManager::keptBuild(const fs::path& file, const std::string& name, int buildIndex) {
    const fs::path scenesDir = parts_.assetsDir / "scenes";
    std::string text = fileText(file);
    const std::size_t folder = folderStamp(scenesDir);
    if (ahead_ && ahead_->file == file.string()) {
        // Asked for before it was built ahead: the rest of the build now.
        ahead_->work->finish();
        // A failed or outdated build ahead is dropped and the code below builds again, so that an
        // error is thrown to this caller.
        if (!ahead_->work->error() && ahead_->fresh->text == text && ahead_->fresh->folder == folder) {
            built_[file.string()] = std::move(ahead_->fresh);
            returnFreedMemory();
        }
        ahead_.reset();
    }
    // The lookup makes a null slot for a new file; null counts as no build, and a SceneError
    // erases the slot.
    auto& built = built_[file.string()];
    if (!built || built->text != text || built->folder != folder || text.empty()) {
        built.reset();
        auto fresh = std::make_unique<BuiltScene>();
        fresh->scene = std::make_unique<Scene>(parts_.objects, name, buildIndex);
        try {
            SceneBuilder::buildFromFile(*fresh->scene, file, scenesDir / "prefabs", parts_.assets);
        } catch (const SceneError&) {
            built_.erase(file.string());
            throw;
        }
        fresh->text = std::move(text);
        fresh->folder = folder;
        built = std::move(fresh);
        // The parse's trees are gone; their pages are free in the parser threads' arenas.
        returnFreedMemory();
    }
    return *built;
}

// The copy gets its own name and index, because builds are kept by file path and one file can be
// loaded under different names.
std::unique_ptr<Scene> SceneManager::copyOf(const BuiltScene& built, const std::string& name, int buildIndex) const {
    auto next = std::make_unique<Scene>(parts_.objects, name, buildIndex);
    Cloner::cloneScene(*built.scene, *next);
    return next;
}

void SceneManager::forgetBuiltScenes() {
    Lifecycle::HoldCallbacks hold(parts_.lifecycle);
    ahead_.reset();
    built_.clear();
}

const std::vector<std::string>& SceneManager::buildList() {
    static const std::vector<std::string> list{"MainGUi", "qwerty", "gp", "Car2dGame"};
    return list;
}

int SceneManager::buildIndexOf(std::string_view name) {
    const auto& list = buildList();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

const std::string& SceneManager::activeSceneName() const {
    static const std::string none;
    return active_ ? active_->name() : none;
}

int SceneManager::activeSceneBuildIndex() const { return active_ ? active_->buildIndex() : -1; }

// The active scene comes first, so findPath() and findByName() prefer its objects to kept ones.
std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    if (kept_ && !kept_->roots().empty()) out.push_back(kept_.get());
    return out;
}

// A second request in the same frame replaces the first, and the name is not checked until the
// load.
void SceneManager::requestLoad(std::string name) { pending_ = std::move(name); }

std::optional<std::string> SceneManager::loadNow(const std::string& name) {
    const int index = buildIndexOf(name);
    const auto file = parts_.assetsDir / "scenes" / (name + ".yaml");
    if (index < 0) {
        std::string error = "scene '" + name + "' is not in the build list";
        parts_.log.write(error);
        return error;
    }
    return loadFile(file, name, index);
}

std::optional<std::string> SceneManager::loadFile(const std::filesystem::path& file, const std::string& name,
                                                  int buildIndex) {
    BuiltScene* built = nullptr;
    try {
        Lifecycle::HoldCallbacks hold(parts_.lifecycle);
        built = &keptBuild(file, name, buildIndex);
    } catch (const SceneError& e) {
        // Nothing of the new scene ever ran; what was built of it went with the error.
        parts_.log.write(e.what());
        return std::string(e.what());
    }
    // Past this point the load cannot fail. The old scene goes before the
    // copy is made, so that the copy takes the memory the old one freed
    // instead of growing the heap by a scene each load.
    retireActive();
    std::unique_ptr<Scene> next;
    {
        Lifecycle::HoldCallbacks hold(parts_.lifecycle);
        next = copyOf(*built, name, buildIndex);
    }
    replaceActive(std::move(next));
    return std::nullopt;
}

// Throws std::invalid_argument for a name outside the build list. The returned pointer's deleter
// refers to the Lifecycle, so the last holder must let go before that is destroyed.
std::shared_ptr<Scene> SceneManager::buildInert(const std::string& name) {
    const int index = buildIndexOf(name);
    if (index < 0) throw std::invalid_argument("scene '" + name + "' is not in the build list");
    Lifecycle& lifecycle = parts_.lifecycle;
    // Held while it is built, switched about and dropped: callbacks that are
    // held are never delivered to a tree nobody activates.
    Lifecycle::HoldCallbacks hold(lifecycle);
    const BuiltScene& built = keptBuild(parts_.assetsDir / "scenes" / (name + ".yaml"), name, index);
    std::shared_ptr<Scene> scene(copyOf(built, name, index).release(), [&lifecycle](Scene* s) {
        {
            Lifecycle::HoldCallbacks held(lifecycle);
            delete s;
        }
        returnFreedMemory();
    });
    for (std::size_t i = 0; i < scene->roots().size(); ++i)
        forEachInTree(*scene->roots()[i], [&lifecycle](SceneObject& object) {
            for (std::size_t c = 1; c < object.components().size(); ++c) {
                Component& component = *object.components()[c];
                lifecycle.guarded(component, "onInertBuild", [&component] { component.onInertBuild(); });
            }
        });
    return scene;
}

Scene& SceneManager::createEmptyScene(std::string name) {
    const int index = buildIndexOf(name);
    replaceActive(std::make_unique<Scene>(parts_.objects, std::move(name), index));
    return *active_;
}

// The systems are told while the scene is still whole and active, before its objects are
// destroyed.
void SceneManager::retireActive() {
    if (!active_) return;
    parts_.sceneUnloading(*active_);
    unload(active_);
}

// onSceneBuilt reaches components on inactive objects too, and runs across the scene before the
// first root is activated; sceneLoaded comes last. After loadFile() the retireActive() here finds
// nothing left to do.
void SceneManager::replaceActive(std::unique_ptr<Scene> next) {
    retireActive();
    // Queued destruction of the old scene is moot now; the rest still stands.
    active_ = std::move(next);
    ++loads_;
    Lifecycle& lifecycle = parts_.lifecycle;
    for (std::size_t i = 0; i < active_->roots().size(); ++i)
        forEachInTree(*active_->roots()[i], [&lifecycle](SceneObject& object) {
            for (std::size_t c = 1; c < object.components().size(); ++c) {
                Component& component = *object.components()[c];
                lifecycle.guarded(component, "onSceneBuilt", [&component] { component.onSceneBuilt(); });
            }
        });
    for (std::size_t i = 0; i < active_->roots().size(); ++i) SceneBuilder::activate(*active_->roots()[i]);
    parts_.sceneLoaded(*active_);
}

// The loop ends only because destroyNow() detaches each root from its scene: roots A, B, C go as
// C, B, A.
void SceneManager::unload(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // Roots are destroyed in reverse so that later objects go first, like a stack.
    while (!scene->roots().empty()) destroyNow(*scene->roots().back());
    scene.reset();
}

void SceneManager::unloadAll() {
    pending_.reset();
    retireActive();
    if (kept_) {
        while (!kept_->roots().empty()) destroyNow(*kept_->roots().back());
    }
    destroyQueue_.clear();
    forgetBuiltScenes();
}

// Climbs to the topmost parent, so keeping a child moves its whole tree. Nothing happens if that
// tree is kept already or belongs to no scene.
void SceneManager::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene() == kept_.get() || !root->scene()) return;
    auto owned = root->scene()->detachRoot(*root);
    if (!owned) return;
    kept_->adoptRoot(std::move(owned));
    // destroyNow() detaches a root through its own scene pointer, so the moved tree must name the
    // kept scene.
    root->setSceneRecursive(kept_.get());
}

// With a delay only the id is handed over and the object is not marked yet. Otherwise a
// SceneObject is marked at once, which makes a repeated request do nothing; a component gets no
// mark here and may be queued twice, the second id being skipped if it no longer resolves.
void SceneManager::destroyObject(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        parts_.scheduler.destroyLater(target->id(), delay);
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(target)) {
        if (so->destroying_) return;
        SceneBuilder::markDestroying(*so);
    }
    destroyQueue_.push_back(target->id());
}

void SceneManager::processEndOfFrame() {
    // Destruction may queue more (onDestroy destroying others); run until quiet.
    while (!destroyQueue_.empty()) {
        // Callbacks may push to destroyQueue_ while this batch runs, so the batch is moved to a
        // local first. Ids are resolved one by one because an earlier entry may have destroyed a
        // later one: with a parent and then its child queued, the child is already gone at its
        // turn.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            Object* o = ObjectTable::resolve(id);
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                destroyNow(*so);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                destroyComponentNow(*c);
            }
        }
    }
    if (pending_) {
        // Cleared before loading, so that a requestLoad() made by the new scene's callbacks
        // survives to the end of the next frame.
        std::string name = std::move(*pending_);
        pending_.reset();
        // A level's progress is on the disk before the next scene starts.
        parts_.store.flush();
        if (auto error = loadNow(name)) showLoadError(name, *error);
    }
}

// The error is stored before the fallback loads, so that scene's callbacks can already read it. A
// failed request for the fallback scene itself stops here instead of trying it again.
void SceneManager::showLoadError(const std::string& failed, const std::string& error) {
    lastLoadError_ = error;
    if (failed == kLoadErrorScene) return;
    const auto file = parts_.assetsDir / "scenes" / (std::string(kLoadErrorScene) + ".yaml");
    // Without it the player keeps the scene that asked; the log has both errors.
    loadFile(file, kLoadErrorScene, -1);
}

// Deletes the whole tree at once, so `object` dangles afterwards. Components that were never
// created get no onDestroy, but the scheduler still forgets them.
void SceneManager::destroyNow(SceneObject& object) {
    Lifecycle& lifecycle = parts_.lifecycle;
    Scheduler& scheduler = parts_.scheduler;
    SceneBuilder::markDestroying(object);
    // Disable everything first, then the destroy callbacks, so that no
    // onDestroy sees a sibling that still thinks it is running.
    forEachInTree(object, [&](SceneObject& o) {
        if (o.activeInHierarchy_) {
            o.activeInHierarchy_ = false;
            o.deliverDeactivation();
        }
    });
    forEachInTree(object, [&](SceneObject& o) {
        for (std::size_t i = 1; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->created_) lifecycle.guarded(*c, "onDestroy", [c] { c->onDestroy(); });
            scheduler.forgetOwner(c->id());
        }
    });
    // The tree is taken from its owner before it is deleted, so its destructors run when neither
    // parent nor scene holds it any more.
    std::unique_ptr<SceneObject> owned;
    if (object.parent_) {
        owned = object.parent_->detachChild(object);
    } else if (object.scene_) {
        owned = object.scene_->detachRoot(object);
    }
    owned.reset();
}

// The transform cannot be removed alone; it goes with its object.
void SceneManager::destroyComponentNow(Component& component) {
    SceneObject& owner = component.gameObject();
    if (&component == &owner.transform()) return;
    if (component.live_) {
        component.live_ = false;
        parts_.lifecycle.becameDormant(component);
        parts_.scheduler.stopSequences(component.id());
        parts_.lifecycle.guarded(component, "onDisable", [&] { component.onDisable(); });
    }
    if (component.created_) parts_.lifecycle.guarded(component, "onDestroy", [&] { component.onDestroy(); });
    // The id is needed here, before erase() deletes the component and leaves the reference
    // dangling.
    parts_.scheduler.forgetOwner(component.id());
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }),
               list.end());
    SceneObject::noteTreeChange();
}

SceneObject* SceneManager::findPath(std::string_view path) const {
    for (Scene* s : loadedScenes())
        if (SceneObject* o = s->findPath(path)) return o;
    return nullptr;
}

namespace {
// Depth first: with Menu holding Left and Play, and Left holding its own Play, the one under Left
// is found first. An inactive object hides its whole subtree.
SceneObject* findActiveNamed(SceneObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (std::size_t i = 0; i < object.children().size(); ++i)
        if (SceneObject* found = findActiveNamed(*object.children()[i], name)) return found;
    return nullptr;
}
}  // namespace

SceneObject* SceneManager::findByName(std::string_view name) const {
    for (Scene* s : loadedScenes())
        for (std::size_t r = 0; r < s->roots().size(); ++r)
            if (SceneObject* found = findActiveNamed(*s->roots()[r], name)) return found;
    return nullptr;
}

// The copy goes into the parent's scene, or into the active one without a parent; if none is
// active then, an empty one is made active first. The copy is activated only after the hold ends,
// when the cloned tree is complete.
SceneObject& SceneManager::instantiate(const SceneObject& original, SceneObject* parent) {
    Scene* target = parent ? parent->scene() : active_.get();
    if (!target) target = &createEmptyScene("Untitled");
    SceneObject* copy = nullptr;
    {
        Lifecycle::HoldCallbacks hold(parts_.lifecycle);
        copy = &Cloner::clone(original, *target, parent);
    }
    SceneBuilder::activate(*copy);
    return *copy;
}

}  // namespace zuvy
