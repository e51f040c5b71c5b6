#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace zuvy {

// The side-view camera of the car game: it keeps the car in view from the
// side, eased, a little ahead of it in the way it drives. It only moves;
// which way it looks is the scene's.
class CarCamera : public Component {
public:
    Handle<Transform> target;
    Vec3 offset{0, 1.5f, -14};
    float smoothTime = 0.25f;  // seconds to close most of a gap
    // Metres it looks ahead at 10 m/s (and proportionally slower).
    float lookAhead = 3;

    void onFirstFrame() override;
    void onAfterFrame() override;

private:
    Vec3 goal() const;
    Vec3 velocity_{0, 0, 0};
};

}  // namespace zuvy
