/*
 * Registers the test components and records under the names that scene files use for their types
 * and fields, and the resets that put their statics back to starting values.
 */
#include "SceneTestTypes.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ZUVY_REGISTER(TestStage) {
    cls.field("description", &TestStage::description).field("root", &TestStage::root).field("start", &TestStage::start);
}

ZUVY_REGISTER(TestSettings) { cls.field("startingCoins", &TestSettings::startingCoins); }

// A field left out here is unknown to scene files. The reset value must match the initializer in
// the class.
ZUVY_REGISTER(Wired) {
    cls.field("flag", &Wired::flag)
        .field("count", &Wired::count)
        .field("speed", &Wired::speed)
        .field("title", &Wired::title)
        .field("offset", &Wired::offset)
        .field("tint", &Wired::tint)
        .field("panel", &Wired::panel)
        .field("peer", &Wired::peer)
        .field("settings", &Wired::settings)
        .field("items", &Wired::items)
        .field("stages", &Wired::stages)
        .field("skin", &Wired::skin)
        .staticField("survivorStatic", &Wired::survivorStatic)
        .resetStatics([] { Wired::survivorStatic = 8; });
}

// Has no fields, just counters shared by all instances.
ZUVY_REGISTER(Counted) {
    cls.resetStatics([] {
        Counted::created = Counted::enabled = Counted::disabled = Counted::destroyed = Counted::inertBuilds = 0;
    });
}

}  // namespace zuvy
