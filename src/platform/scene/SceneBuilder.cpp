/*
 * Builds the objects of a scene from its YAML file, its part files and the prefabs they name.
 * Objects are created depth first, and each entry's keys are applied as they are read; references
 * to other objects are queued in pending_ and set later, once their targets can exist. A prefab
 * settles its own references as soon as its body is built, the rest wait for the end of the scene.
 * Bad input throws SceneError with a file and line, which ends the build. The tree walks at the
 * end deliver activation to a built tree and mark one for destruction.
 */
#include "platform/scene/SceneBuilder.h"

#include <algorithm>
#include <functional>
#include <future>
#include <unordered_map>

#include <yaml-cpp/yaml.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Threads.h"
#include "platform/reflect/FieldAccess.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/YamlFile.h"
#include "platform/scene/YamlValues.h"

namespace zuvy {

namespace {

namespace fs = std::filesystem;

// A few hundred bytes of prefabs that hold copies of each other can stand
// for millions of objects, as aliases can: a scene builds at most this many
// (the largest level builds a few thousand), and nests objects at most this
// deep, prefabs at most kDeepestPrefabs inside each other.
constexpr std::size_t kMostObjects = 100'000;
constexpr std::size_t kDeepestObjects = 256;
constexpr std::size_t kDeepestPrefabs = 16;

// Whether `file`, links resolved, lies inside `folder`: a link in the
// prefabs folder must not lead the loader anywhere on the disk.
bool insideFolder(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    // The weak form accepts a path whose last names do not exist, so a missing prefab passes here
    // and gets the clearer "not found" error from readNamedFile.
    const fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return false;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const auto [end, at] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    return end == base.end() && at != real.end();
}

// The state of one build: the queue of references, the prefab nesting and the object counts all
// cover a single scene, so an instance serves one sceneFile call.
class Build {
public:
    Build(Scene& scene, fs::path prefabDir, DataAssets& assets, const std::function<void()>& pausePoint)
        : scene_(scene), prefabDir_(std::move(prefabDir)), writer_(assets, pending_), pausePoint_(pausePoint) {}

    void sceneFile(const fs::path& file) {
        SceneFileReader reader(file);
        const YAML::Node& root = reader.root();
        const YamlSource src{file.string()};
        if (!root.IsMap()) throw SceneError(src.file, 1, "a scene file is a mapping with an 'objects' list");
        for (const auto& kv : root) {
            const std::string key = kv.first.Scalar();
            if (key != "objects" && key != "parts")
                throw SceneError(src.file, src.lineOf(kv.first), "unknown key '" + key + "' at the top of a scene");
        }
        // A missing or empty 'objects' is allowed here, since a scene may consist of parts alone.
        const YAML::Node objects = root["objects"];
        if (objects && !objects.IsNull() && !objects.IsSequence())
            throw SceneError(src.file, src.lineOf(objects), "'objects' must be a list");
        // Started before the scene's own objects so the parsing overlaps with building them. A
        // 'parts' that is not a list is passed over here and reported below.
        if (const YAML::Node parts = root["parts"]; parts && parts.IsSequence())
            for (const auto& part : parts) parseAhead(file.parent_path(), part);
        reader.forEachObject([&](const YAML::Node& node, int lineOffset) {
            object(node, YamlSource{src.file, lineOffset}, nullptr);
            mayPause();
        });
        // Parts come after the scene's own objects because 'under' is looked up in the scene as it
        // stands; a part can therefore also hang under an object of an earlier part.
        if (const YAML::Node parts = root["parts"]) {
            if (!parts.IsSequence()) throw SceneError(src.file, src.lineOf(parts), "'parts' must be a list of files");
            for (const auto& part : parts) partFile(file.parent_path(), part, src);
        }
        // Last, so a reference may name an object that appears later in the file or in a part.
        resolve(0);
    }

private:
    // Part files are parsed on worker threads while the scene's own objects
    // are built; each is built in its turn. What cannot be read is left to
    // partFile, which reports it where it is named.
    void parseAhead(const fs::path& dir, const YAML::Node& entry) {
        if (!entry.IsScalar()) return;
        const fs::path relative = fs::path(entry.Scalar()).lexically_normal();
        if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") return;
        const fs::path file = dir / relative;
        std::error_code ec;
        // A file listed twice is parsed ahead once; the second mention is read by partFile when
        // its turn comes.
        if (!fs::is_regular_file(file, ec) || partsAhead_.count(file.string())) return;
        // The path is captured by value because the task can outlive this call.
        partsAhead_.emplace(file.string(), runAhead([file] { return loadYamlFile(file); }));
    }

