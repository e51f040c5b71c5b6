#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Scheduler.h"
#include "support/EngineFixture.h"

namespace zuvy {

// Counts its callbacks, so a test sees which engine delivered them.
class ContextProbe : public Component {
public:
    int disabled = 0;
    int pinged = 0;
    void onDisable() override { ++disabled; }
    void Ping() { ++pinged; }
};

ZUVY_REGISTER(ContextProbe) { cls.op("Ping", &ContextProbe::Ping); }

namespace test {
namespace {

// Objects reach the engine their scene came from, not whichever engine was
// made last: a second engine (a picture of another scene, a test's own) must
// not take over the first one's calls, callbacks or destruction.
class ObjectContextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = &scene().createObject("Probe");
        probe = &object->addComponent<ContextProbe>();
    }
    SceneObject* object = nullptr;
    ContextProbe* probe = nullptr;
};

TEST_F(ObjectContextTest, ObjectsAndComponentsKeepTheirOwnEngineWhileAnotherIsCurrent) {
    Engine other;
    ASSERT_EQ(&Engine::current(), &other);
    EXPECT_EQ(&probe->engine(), &engine());
    EXPECT_EQ(&object->engine(), &engine());
    EXPECT_EQ(&scene().engine(), &engine());

    // A delayed call and the destruction of a component land in the first
    // engine's scheduler and scene manager.
    probe->callLater("Ping", 0.0f);
    EXPECT_TRUE(probe->hasPendingCall("Ping"));
    EXPECT_EQ(engine().scheduler().pendingCount(), 1u);
    EXPECT_EQ(other.scheduler().pendingCount(), 0u);
    probe->setEnabled(false);
    EXPECT_EQ(probe->disabled, 1);
    probe->setEnabled(true);
    engine().frame(0.1f);
    EXPECT_EQ(probe->pinged, 1);

    auto& doomed = object->addComponent<ContextProbe>();
    object->removeComponent(doomed);
    other.frame(0.1f);
    EXPECT_EQ(object->getComponents<ContextProbe>().size(), 2u) << "the other engine destroyed it";
    engine().frame(0.1f);
    EXPECT_EQ(object->getComponents<ContextProbe>().size(), 1u);
}

TEST_F(ObjectContextTest, TheLogIsTheCurrentEnginesAndComesBackWhenItGoes) {
    {
        Engine other;
        logLine("into the other");
        EXPECT_TRUE(other.log().contains("into the other"));
        EXPECT_FALSE(engine().log().contains("into the other"));
    }
    logLine("back home");
    EXPECT_TRUE(engine().log().contains("back home"));
}

}  // namespace
}  // namespace test
}  // namespace zuvy
