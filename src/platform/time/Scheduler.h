#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/Sequence.h"

namespace zuvy {

class Clock;
class Lifecycle;
class Log;

// Everything that waits on game time: delayed calls by operation name,
// sequences and delayed destruction. Due items run in due order (ties in the
// order they were scheduled), once per frame after the per-frame callbacks.
class Scheduler {
public:
    Scheduler(Clock& clock, Lifecycle& lifecycle, Log& log) : clock_(clock), lifecycle_(lifecycle), log_(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void callLater(ObjectId component, std::string operation, float delay);
    void cancelCalls(ObjectId component, std::string_view operation);
    bool hasPendingCall(ObjectId component, std::string_view operation) const;
    void startSequence(ObjectId component, Sequence sequence);
    void stopSequences(ObjectId owner);
    void destroyLater(ObjectId object, float delay);

    // Runs what is due at the clock's current game time.
    void runDue();
    // Drops items whose owner is gone (sequence frames are freed here).
    void forgetOwner(ObjectId owner);
    std::size_t pendingCount() const { return items_.size(); }

private:
    enum class Kind { Call, Sequence, Destroy };
    struct Item {
        Kind kind;
        ObjectId owner;
        double due;
        std::uint64_t order;
        std::int64_t scheduledFrame;
        std::string operation;
        Sequence::Handle sequence;
        bool cancelled = false;
    };
    void add(Item item);
    void resume(Item& item);
    void release(Item& item);

    Clock& clock_;
    Lifecycle& lifecycle_;
    Log& log_;
    std::vector<Item> items_;
    std::vector<Item> running_;  // the batch being run by runDue
    Sequence::Handle resuming_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace zuvy
