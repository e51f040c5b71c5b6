/*
 * Gives the flat world a circle, its radius taken before the object's scale.
 */
#pragma once

#include "platform/physics2d/Collider2D.h"

namespace zuvy {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Collider2DShape worldShape() const override;
    std::string sizeError() const override;
};

}  // namespace zuvy
