#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// A boy the marbles can hit (tagged "Boy" or "BoyCash"). The marble does the
// work; the boy says who cheers when he is hit and what money he pays.
class BoyController : public Component {
public:
    Handle<SceneObject> ChiyaChan;  // has an animator with "Happy"
    Handle<SceneObject> Money;      // hidden until paid; carries a MoneyScript
};

}  // namespace zuvy
