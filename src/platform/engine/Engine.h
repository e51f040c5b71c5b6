#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectContext.h"
#include "platform/engine/EngineSystem.h"
#include "platform/scene/DataAssets.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

namespace zuvy {

class Store;

struct EngineConfig {
    std::filesystem::path assetsDir = defaultAssetsDir();
    // The profile database; none keeps the profile in memory (tests, scenarios).
    std::optional<std::filesystem::path> profilePath;
    std::ostream* logEcho = nullptr;  // where log lines are echoed, if anywhere
    std::string logFile;              // echo to this file instead
    bool logDetail = false;           // echo the lines of detail too

    static std::filesystem::path defaultAssetsDir();
};

// The engine's context: clock, log, lifecycle, scheduler, scenes, data assets,
// the profile store and every installed service. Its scenes carry it, so
// components reach it as engine() and objects as SceneObject::engine().
// One is current at a time: Engine::current() is for code with no object at
// hand (free functions, the program's start, tests).
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    const EngineConfig& config() const { return config_; }
    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    DataAssets& assets() { return assets_; }
    Store& store() { return *store_; }
    // What this engine's scenes hand their objects and components.
    ObjectContext& objects();

    // Runs one frame of `unscaledDelta` seconds. The first frame after the
    // engine was made or restarted runs the game's start hooks first.
    void frame(float unscaledDelta);
    // The application gained or lost focus.
    void setFocus(bool focused);
    // Program start again with the same profile: scenes unloaded, statics and
    // data assets back to their starting values, the clock reset.
    void restart();

    // The installed service of type S, or its default backend, installed now.
    template <class S>
    S& service() {
        if (S* s = findService<S>()) return *s;
        return install<S>(DefaultService<S>::create(*this));
    }
    template <class S>
    S* findService() const {
        auto it = services_.find(typeid(S));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    // Installs (or replaces) the service for type S.
    template <class S>
    S& install(std::unique_ptr<S> service) {
        S& ref = *service;
        installErased(typeid(S), std::unique_ptr<Service>(std::move(service)), dynamic_cast<EngineSystem*>(&ref));
        return ref;
    }
    const std::vector<EngineSystem*>& systems() const { return systems_; }

private:
    class Objects;
    void installErased(std::type_index type, std::unique_ptr<Service> service, EngineSystem* system);

    EngineConfig config_;
    Log log_;
    Clock clock_;
    Lifecycle lifecycle_;
    Scheduler scheduler_;
    DataAssets assets_;
    std::unique_ptr<Store> store_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::type_index> installOrder_;
    std::vector<EngineSystem*> systems_;
    std::unique_ptr<Objects> objects_;
    std::unique_ptr<SceneManager> scenes_;
    Engine* previous_ = nullptr;
    Log* previousLog_ = nullptr;
    bool startPending_ = true;  // the start hooks run at the next frame
};

}  // namespace zuvy
