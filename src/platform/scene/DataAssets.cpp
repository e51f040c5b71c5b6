/*
 * Loads data assets from YAML on first request and owns them in a map keyed by name. A request
 * looks in the map first; on a miss it reads the file, has the registered class create the object,
 * and fills its fields through a YamlFieldWriter that can come back here for other assets.
 * Returned references and pointers stay owned by the map, so clear() ends them all.
 */
#include "platform/scene/DataAssets.h"

#include <algorithm>

#include <yaml-cpp/yaml.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/YamlFile.h"
#include "platform/scene/YamlValues.h"

namespace zuvy {

DataAssets::~DataAssets() = default;

DataAsset& DataAssets::get(const std::string& name) {
    if (auto it = assets_.find(name); it != assets_.end()) return *it->second;
    const std::filesystem::path file = dataDir_ / (name + ".yaml");
    const YamlSource src{file.string()};
    const YAML::Node root = loadYamlFile(file);
    if (!root.IsMap() || !root["type"]) throw SceneError(src.file, 1, "a data asset file needs a 'type'");
    const std::string type = root["type"].Scalar();
    const ClassInfo* cls = TypeRegistry::find(type);
    if (!cls || cls->kind != ClassKind::DataAsset || !cls->createAsset)
        throw SceneError(src.file, src.lineOf(root["type"]), "unknown data asset type '" + type + "'");

    // Registered before its fields are read, so assets may refer to each other.
    auto& slot = assets_[name];
    slot = cls->createAsset();
    slot->assetName_ = name;
    DataAsset& asset = *slot;
    std::vector<PendingReference> pending;
    YamlFieldWriter writer(*this, pending);
    try {
        for (const auto& kv : root) {
            const std::string key = kv.first.Scalar();
            if (key == "type") continue;
            const FieldInfo* f = cls->findField(key);
            if (!f || f->isStatic)
                throw SceneError(src.file, src.lineOf(kv.first), type + " has no field '" + key + "'");
            writer.writeField(*f, static_cast<Object*>(&asset), kv.second, src, type);
        }
        // The writer queues references to scene objects for later, but an asset has no scene to
        // resolve them in, so a single queued one fails the load.
        if (!pending.empty())
            throw SceneError(src.file, pending.front().line, "a data asset cannot refer to scene objects");
    } catch (...) {
        // Drops the half-filled entry, so a later get of this name reads the file again.
        assets_.erase(name);
        throw;
    }
    return asset;
}

void DataAssets::clear() { assets_.clear(); }

DataAsset* DataAssets::findLoaded(std::string_view name) const {
    auto it = assets_.find(std::string(name));
    return it == assets_.end() ? nullptr : it->second.get();
}

std::vector<DataAsset*> DataAssets::loaded() const {
    std::vector<DataAsset*> all;
    for (const auto& entry : assets_) all.push_back(entry.second.get());
    // The map has no order of its own.
    std::sort(all.begin(), all.end(), [](DataAsset* a, DataAsset* b) { return a->assetName() < b->assetName(); });
    return all;
}

DataAsset* DataAssets::findLoadedOfClass(const ClassInfo& cls) const {
    // With several matches, the one returned is unspecified.
    for (const auto& [name, asset] : assets_)
        if (TypeRegistry::classOf(*asset).isA(cls)) return asset.get();
    return nullptr;
}

}  // namespace zuvy
