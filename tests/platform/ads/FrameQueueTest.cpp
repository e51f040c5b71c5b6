/*
 * Checks the queue that carries actions from other threads to the frame loop. Any thread may post;
 * the actions run inside drain, on the thread that calls it, and drain returns how many it ran.
 * The tests fix the order of actions, what happens to those posted during a drain, how exceptions
 * are reported, and clearing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/ads/FrameQueue.h"

namespace zuvy::test {
namespace {

TEST(FrameQueueTest, ActionsFromManyThreadsRunOnDrainInEachThreadsOrder) {
    FrameQueue queue;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);  // touched by drained actions only
    // The posters spin on this flag until all are created, so that they post at the same time and
    // compete for the queue.
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                queue.post([&seen, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
        });
    }
    go = true;
    // The loop ends only once all 4 x 500 = 2000 actions have run, so a lost action would leave it
    // spinning.
    std::size_t ran = 0;
    // Drain while the posters are still at it: the lock is what keeps this sound.
    while (ran < static_cast<std::size_t>(kThreads * kEach)) ran += queue.drain();
    for (auto& p : posters) p.join();

    EXPECT_EQ(queue.pending(), 0u);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)], i);
    }
}

TEST(FrameQueueTest, WhatADrainedActionPostsWaitsForTheNextDrain) {
    FrameQueue queue;
    std::vector<std::string> order;
    queue.post([&] {
        order.push_back("first");
        queue.post([&] { order.push_back("posted while draining"); });
    });
    queue.post([&] { order.push_back("second"); });

    // Two and not three: the action posted by the first one stays queued, so a drain stays finite
    // even if actions keep posting.
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order.back(), "posted while draining");
}

TEST(FrameQueueTest, AThrowingActionIsReportedAndTheRestStillRun) {
    FrameQueue queue;
    std::vector<std::string> errors;
    int ran = 0;
    queue.post([&] { ++ran; });
    queue.post([] { throw std::runtime_error("controller is gone"); });
    queue.post([&] { ++ran; });

    // The handler receives the exception's message, and the third action still runs, which brings
    // the count to 2.
    queue.drain([&](const std::string& e) { errors.push_back(e); });
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(errors, (std::vector<std::string>{"controller is gone"}));
}

TEST(FrameQueueTest, ClearDropsWhatWaits) {
    FrameQueue queue;
    int ran = 0;
    queue.post([&] { ++ran; });
    queue.clear();
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace zuvy::test
