#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace zuvy {

// Stand-ins for the game's classes, with every kind of member a script reaches.
struct ProbeEntry {
    std::string label;
    int value = 0;
    Handle<SceneObject> target;
};

struct ProbeSettings : DataAsset {
    int coins = 0;
};

// A controller with an `Instance` registered at creation while none is live.
class ProbeController : public Component {
public:
    int score = 0;
    float speed = 0;
    bool flag = false;
    std::string title;
    Color tint;
    std::vector<int> numbers;
    std::vector<ProbeEntry> entries;
    Handle<SceneObject> panel;
    Handle<ProbeSettings> settings;
    int framesSeen = 0;
    int triggers = 0;
    int collisions = 0;
    std::string lastOther;

    static inline Handle<ProbeController> Instance;
    static inline int Level = 8;

    void onCreate() override {
        if (!Instance.get()) Instance = this;
    }
    void onFrame() override { ++framesSeen; }
    void onTriggerEntered(Collider& other) override {
        ++triggers;
        lastOther = other.gameObject().name();
    }
    void onCollisionEntered(Collision& contact) override {
        ++collisions;
        lastOther = contact.gameObject->name();
    }

    int Add(int a, int b) { return a + b; }
    std::string Greet(std::string who) { return "hi " + who; }
    float Half(float v) { return v / 2; }
    void Bump() { ++score; }
    void Explode() { throw std::runtime_error("probe exploded"); }
    void LoseInstance() { Instance = nullptr; }
    static int Twice(int v) { return 2 * v; }
    // What the game does through the engine's services.
    void Play(std::string effect, std::string music);
    void Remind(std::string heading, int seconds);
    float ReadAxis(std::string axis);
    bool PointerHeld(int button);
};

// A plain component without an Instance: found by being the only one.
class ProbeMarker : public Component {
public:
    int id = 0;
    bool explodeOnTrigger = false;
    void onTriggerEntered(Collider&) override {
        if (explodeOnTrigger) throw std::runtime_error("marker exploded");
    }
};

// Only statics: the class itself is the target.
struct ProbeRules {
    static inline int Calls = 0;
    static int Count() { return ++Calls; }
};

}  // namespace zuvy
