#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"

namespace zuvy {

// A record of the kind level data uses: objects and texts together.
struct TestStage {
    std::string description;
    Handle<SceneObject> root;
    Handle<Transform> start;
};

struct TestSettings : DataAsset {
    int startingCoins = 0;
};

// A component with one field of every kind scenes can set.
class Wired : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string title;
    Vec3 offset{0};
    Color tint;
    Handle<SceneObject> panel;
    Handle<Wired> peer;
    Handle<TestSettings> settings;
    std::vector<Handle<SceneObject>> items;
    std::vector<TestStage> stages;
    Texture skin;

    static inline int survivorStatic = 8;
};

// Counts the callbacks it gets, over every instance.
class Counted : public Component {
public:
    static inline int created = 0;
    static inline int enabled = 0;
    static inline int disabled = 0;
    static inline int destroyed = 0;
    static inline int inertBuilds = 0;
    void onCreate() override { ++created; }
    void onInertBuild() override { ++inertBuilds; }
    void onEnable() override { ++enabled; }
    void onDisable() override { ++disabled; }
    void onDestroy() override { ++destroyed; }
};

}  // namespace zuvy
