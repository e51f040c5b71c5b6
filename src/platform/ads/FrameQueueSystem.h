#pragma once

#include <memory>

#include "platform/ads/FrameQueue.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// Drains the frame queue once per frame, after the components' per-frame
// callbacks. Code on other threads keeps queue() (a shared pointer, so a
// callback that outlives the engine posts into a queue nobody drains instead
// of into freed memory) and never calls into the engine itself.
class FrameQueueSystem : public Service, public EngineSystem {
public:
    explicit FrameQueueSystem(Engine& engine);

    std::shared_ptr<FrameQueue> queue() const { return queue_; }
    void post(FrameQueue::Action action) { queue_->post(std::move(action)); }

    // After the ad network has moved its clock on (SimulatedAdNetwork).
    int systemOrder() const override { return -10; }
    void frame() override;
    void restart() override { queue_->clear(); }

private:
    Engine& engine_;
    std::shared_ptr<FrameQueue> queue_ = std::make_shared<FrameQueue>();
};

template <>
struct DefaultService<FrameQueueSystem> {
    static std::unique_ptr<FrameQueueSystem> create(Engine& engine);
};

}  // namespace zuvy
