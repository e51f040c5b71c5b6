/*
 * Finds the pairs that started touching in this step. touch collects pairs in any order, and
 * finishStep sorts them, compares them with the last step's and keeps them for the next
 * comparison.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace zuvy {

namespace {
bool pairLess(const ContactTracker::Touch& x, const ContactTracker::Touch& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
}
bool samePair(const ContactTracker::Touch& x, const ContactTracker::Touch& y) { return x.a == y.a && x.b == y.b; }
}  // namespace

void ContactTracker::touch(std::uint64_t first, std::uint64_t second, const Vec3& point, const Vec3& normal) {
    if (first == second) return;
    if (first < second) {
        current_.push_back({first, second, point, normal});
    } else {
        // Swapping the pair turns the normal too: touch(7, 3) is stored as a = 3, b = 7 with the
        // normal negated.
        current_.push_back({second, first, point, -normal});
    }
}

std::vector<ContactTracker::Touch> ContactTracker::finishStep() {
    // Stable: when a pair is reported twice (a sweep and a manifold), the first report speaks.
    std::stable_sort(current_.begin(), current_.end(), pairLess);
    current_.erase(std::unique(current_.begin(), current_.end(), samePair), current_.end());
    std::vector<Touch> fresh;
    // Both lists must be sorted by pairLess; previous_ is, being an earlier current_.
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(), std::back_inserter(fresh),
                        pairLess);
    previous_.swap(current_);
    current_.clear();
    return fresh;
}

void ContactTracker::forget(std::uint64_t serial) {
    std::erase_if(previous_, [serial](const Touch& t) { return t.a == serial || t.b == serial; });
}

void ContactTracker::clear() {
    current_.clear();
    previous_.clear();
}

}  // namespace zuvy
