/*
 * Builds the engine's parts around one log and one clock and drives them frame by frame. The
 * constructor makes this engine the current one, then sets up the store and the scene manager; the
 * destructor takes things down in an order that leaves each part what it depends on. frame()
 * alternates between the components' callbacks, run by the lifecycle, and the matching callbacks
 * of the systems, which are installed services also listed by raw pointer in systems_.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/engine/StartHooks.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/store/Store.h"

namespace zuvy {

namespace {
Engine* currentEngine = nullptr;
}

// The engine's side of its objects' context: its lifecycle, its scheduler
// and its scene manager's destruction at the end of the frame.
class Engine::Objects final : public ObjectContext {
public:
    explicit Objects(Engine& engine) : engine_(engine) {}

    Engine& engine() override { return engine_; }
    Lifecycle& lifecycle() override { return engine_.lifecycle(); }
    void callLater(ObjectId component, std::string operation, float delay) override {
        engine_.scheduler().callLater(component, std::move(operation), delay);
    }
    void cancelCalls(ObjectId component, std::string_view operation) override {
        engine_.scheduler().cancelCalls(component, operation);
    }
    bool hasPendingCall(ObjectId component, std::string_view operation) const override {
        return engine_.scheduler().hasPendingCall(component, operation);
    }
    void startSequence(ObjectId component, Sequence sequence) override {
        engine_.scheduler().startSequence(component, std::move(sequence));
    }
    void stopSequences(ObjectId owner) override { engine_.scheduler().stopSequences(owner); }
    void destroy(Object& object) override { engine_.scenes().destroyObject(&object); }

private:
    Engine& engine_;
};

std::filesystem::path EngineConfig::defaultAssetsDir() {
    // An empty variable counts as unset, and a set one is taken without checking that the
    // directory exists.
    if (const char* env = std::getenv("ZUVY_ASSETS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An executable at /opt/game/bin/app tries /opt/game/bin/assets, then
        // /opt/game/share/zuvy-girl/assets; a candidate without a scenes directory is passed over.
        for (const auto& candidate :
             {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/zuvy-girl/assets"})
            if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    }
    return ZUVY_ASSETS_DIR;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      lifecycle_(log_, [](const Component& c) { return c.className(); }),
      scheduler_(clock_, lifecycle_, log_),
      assets_(config_.assetsDir / "data") {
    if (!config_.logFile.empty()) {
        // Thrown before currentEngine is touched, so a constructor that fails here leaves the
        // former engine current.
        if (!log_.echoToFile(config_.logFile)) throw std::runtime_error("cannot open log file " + config_.logFile);
    } else {
        log_.echoTo(config_.logEcho);
    }
    log_.showDetail(config_.logDetail);
    // Engines nest like a stack: the destructor makes this one current again, so they must be
    // destroyed in reverse order of creation.
    previous_ = currentEngine;
    currentEngine = this;
    previousLog_ = installLogSink(&log_);
    if (config_.profilePath) {
        store_ = Store::open(*config_.profilePath, [this](const std::string& line) { log_.write(line); });
    } else {
        store_ = Store::inMemory();
    }
    objects_ = std::make_unique<Objects>(*this);
    scenes_ = std::make_unique<SceneManager>(SceneManager::Parts{config_.assetsDir, *objects_, lifecycle_, scheduler_,
                                                                 log_, assets_, *store_,
                                                                 [this](Scene& scene) {
                                                                     // Reads systems_ when a scene loads, so systems
                                                                     // installed after the constructor hear of it too.
                                                                     for (EngineSystem* s : systems_)
                                                                         s->sceneLoaded(scene);
                                                                 },
                                                                 [this](Scene& scene) {
                                                                     for (EngineSystem* s : systems_)
                                                                         s->sceneUnloading(scene);
                                                                 }});
}

ObjectContext& Engine::objects() { return *objects_; }

Engine::~Engine() {
    // Scenes go first, while every service their components use is still here.
    scenes_->unloadAll();
    scenes_.reset();
    assets_.clear();
    // The raw pointers go before the services they point into. The services then go newest first,
    // so one can still use those installed before it while it is destroyed.
    systems_.clear();
    for (auto it = installOrder_.rbegin(); it != installOrder_.rend(); ++it) services_.erase(*it);
    store_.reset();
    installLogSink(previousLog_);
    currentEngine = previous_;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::installErased(std::type_index type, std::unique_ptr<Service> service, EngineSystem* system) {
    if (auto it = services_.find(type); it != services_.end()) {
        // The old system's pointer must leave systems_ while its service is still alive; after the
        // erase below it would dangle.
        if (auto* old = dynamic_cast<EngineSystem*>(it->second.get()))
            systems_.erase(std::remove(systems_.begin(), systems_.end(), old), systems_.end());
        services_.erase(it);
        installOrder_.erase(std::remove(installOrder_.begin(), installOrder_.end(), type), installOrder_.end());
    }
    services_[type] = std::move(service);
    installOrder_.push_back(type);
    if (system) {
        systems_.push_back(system);
        // Stable, so systems of equal order keep their order of installation: with orders 0 and 10
        // present, a new 0 lands between them.
        std::stable_sort(systems_.begin(), systems_.end(),
                         [](EngineSystem* a, EngineSystem* b) { return a->systemOrder() < b->systemOrder(); });
    }
}

void Engine::frame(float unscaledDelta) {
    if (std::exchange(startPending_, false)) StartHooks::runAll(*this);
    const int steps = clock_.beginFrame(unscaledDelta);
    // Loops by index because a callback may install a service on first use, and the push_back into
    // systems_ would invalidate iterators.
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->beginFrame();
    lifecycle_.runFirstFrames();
    for (int i = 0; i < steps; ++i) {
        clock_.setInFixedStep(true);
        lifecycle_.runFixedStep();
        for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->fixedStep();
        clock_.setInFixedStep(false);
        // Repeated after each fixed step, so components that appeared during it get their first
        // frame before the next step or runFrame().
        lifecycle_.runFirstFrames();
    }
    lifecycle_.runFrame();
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->frame();
    scheduler_.runDue();
    lifecycle_.runAfterFrame();
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->afterFrame();
    scenes_->processEndOfFrame();
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->endFrame();
    store_->report();
}

void Engine::setFocus(bool focused) {
    lifecycle_.broadcastFocus(focused);
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->focusChanged(focused);
    // The player may not come back: what the game saved so far goes to the disk now.
    if (!focused) store_->flush();
}

void Engine::restart() {
    scenes_->unloadAll();
    assets_.clear();
    TypeRegistry::resetStatics();
    // Assigned in place, since the default WallClock keeps a pointer to this clock_ and outlives
    // the restart.
    clock_ = Clock();
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->restart();
    startPending_ = true;
}

}  // namespace zuvy
