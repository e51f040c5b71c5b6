#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include <yaml-cpp/yaml.h>

namespace zuvy {

// Reads a YAML file; throws SceneError on unreadable files, syntax errors and
// aliases that would expand the document past what its size can explain.
YAML::Node loadYamlFile(const std::filesystem::path& file);

// A scene file, read for building. Large plain files are split at their
// top-level object entries into chunks that worker threads parse a few
// chunks ahead of the builder; each chunk's nodes are freed once it is
// built, so a load holds only a window of parsed YAML at a time instead of
// the whole tree (a parsed node takes many times its text).
class SceneFileReader {
public:
    // Reads and checks the top level; throws SceneError.
    explicit SceneFileReader(const std::filesystem::path& file);
    ~SceneFileReader();
    SceneFileReader(const SceneFileReader&) = delete;
    SceneFileReader& operator=(const SceneFileReader&) = delete;

    // The top-level mapping. When the entries are streamed, its "objects"
    // key is there but empty.
    const YAML::Node& root() const { return root_; }

    // Hands each entry of "objects" to `build`, in file order, with the
    // number of lines that come before the entry's chunk: a node's file line
    // is its mark's line + 1 + that offset. Parse errors surface here, from
    // the entry where they are.
    void forEachObject(const std::function<void(const YAML::Node& entry, int lineOffset)>& build);

private:
    struct Chunks;

    std::filesystem::path file_;
    std::string text_;
    YAML::Node root_;
    std::unique_ptr<Chunks> chunks_;  // empty: the whole file was parsed at once
};

// The most nodes a document of `bytes` bytes may expand to through aliases.
// A plain document has fewer nodes than bytes; the margin lets anchors and
// aliases serve their purpose of sharing, never of multiplying.
std::size_t aliasExpansionLimit(std::size_t bytes);

}  // namespace zuvy
