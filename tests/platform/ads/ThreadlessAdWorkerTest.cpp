// The simulated network's worker in a build without threads: advanceTo()
// runs the due jobs itself, in the order the thread would.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdWorker.h"

namespace zuvy {
namespace {

TEST(ThreadlessAdWorker, RunsDueJobsInOrderOnTheCallerAndWhatARunPostsAtTheNext) {
    AdWorker worker(/*ownThread=*/false);
    std::vector<std::string> ran;
    const auto caller = std::this_thread::get_id();
    worker.post(1.0, [&] { ran.push_back("late"); });
    worker.post(0.5, [&] {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_TRUE(worker.onWorkerThread());
        ran.push_back("early");
        // Posted while running: due already, yet it waits for the next advance.
        worker.post(0.0, [&] { ran.push_back("posted"); });
    });
    worker.post(0.5, [&] {
        ran.push_back("second");
        throw std::runtime_error("network down");
    });

    worker.advanceTo(0.4);
    EXPECT_TRUE(ran.empty());
    worker.advanceTo(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "second", "late"}));
    EXPECT_FALSE(worker.onWorkerThread());
    EXPECT_EQ(worker.takeErrors(), std::vector<std::string>{"network down"});

    worker.flush();
    EXPECT_EQ(ran.back(), "posted");
    EXPECT_EQ(worker.now(), 1.0);

    worker.post(2.0, [&] { ran.push_back("dropped"); });
    worker.stop();
    worker.advanceTo(3.0);
    EXPECT_EQ(ran.back(), "posted");
}

}  // namespace
}  // namespace zuvy
