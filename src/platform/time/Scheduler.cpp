/*
 * Keeps delayed calls, coroutine sequences and delayed destruction in one list and runs those that
 * have come due. New work enters items_ through add; runDue moves the due items into running_,
 * sorts them and works through them, so work scheduled meanwhile lands in items_ and waits for a
 * later frame. A sequence that waits again goes back through add. Owners are held by id and looked
 * up when an item runs. Items hold bare coroutine handles, so a handle must be released, or passed
 * on and cleared, before its item is dropped.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectContext.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/time/Clock.h"

namespace zuvy {

namespace {
// Frame times add up in floating point; a due time a hair above the clock
// (3.2 s after 192 frames of 1/60 s) still counts as reached.
constexpr double kDueTolerance = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    for (Item& item : items_) release(item);
}

void Scheduler::add(Item item) {
    item.order = nextOrder_++;
    item.scheduledFrame = clock_.frameCount();
    items_.push_back(std::move(item));
}

// Clearing the handle after destroy makes a second release of the same item do nothing, which the
// final sweep in runDue relies on.
void Scheduler::release(Item& item) {
    if (item.sequence) {
        item.sequence.destroy();
        item.sequence = {};
    }
}

void Scheduler::callLater(ObjectId component, std::string operation, float delay) {
    add({Kind::Call, component, clock_.time() + std::max(0.0f, delay), 0, 0, std::move(operation), {}});
}

// An empty operation matches every call of the component. Items in running_ are only flagged,
// because runDue steps through that vector by index and erasing would shift the rest.
void Scheduler::cancelCalls(ObjectId component, std::string_view operation) {
    auto matches = [&](const Item& i) {
        return i.kind == Kind::Call && i.owner == component && (operation.empty() || i.operation == operation);
    };
    std::erase_if(items_, matches);
    for (Item& i : running_)
        if (matches(i)) i.cancelled = true;
}

bool Scheduler::hasPendingCall(ObjectId component, std::string_view operation) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) {
        return i.kind == Kind::Call && i.owner == component && (operation.empty() || i.operation == operation);
    });
}

void Scheduler::startSequence(ObjectId component, Sequence sequence) {
    // Taking the handle out leaves the parameter empty, so its destructor does not free the
    // coroutine that is about to run.
    Sequence::Handle h = sequence.release();
    if (!h) return;
    // A sequence runs at once up to its first wait, as a direct call would.
    Item item{Kind::Sequence, component, clock_.time(), 0, 0, {}, h};
    resume(item);
    // resume clears the handle of a sequence that finished, threw or lost its owner, so one still
    // set is suspended at a wait. Started at 5 s and waiting on seconds(2), it is due at 7 s.
    if (item.sequence) {
        item.due = clock_.time() + std::max(0.0f, item.sequence.promise().pendingDelay);
        add(std::move(item));
    }
}

void Scheduler::stopSequences(ObjectId owner) {
    for (Item& i : items_)
        if (i.kind == Kind::Sequence && i.owner == owner) {
            release(i);
            i.cancelled = true;
        }
    std::erase_if(items_, [](const Item& i) { return i.cancelled; });
    for (Item& i : running_)
        if (i.kind == Kind::Sequence && i.owner == owner) {
            // The one resuming right now is freed once it returns.
            if (i.sequence != resuming_) release(i);
            i.cancelled = true;
        }
}

void Scheduler::destroyLater(ObjectId object, float delay) {
    add({Kind::Destroy, object, clock_.time() + std::max(0.0f, delay), 0, 0, {}, {}});
}

// Destroy items stay queued; they look their object up by id when due.
void Scheduler::forgetOwner(ObjectId owner) {
    for (Item& i : items_)
        if (i.owner == owner && i.kind != Kind::Destroy) {
            release(i);
            i.cancelled = true;
        }
    std::erase_if(items_, [](const Item& i) { return i.cancelled; });
    for (Item& i : running_)
        if (i.owner == owner && i.kind != Kind::Destroy) {
            if (i.sequence != resuming_) release(i);
            i.cancelled = true;
        }
}

void Scheduler::resume(Item& item) {
    auto* owner = static_cast<Component*>(ObjectTable::resolve(item.owner));
    if (!owner) {
        release(item);
        return;
    }
    resuming_ = item.sequence;
    item.sequence.promise().pendingDelay = 0;
    item.sequence.resume();
    resuming_ = {};
    // The coroutine suspends at its end instead of freeing itself, so its error and done() can
    // still be read here, and it must be destroyed by hand.
    if (auto error = item.sequence.promise().error) {
        lifecycle_.report(*owner, "sequence", error);
        release(item);
    } else if (item.sequence.done() || item.cancelled) {
        release(item);
    }
}

void Scheduler::runDue() {
    const double now = clock_.time() + kDueTolerance;
    const std::int64_t frame = clock_.frameCount();
    // The frame test holds back work with no delay: a call added in frame 10 fails 10 < 10 and
    // runs in frame 11 at the earliest.
    auto isDue = [&](const Item& i) { return i.due <= now && i.scheduledFrame < frame; };
    auto split = std::stable_partition(items_.begin(), items_.end(), [&](const Item& i) { return !isDue(i); });
    if (split == items_.end()) return;
    running_.assign(std::make_move_iterator(split), std::make_move_iterator(items_.end()));
    items_.erase(split, items_.end());
    // Since order is unique, equal due times still sort one way only.
    std::sort(running_.begin(), running_.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });

    for (std::size_t k = 0; k < running_.size(); ++k) {
        if (running_[k].cancelled) continue;
        switch (running_[k].kind) {
            case Kind::Call: {
                auto* owner = static_cast<Component*>(ObjectTable::resolve(running_[k].owner));
                if (!owner) break;
                const std::string operation = running_[k].operation;
                const OperationInfo* op = owner->classInfo().findOperation(operation);
                if (!op || !op->params.empty()) {
                    log_.write(owner->className() + " has no operation '" + operation +
                               "' without arguments to call later");
                    break;
                }
                lifecycle_.guarded(*owner, operation.c_str(), [&] { op->invoke(owner, {}); });
                break;
            }
            case Kind::Sequence: {
                resume(running_[k]);
                Item& item = running_[k];
                if (item.sequence) {
                    item.due = clock_.time() + std::max(0.0f, item.sequence.promise().pendingDelay);
                    item.cancelled = false;
                    add(std::move(item));
                    // Moving the item copies the bare handle and leaves it set here; without this
                    // line the final sweep would destroy a coroutine that items_ now owns.
                    running_[k].sequence = {};
                }
                break;
            }
            case Kind::Destroy: {
                // Whoever is due goes the way its own scene destroys things.
                Object* obj = ObjectTable::resolve(running_[k].owner);
                // For an object already gone both casts give null and nothing happens.
                if (auto* so = dynamic_cast<SceneObject*>(obj)) {
                    so->context().destroy(*so);
                } else if (auto* c = dynamic_cast<Component*>(obj)) {
                    c->context().destroy(*c);
                }
                break;
            }
        }
    }
    for (Item& i : running_) release(i);
    running_.clear();
}

}  // namespace zuvy
