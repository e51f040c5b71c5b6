/*
 * Connects the frame loop to the queue: each frame drains it, and whatever an action throws ends
 * up as a line in the engine's log.
 */
#include "platform/ads/FrameQueueSystem.h"

#include "platform/engine/Engine.h"

namespace zuvy {

FrameQueueSystem::FrameQueueSystem(Engine& engine) : engine_(engine) {}

void FrameQueueSystem::frame() {
    queue_->drain([this](const std::string& message) { engine_.log().write("queued callback failed: " + message); });
}

std::unique_ptr<FrameQueueSystem> DefaultService<FrameQueueSystem>::create(Engine& engine) {
    return std::make_unique<FrameQueueSystem>(engine);
}

}  // namespace zuvy
