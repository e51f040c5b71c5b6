#pragma once

#include "car2d/CarRace.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// The finish line: a 2D trigger that ends the race once any part of the
// race's car (its chassis or a wheel) crosses into it.
class CarFinish : public Component {
public:
    Handle<CarRace> race;

    void onTriggerEntered2D(Collider2D& other) override;
};

}  // namespace zuvy
