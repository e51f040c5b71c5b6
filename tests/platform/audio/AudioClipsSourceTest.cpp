/*
 * Checks the default cue names of AudioClipsSource through reflection, then follows its static
 * Instance handle through creation, destruction and a reset of the statics, each step building on
 * the one before.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClipsSource.h"
#include "platform/reflect/FieldAccess.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

using AudioClipsSourceTest = EngineTest;

TEST_F(AudioClipsSourceTest, EveryCueIsNamedLikeItsFieldUnlessConfigured) {
    auto& clips = scene().createObject("Sounds").addComponent<AudioClipsSource>();
    const ClassInfo* cls = TypeRegistry::find("AudioClipsSource");
    ASSERT_NE(cls, nullptr);
    int cues = 0;
    for (const FieldInfo* f : cls->allFields()) {
        // Static fields such as Instance belong to no object, and only text fields count as cues.
        if (f->isStatic || f->type->kind != TypeKind::String) continue;
        ++cues;
        EXPECT_TRUE(readValue(*f->type, f->address(static_cast<Object*>(&clips))).matches(Value(f->name))) << f->name;
    }
    // The count keeps the loop from passing on no fields at all, and changes when a cue is added.
    EXPECT_EQ(cues, 15);
}

TEST_F(AudioClipsSourceTest, FirstCatalogueCreatedWhileNoneIsLiveBecomesTheInstance) {
    SceneObject& first = scene().createObject("First");
    auto& a = first.addComponent<AudioClipsSource>();
    auto& b = scene().createObject("Second").addComponent<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.get(), &a);

    engine().scenes().destroyObject(&first);
    frames(1);
    EXPECT_EQ(AudioClipsSource::Instance.get(), nullptr) << "a destroyed catalogue reads as none";

    auto& c = scene().createObject("Third").addComponent<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.get(), &c);
    // The second catalogue is still alive, yet it was not promoted: only a creation fills the
    // empty place.
    EXPECT_NE(AudioClipsSource::Instance.get(), &b);

    TypeRegistry::resetStatics();
    EXPECT_EQ(AudioClipsSource::Instance.get(), nullptr);
}

}  // namespace

}  // namespace zuvy::test
