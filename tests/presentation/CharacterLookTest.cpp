// The light build for crowds against the look every character is dressed
// with, and the story scene's stands, which are what it is for.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "presentation/CharacterLook.h"
#include "presentation/ChiYaChanEmotion.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

// Counts the object itself and then its whole subtree, so an object without children gives 1.
int objectsIn(const SceneObject& object) {
    int n = 1;
    for (const auto& child : object.children()) n += objectsIn(*child);
    return n;
}

class CharacterLookTest : public EngineTest {
protected:
    // One Onlooker dressed with `look` (the body of a CharacterLook override).
    SceneObject& onlooker(const std::string& look) {
        const auto file = tempDir() / "crowd.yaml";
        std::ofstream(file) << "objects:\n  - {prefab: characters/Onlooker, name: Fan, overrides: {\":CharacterLook\": "
                            << look << "}}\n";
        const auto error = engine().scenes().loadFile(file, "crowd", -1);
        // The message is evaluated only when the check fails, and then `error` holds a value; on
        // success it is not dereferenced.
        EXPECT_EQ(error, std::nullopt) << *error;
        SceneObject* fan = engine().scenes().findPath("Fan");
        EXPECT_NE(fan, nullptr);
        return *fan;
    }
    // `part` may be a path such as ArmL/Arm. A missing part gives -1 in each channel, which equals
    // none of the expected colours, so the comparison fails instead of reading through a null
    // pointer. A part that is found must carry a MeshRenderer.
    static Color colourOf(const SceneObject& fan, const char* part) {
        const Transform* t = fan.transform().find(part);
        return t ? t->gameObject().getComponent<MeshRenderer>()->color : Color{-1, -1, -1, -1};
    }
    // An absent part counts as not shown, the same as one switched off. Only the part's own flag
    // is read, not its parents'.
    static bool shown(const SceneObject& fan, const char* part) {
        const Transform* t = fan.transform().find(part);
        return t && t->gameObject().activeSelf();
    }
};

// An empty look gives the defaults, ponytail and skirt. The hair switches do not exclude one
// another, so the fourth case shows ponytail, pigtails and buns together with a cap. Shorts appear
// when the skirt is off, with or without trousers.
TEST_F(CharacterLookTest, AnOnlookerTakesAPersonsSwitchesAndDrawsOnlyThePartsItHas) {
    const char* styles[] = {"Ponytail", "Pigtails", "Buns", "Cap", "Skirt", "Shorts"};
    const struct {
        const char* look;
        std::set<std::string> shown;
    } cases[] = {
        {"{}", {"Ponytail", "Skirt"}},
        {"{longHair: false, pigtails: true, skirt: false, trousers: true}", {"Pigtails", "Shorts"}},
        {"{longHair: false, buns: true, cap: true}", {"Buns", "Cap", "Skirt"}},
        {"{longHair: true, pigtails: true, buns: true, cap: true, skirt: false}",
         {"Ponytail", "Pigtails", "Buns", "Cap", "Shorts"}},
        // A hat and a frown are a Person's: an onlooker has no part for them.
        {"{longHair: false, hat: true, frown: true}", {"Skirt"}},
    };
    for (const auto& c : cases) {
        // Taken before the load, because dressing must not add a log line, even for switches such
        // as hat that have no part here.
        const std::size_t linesBefore = engine().log().lines().size();
        const SceneObject& fan = onlooker(c.look);
        // Compares all six styles in both directions, so a part shown without being expected fails
        // as well.
        for (const char* part : styles) EXPECT_EQ(shown(fan, part), c.shown.count(part) == 1) << c.look << ": " << part;
        EXPECT_EQ(engine().log().lines().size(), linesBefore) << c.look << ": " << engine().log().lines().back();
    }
}

