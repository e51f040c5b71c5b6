#pragma once

#include <string>

#include <yaml-cpp/yaml.h>

#include "platform/reflect/ClassInfo.h"

namespace zuvy {

class DataAssets;
class SceneObject;

// Where a YAML node came from, for error messages.
struct YamlSource {
    std::string file;
    int lineOffset = 0;  // lines of the file before the text the nodes were parsed from
    int lineOf(const YAML::Node& node) const { return node.Mark().line + 1 + lineOffset; }
};

// A handle whose target is named by a path; resolved once the whole tree exists.
struct PendingReference {
    HandleBase* handle;
    const TypeDesc* type;
    const char* label;
    std::string path;
    int line;
    std::string file;
    SceneObject* context;  // prefab root the path is relative to; nullptr: scene roots
};

// Writes YAML into reflected fields. References to scene objects are
// collected for later; references to data assets are resolved at once.
class YamlFieldWriter {
public:
    YamlFieldWriter(DataAssets& assets, std::vector<PendingReference>& pending) : assets_(assets), pending_(pending) {}

    // Writes `node` into one field of `self` (an object or a record), or
    // throws SceneError naming the file and the node's line.
    void writeField(const FieldInfo& field, void* self, const YAML::Node& node, const YamlSource& src,
                    const std::string& owner);
    // Writes `node` into storage of `type` at `at`.
    void writeTyped(const TypeDesc& type, void* at, const YAML::Node& node, const YamlSource& src,
                    const std::string& what, const char* label);

    // Paths met from now on are relative to this prefab root (nullptr: the scene's roots).
    void setContext(SceneObject* context) { context_ = context; }
    SceneObject* context() const { return context_; }

private:
    SceneObject* context_ = nullptr;
    DataAssets& assets_;
    std::vector<PendingReference>& pending_;
};

// A scalar YAML node read as the Value a field of `type` expects; throws
// SceneError on a mismatch.
Value yamlScalarValue(const TypeDesc& type, const YAML::Node& node, const YamlSource& src, const std::string& what);

}  // namespace zuvy
