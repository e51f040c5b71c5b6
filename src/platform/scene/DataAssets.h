#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy {

struct ClassInfo;

// The configured data objects of the run, loaded from assets/data/NAME.yaml
// the first time a scene (or code) asks for them and kept until the program
// starts again. Every scene that names one gets the same instance.
class DataAssets {
public:
    explicit DataAssets(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}
    ~DataAssets();

    // The asset of that name; throws SceneError for a missing or bad file.
    DataAsset& get(const std::string& name);
    // The one loaded asset of class T, loading the file named after the class
    // when none is loaded yet.
    template <class T>
    T& of();
    // Forgets every asset (program start again).
    void clear();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    DataAsset* findLoaded(std::string_view name) const;
    DataAsset* findLoadedOfClass(const ClassInfo& cls) const;
    // Every loaded asset, by name.
    std::vector<DataAsset*> loaded() const;

private:
    std::filesystem::path dataDir_;
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> assets_;
};

}  // namespace zuvy

namespace zuvy {
template <class T>
T& DataAssets::of() {
    const ClassInfo* cls = TypeRegistry::find(typeid(T));
    if (!cls) throw std::logic_error("data asset class is not registered");
    if (DataAsset* loaded = findLoadedOfClass(*cls)) return static_cast<T&>(*loaded);
    return static_cast<T&>(get(cls->name));
}
}  // namespace zuvy