TEST_F(CharacterLookTest, AnOnlookersColoursGoWhereAPersonsDoSleevesAndTrousersCoveringTheSkin) {
    const Color skin{0.45f, 0.3f, 0.2f, 1}, hair{0.1f, 0.08f, 0.08f, 1}, outfit{0.95f, 0.35f, 0.35f, 1};
    const Color bottom{0.25f, 0.3f, 0.5f, 1}, shoes{0.9f, 0.9f, 0.95f, 1}, headwear{0.98f, 0.85f, 0.3f, 1};
    // These are the same numbers as the colours above, and the two must be changed together. Only
    // three channels are given; the expected alpha of 1 is what a colour without a fourth gets.
    const std::string colours =
        "skin: [0.45, 0.3, 0.2], hair: [0.1, 0.08, 0.08], outfit: [0.95, 0.35, 0.35], bottom: [0.25, 0.3, 0.5], "
        "shoes: [0.9, 0.9, 0.95], headwear: [0.98, 0.85, 0.3], cap: true";
    for (const bool covered : {false, true}) {
        const std::string cover = covered ? "true" : "false";
        const SceneObject& fan = onlooker("{" + colours + ", sleeves: " + cover + ", trousers: " + cover + "}");
        EXPECT_EQ(colourOf(fan, "Skull"), skin);
        EXPECT_EQ(colourOf(fan, "Hair"), hair);
        EXPECT_EQ(colourOf(fan, "Ponytail"), hair);
        EXPECT_EQ(colourOf(fan, "Body"), outfit);
        EXPECT_EQ(colourOf(fan, "Skirt"), bottom);
        EXPECT_EQ(colourOf(fan, "Shoes"), shoes);
        EXPECT_EQ(colourOf(fan, "Cap"), headwear);
        for (const char* arm : {"ArmL/Arm", "ArmR/Arm"}) EXPECT_EQ(colourOf(fan, arm), covered ? outfit : skin) << arm;
        for (const char* leg : {"LegLeft", "LegRight"}) EXPECT_EQ(colourOf(fan, leg), covered ? bottom : skin) << leg;
    }
}

// Counts the story scene as the level pages build it, and prints the count
// (`ctest -R StandsOfTheHurdleLevels -V` shows it).
TEST_F(CharacterLookTest, TheStandsOfTheHurdleLevelsAreFullOfLightPeopleWhoLookDifferent) {
    const std::shared_ptr<Scene> story = engine().scenes().buildInert("qwerty");
    int objects = 0;
    for (const auto& root : story->roots()) objects += objectsIn(*root);
    const SceneObject* girl = story->findPath("Girl");
    ASSERT_NE(girl, nullptr);
    int fans = 0, inFans = 0;
    for (const char* path : {"Levels/Level13/Activity/Stands", "Levels/Level14/Activity/Stands"}) {
        const SceneObject* stands = story->findPath(path);
        ASSERT_NE(stands, nullptr) << path;
        // Holds one entry for each distinct combination of the traits inserted below, so its size
        // is the number of different looks, not of fans.
        std::set<std::tuple<float, float, float, float, float, float, bool, bool, bool, bool, bool>> looks;
        int here = 0;
        for (const auto& child : stands->children()) {
            const auto* look = child->getComponent<CharacterLook>();
            // Other children of the stands are passed over and add nothing to the fan counts.
            if (!look) continue;
            ++here;
            inFans += objectsIn(*child);
            // Standing still and far off: no face that blinks, and under a
            // third of what the girl is made of.
            EXPECT_EQ(child->getComponentInChildren<ChiYaChanEmotion>(true), nullptr) << path << "/" << child->name();
            // Multiplying avoids the rounding of an integer division: against a girl of 90
            // objects, a fan of 29 passes (87) and one of 30 does not.
            EXPECT_LT(objectsIn(*child) * 3, objectsIn(*girl)) << path << "/" << child->name();
            looks.insert({look->skin.r, look->hair.r, look->hair.g, look->outfit.r, look->outfit.g, look->bottom.r,
                          look->longHair, look->pigtails, look->buns, look->skirt, look->cap});
        }
        EXPECT_GE(here, 80) << path;
        // At least half must differ: 80 fans need 40 looks, and 81 need 41, since 40 x 2 = 80
        // falls short.
        EXPECT_GE(looks.size() * 2, static_cast<std::size_t>(here)) << path << ": the fans look too much alike";
        fans += here;
    }
    std::cout << "qwerty: " << objects << " objects; the hurdle levels' " << fans << " fans " << inFans << " of them\n";
}

}  // namespace
}  // namespace zuvy::test