    // A part of a scene kept in its own file (one level's activity, say):
    // its objects go under the object named by 'under', and its references
    // are paths of the whole scene.
    void partFile(const fs::path& dir, const YAML::Node& entry, const YamlSource& from) {
        if (!entry.IsScalar()) throw SceneError(from.file, from.lineOf(entry), "a part is named by its file");
        // Normalizing first brings hidden climbs to the front: "a/../../b.yaml" becomes
        // "../b.yaml", so testing the first name is enough to catch it.
        const fs::path relative = fs::path(entry.Scalar()).lexically_normal();
        if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
            throw SceneError(from.file, from.lineOf(entry), "a part must be a file inside the scenes folder");
        const fs::path file = dir / relative;
        YAML::Node root;
        if (auto ahead = partsAhead_.find(file.string()); ahead != partsAhead_.end()) {
            // Waits for the worker if it is still parsing, and rethrows here whatever the load
            // threw. A future gives its result only once, so the entry is erased after use.
            root = ahead->second.get();
            partsAhead_.erase(ahead);
        } else {
            root = readNamedFile(file, "part", from, entry);
        }
        const YamlSource src{file.string()};
        if (!root.IsMap()) throw SceneError(src.file, 1, "a scene part is a mapping with 'under' and 'objects'");
        SceneObject* parent = nullptr;
        // The keys are all read before any object is built, so 'under' works even when it stands
        // after 'objects'. Without it the parent stays null and the objects become roots of the
        // scene.
        for (const auto& kv : root) {
            const std::string key = kv.first.Scalar();
            if (key == "under") {
                parent = scene_.findPath(kv.second.Scalar());
                if (!parent)
                    throw SceneError(src.file, src.lineOf(kv.second),
                                     "'under' names no object: '" + kv.second.Scalar() + "'");
            } else if (key != "objects") {
                throw SceneError(src.file, src.lineOf(kv.first),
                                 "unknown key '" + key + "' at the top of a scene part");
            }
        }
        const YAML::Node objects = root["objects"];
        if (!objects || !objects.IsSequence()) throw SceneError(src.file, 1, "a scene part needs an 'objects' list");
        for (const auto& node : objects) {
            object(node, src, parent);
            mayPause();
        }
    }

    // Also called between children, so the callback can run while a parent still has keys to apply
    // and references are still queued. An empty function means the build runs without pauses.
    void mayPause() {
        if (pausePoint_) pausePoint_();
    }
    // A file that another file names: when it cannot be read, the error is
    // at the line that names it, which is where the mistake is.
    static YAML::Node readNamedFile(const fs::path& file, const char* kind, const YamlSource& from,
                                    const YAML::Node& namedBy) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            throw SceneError(from.file, from.lineOf(namedBy),
                             std::string(kind) + " '" + namedBy.Scalar() + "' not found (" + file.string() + ")");
        return loadYamlFile(file);
    }

    // One object entry, plain or a prefab instance.
    SceneObject& object(const YAML::Node& node, const YamlSource& src, SceneObject* parent) {
        if (!node.IsMap()) throw SceneError(src.file, src.lineOf(node), "an object entry must be a mapping");
        if (node["prefab"]) return prefabInstance(node, src, parent);
        const YAML::Node nameNode = node["name"];
        if (!nameNode || !nameNode.IsScalar()) throw SceneError(src.file, src.lineOf(node), "an object needs a name");
        SceneObject& obj = createObject(nameNode.Scalar(), parent, src, node);
        applyObjectKeys(obj, node, src, /*isPrefabInstance=*/false);
        // Matches the increment in createObject and comes after the children are built, so depth_
        // counts the open ancestors. An exception skips it, but also ends the Build that holds the
        // count.
        --depth_;
        return obj;
    }

