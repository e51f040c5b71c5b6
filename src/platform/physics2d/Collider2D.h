#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/physics2d/Collider2DShape.h"

namespace zuvy {

class Rigidbody2D;

// A shape of the flat world (the x-y plane of the scene). Colliders of one
// object move together as one body: fixed without a Rigidbody2D, moving with
// one. Triggers report entries through the 2D trigger callback.
class Collider2D : public Component {
public:
    Vec2 offset{0, 0};
    bool isTrigger = false;
    // Grip against what it touches (the two sides' values are combined by
    // their geometric mean), and how much of a hit's speed it bounces back.
    float friction = 0.4f;
    float bounciness = 0.0f;

    virtual Collider2DShape worldShape() const = 0;
    // Why the configured size makes no shape, or empty when it is fine.
    virtual std::string sizeError() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    Vec2 planarScale() const;
};

}  // namespace zuvy
