#include "platform/animation/AnimatorSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace zuvy {

namespace {
// Controller names come from scene data and become file names: a name may
// not climb out of the controllers' folder.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorSystem::load(const std::string& name) const {
    if (!isPlainName(name))
        throw std::invalid_argument("the animator controller name '" + name + "' is not a plain file name");
    return AnimatorControllerLoader::load(dir_ / (name + ".yaml"), name);
}

std::shared_ptr<const AnimatorController> AnimatorSystem::controller(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::shared_ptr<const AnimatorController> loaded;
    try {
        loaded = load(name);
    } catch (const std::exception& e) {
        logLine(e.what());
    }
    return cache_.emplace(name, std::move(loaded)).first->second;
}

void AnimatorSystem::add(Animator& animator) {
    for (const auto& h : animators_)
        if (h.get() == &animator) return;
    animators_.emplace_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
    // Emptied rather than erased: an event may disable an animator while the
    // frame walks the list.
    for (auto& h : animators_)
        if (h.get() == &animator) h = nullptr;
}

std::size_t AnimatorSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const auto& h) { return h.get() != nullptr; }));
}

void AnimatorSystem::frame() {
    const float dt = Engine::current().clock().deltaTime();
    if (dt > 0) {
        // Animators enabled by an event start with the next frame.
        const std::size_t count = animators_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Animator* a = animators_[i].get();
            if (a && a->isLive()) a->advance(dt);
        }
    }
    std::erase_if(animators_, [](const auto& h) { return h.get() == nullptr; });
}

void AnimatorSystem::restart() { animators_.clear(); }

std::unique_ptr<AnimatorSystem> DefaultService<AnimatorSystem>::create(Engine& engine) {
    return std::make_unique<AnimatorSystem>(engine.config().assetsDir / "animators");
}

}  // namespace zuvy