    // Every object of the scene is made here, so that no file, however its
    // prefabs nest, builds past the bounds. The caller ends the nesting (--depth_).
    SceneObject& createObject(const std::string& name, SceneObject* parent, const YamlSource& src,
                              const YAML::Node& at) {
        // Counted before the object is made: the 100,000th is built and the next one throws.
        // Unlike depth_, this count never goes down.
        if (++built_ > kMostObjects)
            throw SceneError(src.file, src.lineOf(at),
                             "the scene builds more than " + std::to_string(kMostObjects) +
                                 " objects here (prefabs inside prefabs multiply them)");
        if (++depth_ > kDeepestObjects)
            throw SceneError(src.file, src.lineOf(at),
                             "objects are nested more than " + std::to_string(kDeepestObjects) + " deep here");
        return scene_.createObject(name, parent);
    }

    // Builds the prefab's body first and then applies the instance entry's own keys to the same
    // root object. The body's references are paths from the prefab root, while those in the
    // instance entry belong to the file that names the prefab.
    SceneObject& prefabInstance(const YAML::Node& node, const YamlSource& src, SceneObject* parent) {
        const YAML::Node prefabNode = node["prefab"];
        if (!prefabNode.IsScalar()) throw SceneError(src.file, src.lineOf(prefabNode), "'prefab' names a prefab file");
        const std::string name = prefabNode.Scalar();
        // The stack holds the prefabs whose bodies are being built, outermost first. If A holds B
        // and B names A again, the stack is A, B and the message reads "A -> B -> A". Using one
        // prefab many times side by side is no cycle, as each is popped when its body is done.
        if (std::find(prefabStack_.begin(), prefabStack_.end(), name) != prefabStack_.end()) {
            std::string chain;
            for (const auto& p : prefabStack_) chain += p + " -> ";
            throw SceneError(src.file, src.lineOf(prefabNode), "prefab cycle: " + chain + name);
        }
        if (prefabStack_.size() >= kDeepestPrefabs)
            throw SceneError(src.file, src.lineOf(prefabNode),
                             "prefabs are nested more than " + std::to_string(kDeepestPrefabs) + " deep here");
        const fs::path relative = fs::path(name + ".yaml").lexically_normal();
        // The name is tested itself because an empty one would still give the path ".yaml".
        if (name.empty() || relative.is_absolute() || *relative.begin() == "..")
            throw SceneError(src.file, src.lineOf(prefabNode), "a prefab must be a file inside the prefabs folder");
        const fs::path file = prefabDir_ / relative;
        if (!insideFolder(file, prefabDir_))
            throw SceneError(src.file, src.lineOf(prefabNode), "a prefab must be a file inside the prefabs folder");
        auto cached = prefabs_.find(name);
        // Each prefab file is parsed once per build; later instances walk the same parsed tree, so
        // nothing here may modify it.
        if (cached == prefabs_.end())
            cached = prefabs_.emplace(name, readNamedFile(file, "prefab", src, prefabNode)).first;
        const YAML::Node body = cached->second;
        const YamlSource prefabSrc{file.string()};
        if (!body.IsMap() || !body["name"])
            throw SceneError(prefabSrc.file, 1, "a prefab file is one object entry with a name");

        // Paths inside the prefab are relative to its root; they are resolved
        // as soon as the prefab is built, before the instance's overrides.
        prefabStack_.push_back(name);
        SceneObject* outerContext = writer_.context();
        // Marks where this prefab's references begin. With 3 queued by the outer levels and 2
        // added by the body, resolve(3) sets entries 3 and 4 and cuts the queue back to 3, leaving
        // the outer ones waiting. Nested prefabs have already removed theirs by then.
        const std::size_t firstPending = pending_.size();
        SceneObject& obj = createObject(body["name"].Scalar(), parent, src, prefabNode);
        // Only now does the root exist that the body's paths start from.
        writer_.setContext(&obj);
        applyObjectKeys(obj, body, prefabSrc, false);
        resolve(firstPending);
        writer_.setContext(outerContext);
        prefabStack_.pop_back();

        // Runs with the outer context restored, and second, so the instance wins: a prefab at
        // position [0, 0, 0] placed with [5, 0, 0] ends at [5, 0, 0]. Components and children
        // given here are added to the prefab's instead of replacing them.
        applyObjectKeys(obj, node, src, /*isPrefabInstance=*/true);
        --depth_;
        return obj;
    }

