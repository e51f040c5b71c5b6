#pragma once

#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace zuvy {

// An open line of edges through its points (in the object's own axes): a
// ground of any shape, hills and bumps included. It holds things on its left
// as the points run (above, for a ground drawn from left to right); from the
// other side they pass through, as through a one-way platform.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

    Collider2DShape worldShape() const override;
    std::string sizeError() const override;
};

}  // namespace zuvy
