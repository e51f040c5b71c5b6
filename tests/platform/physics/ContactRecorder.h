#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace zuvy::test {

// Notes every contact callback its object receives, by the other object's name.
class ContactRecorder : public Component {
public:
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
    std::vector<Collision> contacts;

    void onTriggerEntered(Collider& other) override { triggers.push_back(other.gameObject().name()); }
    void onCollisionEntered(Collision& contact) override {
        collisions.push_back(contact.gameObject->name());
        contacts.push_back(contact);
    }
};

}  // namespace zuvy::test