    // Keys take effect in file order, so 'overrides' written before 'children' finds only the
    // objects the prefab itself built. An unknown key is an error, which catches misspellings.
    void applyObjectKeys(SceneObject& obj, const YAML::Node& node, const YamlSource& src, bool isPrefabInstance) {
        for (const auto& kv : node) {
            const std::string key = kv.first.Scalar();
            const YAML::Node& v = kv.second;
            if (key == "name") {
                obj.setName(v.Scalar());
            } else if (key == "prefab") {
                continue;
            } else if (key == "tag") {
                obj.setTag(v.Scalar());
            } else if (key == "active") {
                obj.setActive(yamlScalarValue(typeOf<bool>(), v, src, "'active'").as<bool>());
            } else if (key == "position") {
                obj.transform().setLocalPosition(vec3(v, src, "'position'"));
            } else if (key == "rotation") {
                obj.transform().setLocalEulerAngles(vec3(v, src, "'rotation'"));
            } else if (key == "scale") {
                obj.transform().setLocalScale(vec3(v, src, "'scale'"));
            } else if (key == "components") {
                if (!v.IsSequence()) throw SceneError(src.file, src.lineOf(v), "'components' must be a list");
                for (const auto& c : v) component(obj, c, src);
            } else if (key == "children") {
                if (!v.IsSequence()) throw SceneError(src.file, src.lineOf(v), "'children' must be a list");
                for (const auto& c : v) {
                    object(c, src, &obj);
                    mayPause();
                }
            } else if (key == "overrides" && isPrefabInstance) {
                // On a plain object, or in a prefab's own body, this key falls through to the
                // unknown-key error.
                overrides(obj, v, src);
            } else {
                throw SceneError(src.file, src.lineOf(kv.first),
                                 "unknown key '" + key + "' on object '" + obj.name() + "'");
            }
        }
    }

    static Vec3 vec3(const YAML::Node& v, const YamlSource& src, const std::string& what) {
        return yamlScalarValue(typeOf<Vec3>(), v, src, what).as<Vec3>();
    }

    void component(SceneObject& obj, const YAML::Node& node, const YamlSource& src) {
        if (!node.IsMap() || !node["type"])
            throw SceneError(src.file, src.lineOf(node), "a component entry needs a 'type'");
        const std::string type = node["type"].Scalar();
        const ClassInfo* cls = TypeRegistry::find(type);
        if (!cls || cls->kind != ClassKind::Component)
            throw SceneError(src.file, src.lineOf(node["type"]), "unknown component '" + type + "'");
        Component* c = nullptr;
        // An object already has its Transform, so the entry sets fields on that one instead of
        // adding another.
        if (type == "Transform") {
            c = &obj.transform();
        } else if (!cls->createComponent) {
            throw SceneError(src.file, src.lineOf(node["type"]),
                             "component '" + type + "' cannot be created from data");
        } else {
            c = &obj.addComponent(*cls);
        }
        fields(*cls, c, node, src, {"type"});
    }

    // `skip` lists keys that belong to the entry and not to the class: "type" for a component
    // entry, nothing for an override, whose mapping holds fields alone.
    void fields(const ClassInfo& cls, Component* c, const YAML::Node& node, const YamlSource& src,
                std::initializer_list<const char*> skip) {
        for (const auto& kv : node) {
            const std::string key = kv.first.Scalar();
            if (std::any_of(skip.begin(), skip.end(), [&](const char* s) { return key == s; })) continue;
            const FieldInfo* f = cls.findField(key);
            if (!f || f->isStatic)
                throw SceneError(src.file, src.lineOf(kv.first), cls.name + " has no field '" + key + "'");
            writer_.writeField(*f, static_cast<Object*>(c), kv.second, src, cls.name);
        }
    }

