#pragma once

#include <filesystem>
#include <vector>

#include <yaml-cpp/yaml.h>

namespace zuvy {

// A parsed scene file: its top-level mapping and the entries of its
// "objects" list, which may come from several parses of parts of the file.
struct ParsedSceneFile {
    YAML::Node root;                  // the top-level mapping, "objects" possibly left out
    std::vector<YAML::Node> objects;  // the entries of "objects", in file order
};

// Reads a YAML file; throws SceneError on unreadable files and syntax errors.
YAML::Node loadYamlFile(const std::filesystem::path& file);

// Reads a scene file. Large files are split at their top-level object
// entries and the parts parsed on several threads: the YAML parser is the
// slowest step of a load, and entries never refer to each other textually.
// Line numbers in nodes stay those of the whole file.
ParsedSceneFile loadSceneFile(const std::filesystem::path& file);

// Frees a parsed file on a background thread: a big scene's node tree takes
// as long to free as to build objects from, and nothing waits for it.
void releaseInBackground(ParsedSceneFile parsed);

}  // namespace zuvy
