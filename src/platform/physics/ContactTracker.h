#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace zuvy {

// Which pairs of colliders touch, step after step. A pair that touches now
// but did not in the step before is new; one that stops touching is
// forgotten, so touching again later is new again.
class ContactTracker {
public:
    struct Touch {
        std::uint64_t a = 0, b = 0;  // serials, a < b
        Vec3 point{0, 0, 0};
        Vec3 normal{0, 0, 0};  // from b towards a
    };

    // `normal` points from the collider of `second` towards `first`.
    void touch(std::uint64_t first, std::uint64_t second, const Vec3& point, const Vec3& normal);
    // Ends the step: the pairs touching now that were not before, in serial order.
    std::vector<Touch> finishStep();
    // Forgets pairs with this collider (it left the world).
    void forget(std::uint64_t serial);
    void clear();

    std::size_t touchingCount() const { return previous_.size(); }

private:
    std::vector<Touch> current_;
    std::vector<Touch> previous_;
};

}  // namespace zuvy