    // overrides:
    //   "Body/Head:MeshRenderer": {color: [1, 0, 0]}   (":Kid" is the prefab root)
    void overrides(SceneObject& root, const YAML::Node& node, const YamlSource& src) {
        if (!node.IsMap()) throw SceneError(src.file, src.lineOf(node), "'overrides' must be a mapping");
        for (const auto& kv : node) {
            const std::string key = kv.first.Scalar();
            // Splits at the last colon, so object names in the path may contain colons:
            // "A:B/Head:Light" gives the path "A:B/Head" and the type "Light".
            const auto colon = key.rfind(':');
            if (colon == std::string::npos)
                throw SceneError(src.file, src.lineOf(kv.first), "an override key is \"path:Component\"");
            const std::string path = key.substr(0, colon);
            const std::string type = key.substr(colon + 1);
            SceneObject* target = path.empty() ? &root : root.findPath(path);
            if (!target)
                throw SceneError(src.file, src.lineOf(kv.first),
                                 "override path '" + path + "' names no object in the prefab");
            Component* c = nullptr;
            // The first component with that class name is taken; a second one of the same type on
            // the object cannot be reached by an override.
            for (const auto& comp : target->components())
                if (comp->className() == type) {
                    c = comp.get();
                    break;
                }
            if (!c)
                throw SceneError(src.file, src.lineOf(kv.first),
                                 "object '" + target->name() + "' has no " + type + " component");
            if (!kv.second.IsMap())
                throw SceneError(src.file, src.lineOf(kv.second), "an override is a mapping of fields");
            fields(c->classInfo(), c, kv.second, src, {});
        }
    }

    // Sets the queued references from index `from` to the end, then removes them, so an outer call
    // does not handle them again. Entries before `from` are left alone.
    void resolve(std::size_t from) {
        for (std::size_t i = from; i < pending_.size(); ++i) {
            const PendingReference& ref = pending_[i];
            SceneObject* target = nullptr;
            // A reference queued inside a prefab carries that prefab's root, and "." means the
            // root itself. Without a context the path starts at a root of the scene.
            if (ref.context) {
                target = (ref.path == ".") ? ref.context : ref.context->findPath(ref.path);
            } else {
                target = scene_.findPath(ref.path);
            }
            if (!target) throw SceneError(ref.file, ref.line, "reference '" + ref.path + "' names no object");
            // The target is handed over as an object even when the field wants another type; a
            // non-empty result means the object could not supply that type.
            const std::string error = writeValue(*ref.type, ref.handle, Value::ref(target), ref.label);
            if (!error.empty())
                throw SceneError(ref.file, ref.line,
                                 "'" + ref.path + "' has no " + typeName(*ref.type) + " for field '" +
                                     (ref.label ? ref.label : "?") + "'");
        }
        pending_.resize(from);
    }

    Scene& scene_;
    fs::path prefabDir_;
    std::vector<PendingReference> pending_;
    YamlFieldWriter writer_;
    // Names of the prefabs being built now, for the cycle and nesting checks.
    std::vector<std::string> prefabStack_;
    std::size_t built_ = 0;
    // Runs on across prefab borders, so nesting inside a prefab adds to the nesting around its
    // instance.
    std::size_t depth_ = 0;
    std::unordered_map<std::string, YAML::Node> prefabs_;
    std::unordered_map<std::string, std::future<YAML::Node>> partsAhead_;
    // A reference, so the caller's function must outlive the Build.
    const std::function<void()>& pausePoint_;
};

}  // namespace

// If this throws, the objects made so far remain in `scene`, which owns them from their creation.
void SceneBuilder::buildFromFile(Scene& scene, const std::filesystem::path& file,
                                 const std::filesystem::path& prefabDir, DataAssets& assets,
                                 const std::function<void()>& pausePoint) {
    Build build(scene, prefabDir, assets, pausePoint);
    build.sceneFile(file);
}

// Inactive objects and those marked by markDestroying get no activation, but their children are
// still visited and tested on their own.
void SceneBuilder::activate(SceneObject& root) {
    // Parents first; a callback may reshape the tree, so walk what is there.
    if (root.activeInHierarchy_ && !root.destroying_) root.deliverActivation();
    // Goes by index and reads the size anew each time, because a callback may add children and
    // move the vector's storage, which would break iterators. Children appended meanwhile are
    // visited too.
    for (std::size_t i = 0; i < root.children_.size(); ++i) activate(*root.children_[i]);
}

// Marks the whole subtree without running any callback, so the tree cannot change during the walk.
void SceneBuilder::markDestroying(SceneObject& root) {
    root.destroying_ = true;
    for (auto& c : root.children_) markDestroying(*c);
}

}  // namespace zuvy
