#pragma once

#include "platform/physics/Collider.h"

namespace zuvy {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // before the object's largest scale

    ColliderShape worldShape() const override;
    std::string sizeError() const override;
};

}  // namespace zuvy
