#pragma once

#include <memory>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraRig.h"
#include "platform/core/Handle.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// The live cameras, rigs and directors, each list in the order its members
// went live. They enlist themselves as they are enabled and leave as they
// are disabled, so picking the view each frame never walks the scene.
class CameraRegistry : public Service {
public:
    void enlist(Camera& camera) { add(cameras_, &camera); }
    void enlist(CameraRig& rig) { add(rigs_, &rig); }
    void enlist(CameraDirector& director) { add(directors_, &director); }
    void delist(const Camera& camera) { remove(cameras_, &camera); }
    void delist(const CameraRig& rig) { remove(rigs_, &rig); }
    void delist(const CameraDirector& director) { remove(directors_, &director); }

    const std::vector<Handle<Camera>>& cameras() const { return cameras_; }
    const std::vector<Handle<CameraRig>>& rigs() const { return rigs_; }
    const std::vector<Handle<CameraDirector>>& directors() const { return directors_; }

    // The registry of the running engine, when one exists: components leaving
    // as the engine shuts down must not bring a new one up.
    static CameraRegistry* running();

private:
    template <class T>
    static void add(std::vector<Handle<T>>& list, T* member) {
        remove(list, member);
        list.push_back(member);
    }
    template <class T>
    static void remove(std::vector<Handle<T>>& list, const T* member) {
        std::erase_if(list, [member](const Handle<T>& h) { return !h.get() || h.get() == member; });
    }

    std::vector<Handle<Camera>> cameras_;
    std::vector<Handle<CameraRig>> rigs_;
    std::vector<Handle<CameraDirector>> directors_;
};

template <>
struct DefaultService<CameraRegistry> {
    static std::unique_ptr<CameraRegistry> create(Engine& engine);
};

}  // namespace zuvy
