#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Handle.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Animator;
class Engine;

// Advances every live animator once per frame with the scaled frame time and
// keeps the controllers, each file read once per run.
class AnimatorSystem : public Service, public EngineSystem {
public:
    explicit AnimatorSystem(std::filesystem::path controllerDir) : dir_(std::move(controllerDir)) {}

    // The controller named `name`; nullptr for an empty name, and for a
    // missing or bad file, which is logged once as "file:line: sentence".
    std::shared_ptr<const AnimatorController> controller(const std::string& name);
    // The same without the cache; throws SceneError on bad data and
    // std::invalid_argument on a name that is not a plain file name.
    std::shared_ptr<const AnimatorController> load(const std::string& name) const;

    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t animatorCount() const;

    // Trigger counts of every animator start again from 0.
    void clearTriggerCounts() { ++countEpoch_; }
    std::uint64_t countEpoch() const { return countEpoch_; }

    void frame() override;
    void restart() override;

private:
    std::filesystem::path dir_;
    // A name whose file failed to load maps to nullptr, so it is read and
    // reported once.
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache_;
    std::vector<Handle<Animator>> animators_;
    std::uint64_t countEpoch_ = 0;
};

template <>
struct DefaultService<AnimatorSystem> {
    static std::unique_ptr<AnimatorSystem> create(Engine& engine);
};

}  // namespace zuvy
