/*
 * Gives the flat world a box, sized by full width and height before scaling.
 */
#pragma once

#include "platform/physics2d/Collider2D.h"

namespace zuvy {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    Collider2DShape worldShape() const override;
    std::string sizeError() const override;
};

}  // namespace zuvy
