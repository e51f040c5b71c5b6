#pragma once

#include "platform/core/Component.h"

namespace zuvy {

class SceneObject;

// On a thrown marble: what its impact does to a balloon, a boy or a cash
// boy. Each target is retagged "Untagged" on its first hit, so it counts once.
class MarbleDetector : public Component {
public:
    void onCollisionEntered(Collision& contact) override;

private:
    void hitBoy(SceneObject& boy);
    void hitBalloon(SceneObject& balloon);
    void hitCashBoy(SceneObject& boy);
};

}  // namespace zuvy
