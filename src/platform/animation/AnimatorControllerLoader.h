#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace zuvy {

// Reads a controller file. Bad data throws SceneError ("file:line: sentence"),
// the same report a bad scene gets.
class AnimatorControllerLoader {
public:
    static std::shared_ptr<const AnimatorController> load(const std::filesystem::path& file, std::string name);
};

}  // namespace zuvy
