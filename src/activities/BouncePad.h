#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterMotor.h"

namespace zuvy {

// A springy top surface: a character motor that stands on it is sent up
// again at `upSpeed`, so it keeps bouncing for as long as it comes down on
// the pad. The pad is the box collider on the same object.
class BouncePad : public Component {
public:
    float upSpeed = 7;  // metres per second
    // Bounces only while this object is shown (the in-play controls), so the
    // character settles once the level is over; unset: always.
    Handle<SceneObject> controls;

    void onCollisionEntered(Collision& contact) override;
    void onFixedStep() override;

private:
    bool standsOnTop(const CharacterMotor& motor) const;

    // The character that last touched the pad. A contact only reports the
    // first touch, and a character that steps on over the rim touches the
    // edge before it stands on the top, so the pad keeps watching it.
    Handle<CharacterMotor> rider_;
};

}  // namespace zuvy
