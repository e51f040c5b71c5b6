#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/Advert.h"
#include "platform/ads/FrameQueue.h"
#include "platform/ads/FullScreenAdvert.h"
#include "platform/ads/RewardedAdvert.h"

namespace zuvy::test {

// Stands in for the ad controller: every advert event notes the thread it
// arrived on and hands its name to the frame loop, where it lands in `events`.
// `events` is touched on the frame thread only.
class GameSide {
public:
    explicit GameSide(std::shared_ptr<FrameQueue> queue) : queue_(std::move(queue)) {}

    std::vector<std::string> events;

    // A handler for an event of any arguments.
    auto note(std::string name) {
        return [this, name](auto&&...) { handOver(name); };
    }
    auto noteError(std::string name) {
        return [this, name](const AdvertError& e) { handOver(name + ":" + std::to_string(e.code)); };
    }

    void watch(Advert& advert) {
        advert.loaded.subscribe(note("loaded"));
        advert.loadFailed.subscribe(noteError("loadFailed"));
        advert.opened.subscribe(note("opened"));
        advert.closed.subscribe(note("closed"));
        advert.impression.subscribe(note("impression"));
        advert.clicked.subscribe(note("clicked"));
        advert.revenuePaid.subscribe(note("paid"));
        if (auto* full = dynamic_cast<FullScreenAdvert*>(&advert)) full->showFailed.subscribe(noteError("showFailed"));
        if (auto* rewarded = dynamic_cast<RewardedAdvert*>(&advert)) rewarded->rewardEarned.subscribe(note("earned"));
    }

    // True when every callback so far arrived on a thread other than the test's.
    bool allArrivedOffFrameThread() const {
        const std::lock_guard guard(mutex_);
        for (const auto& id : threads_)
            if (id == frameThread_) return false;
        return true;
    }
    std::size_t arrivals() const {
        const std::lock_guard guard(mutex_);
        return threads_.size();
    }

    // Events since the last call.
    std::vector<std::string> take() { return std::exchange(events, {}); }

private:
    void handOver(const std::string& name) {
        {
            const std::lock_guard guard(mutex_);
            threads_.push_back(std::this_thread::get_id());
        }
        queue_->post([this, name] { events.push_back(name); });
    }

    std::shared_ptr<FrameQueue> queue_;
    std::thread::id frameThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

}  // namespace zuvy::test
