#pragma once

#include "platform/physics/Collider.h"

namespace zuvy {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // full edge lengths before the object's scale

    ColliderShape worldShape() const override;
    std::string sizeError() const override;
};

}  // namespace zuvy
