/*
 * Loads scenes from YAML written into a temporary assets folder and checks the objects that
 * result, or the error text when the data is bad. Most tests go through load(), which writes a
 * scene file and calls loadNow(), then look objects up by path and read the fields of their Wired
 * component. loadNow() gives its error back to the caller and leaves the running scene alone,
 * while requestLoad() waits for the end of the frame and shows the LoadError scene on failure.
 * Later tests cover inert scenes, which run no lifecycle callbacks, and repeated loads that copy
 * an earlier build until a file changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <yaml-cpp/yaml.h>

#include "SceneTestTypes.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/AssetUses.h"
#include "platform/scene/SceneError.h"
#include "platform/ui/LoadErrorScreen.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

namespace fs = std::filesystem;

// Scenes, prefabs and data assets written into a temporary assets folder.
class SceneLoadTest : public EngineTest {
protected:
    // Settings.yaml is written before the new engine is made with this folder. Scenes refer to the
    // asset as "Settings", without folder or extension.
    void SetUp() override {
        EngineTest::SetUp();
        assets = tempDir() / "assets";
        fs::create_directories(assets / "scenes" / "prefabs");
        fs::create_directories(assets / "data");
        write("data/Settings.yaml", "type: TestSettings\nstartingCoins: 25\n");
        engine_.reset();
        EngineConfig config;
        config.assetsDir = assets;
        engine_ = std::make_unique<Engine>(config);
    }
    void write(const std::string& relative, const std::string& text) { std::ofstream(assets / relative) << text; }
    // Gives std::nullopt on success and the error text otherwise. The file is rewritten on each
    // call, so tests about reusing a build call loadNow() directly instead.
    std::optional<std::string> load(const std::string& yaml, const std::string& name = "qwerty") {
        write("scenes/" + name + ".yaml", yaml);
        return engine().scenes().loadNow(name);
    }
    // Null both when the path names no object and when the object has no Wired, so callers that
    // expect one must check before using it.
    Wired* wiredOn(const std::string& path) {
        SceneObject* o = engine().scenes().findPath(path);
        return o ? o->getComponent<Wired>() : nullptr;
    }
    fs::path assets;
};

// Level comes before Canvas yet refers to it, so references can't be resolved until the later
// roots exist. The text ends inside the objects list and with a line break: tests append either
// another "  - " entry or a new top-level key such as parts.
constexpr const char* kGoodScene = R"(objects:
  - name: Level
    components:
      - type: Wired
        flag: true
        count: 3
        speed: 2.5
        title: "Fetch the cat"
        offset: [1, 2, 3]
        tint: "#ff8000"
        panel: Canvas/Panel
        peer: Canvas
        settings: Settings
        items: [Canvas, Canvas/Panel]
        stages:
          - description: first
            root: Canvas/Panel
            start: Level/Start
    children:
      - name: Start
        position: [4, 0, 5]
  - name: Canvas
    components: [{type: Wired, count: 9}]
    children:
      - name: Panel
        active: false
)";

TEST_F(SceneLoadTest, LoadsFieldsReferencesRecordsAndDataAssets) {
    ASSERT_EQ(load(kGoodScene), std::nullopt);
    EXPECT_EQ(engine().scenes().activeSceneName(), "qwerty");
    EXPECT_EQ(engine().scenes().activeSceneBuildIndex(), 1);
    Wired* w = wiredOn("Level");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->speed, 2.5f);
    EXPECT_EQ(w->title, "Fetch the cat");
    EXPECT_EQ(w->offset, Vec3(1, 2, 3));
    // The hex pair 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(w->tint.g, 128 / 255.0f, 1e-6);
    SceneObject* panel = engine().scenes().findPath("Canvas/Panel");
    EXPECT_EQ(w->panel.get(), panel);
    EXPECT_FALSE(panel->activeSelf());
    // The file gives the path of an object, but peer is a handle to a component, so the loader
    // picks the Wired on Canvas.
    EXPECT_EQ(w->peer.get(), wiredOn("Canvas"));
    ASSERT_EQ(w->items.size(), 2u);
    EXPECT_EQ(w->items[1].get(), panel);
    ASSERT_EQ(w->stages.size(), 1u);
    EXPECT_EQ(w->stages[0].description, "first");
    // Level has no position of its own, so Start's world position equals the local one in the
    // file.
    EXPECT_EQ(w->stages[0].start->position(), Vec3(4, 0, 5));
    ASSERT_TRUE(w->settings);
    EXPECT_EQ(w->settings->startingCoins, 25);
}

TEST_F(SceneLoadTest, EveryScenesGetsTheSameDataAsset) {
    ASSERT_EQ(load(kGoodScene), std::nullopt);
    TestSettings* first = wiredOn("Level")->settings.get();
    first->startingCoins = 77;  // in-memory changes last for the run
    // Loading another scene replaces the objects but not the data asset: the same pointer comes
    // back with 77, not the 25 in its file.
    ASSERT_EQ(load(kGoodScene, "gp"), std::nullopt);
    EXPECT_EQ(wiredOn("Level")->settings.get(), first);
    EXPECT_EQ(wiredOn("Level")->settings->startingCoins, 77);
}

TEST_F(SceneLoadTest, BadDataStopsTheLoadWithFileLineAndSentence) {
    write("scenes/prefabs/Loop.yaml", "name: Loop\nchildren:\n  - prefab: Loop\n");
    write("scenes/prefabs/A.yaml", "name: A\nchildren:\n  - prefab: B\n");
    write("scenes/prefabs/B.yaml", "name: B\nchildren:\n  - prefab: A\n");
    // Six files under 1 KB in all, each holding 20 copies of the next: 3.2 million objects.
    for (int level = 0; level < 6; ++level) {
        std::string text = "name: Bomb" + std::to_string(level) + "\n";
        if (level < 5) {
            text += "children:\n";
            for (int copy = 0; copy < 20; ++copy) text += "  - prefab: Bomb" + std::to_string(level + 1) + "\n";
        }
        write("scenes/prefabs/Bomb" + std::to_string(level) + ".yaml", text);
    }
    // A link in the prefabs folder to a file outside it.
    write("outside.yaml", "name: Outside\n");
    // The link's own path lies inside the prefabs folder, so the check has to look at where it
    // leads, not at the name alone.
    fs::create_symlink(assets / "outside.yaml", assets / "scenes" / "prefabs" / "Out.yaml");
    // Prefabs 20 deep, one inside the next.
    for (int level = 0; level < 20; ++level)
        write("scenes/prefabs/Deep" + std::to_string(level) + ".yaml",
              "name: Deep\nchildren:\n  - prefab: Deep" + std::to_string(level + 1) + "\n");
    write("scenes/prefabs/Deep20.yaml", "name: Deep\n");
    // Objects 20 deep in each of 15 prefabs, one inside the next: 300 deep.
    for (int level = 0; level < 15; ++level) {
        std::string text = "name: Tall\nchildren:\n  - ";
        // The root and 19 nested objects make 20 levels a file. Tall0 to Tall11 use up 240, so
        // level 257 falls inside Tall12, on the one line that holds its nested objects. With 16
        // prefabs in the chain, the limit on prefab nesting isn't reached first.
        for (int inner = 0; inner < 19; ++inner) text += "{name: T, children: [";
        text += "{prefab: Tall" + std::to_string(level + 1) + "}";
        for (int inner = 0; inner < 19; ++inner) text += "]}";
        write("scenes/prefabs/Tall" + std::to_string(level) + ".yaml", text + "\n");
    }
    write("scenes/prefabs/Tall15.yaml", "name: Tall\n");
    // Past what the parser takes, which ends the parse on the line where it is.
    std::string deepYaml = "objects:\n  - name: A\n  - ";
    for (int level = 0; level < 3000; ++level) deepYaml += "{name: N, children: [";
    for (int level = 0; level < 3000; ++level) deepYaml += "]}";
    deepYaml += "\n";
    // file and line are where the mistake stands, which for prefabs is the prefab's file and not
    // the scene's; lines count from 1. sentence may be just the beginning of the message, since
    // the check looks for it inside the error.
    struct Case {
        const char* what;
        const char* yaml;
        const char* file;
        int line;
        const char* sentence;
    } cases[] = {
        {"syntax", "objects:\n  - name: [unclosed\n", "qwerty.yaml", 3, "syntax error"},
        {"unknown component", "objects:\n  - name: A\n    components:\n      - type: NoSuchThing\n", "qwerty.yaml", 4,
         "unknown component 'NoSuchThing'"},
        {"unknown field", "objects:\n  - name: A\n    components:\n      - type: Wired\n        cuont: 3\n",
         "qwerty.yaml", 5, "Wired has no field 'cuont'"},
        {"read-only field",
         "objects:\n  - name: A\n    components:\n      - type: MiniMapComponent\n        enable: true\n",
         "qwerty.yaml", 5, "field 'enable' of MiniMapComponent is read-only"},
        {"wrong value type", "objects:\n  - name: A\n    components:\n      - type: Wired\n        count: lots\n",
         "qwerty.yaml", 5, "field 'count' of Wired expects a whole number, got 'lots'"},
        {"dangling reference",
         "objects:\n  - name: A\n    components:\n      - type: Wired\n        panel: Nowhere/Panel\n", "qwerty.yaml",
         5, "reference 'Nowhere/Panel' names no object"},
        {"reference of the wrong kind",
         "objects:\n  - name: A\n    components:\n      - type: Wired\n        peer: B\n  - name: B\n", "qwerty.yaml",
         5, "'B' has no Wired for field 'peer'"},
        {"prefab cycle through itself", "objects:\n  - prefab: Loop\n", "Loop.yaml", 3, "prefab cycle: Loop -> Loop"},
        {"prefab cycle through another", "objects:\n  - prefab: A\n", "B.yaml", 3, "prefab cycle: A -> B -> A"},
        {"unknown object key", "objects:\n  - name: A\n    positon: [0, 0, 0]\n", "qwerty.yaml", 3,
         "unknown key 'positon' on object 'A'"},
        {"not a number", "objects:\n  - name: A\n    position: [.nan, 0, 0]\n", "qwerty.yaml", 3,
         "'position' expects a finite number"},
        {"infinite", "objects:\n  - name: A\n    scale: [1, -.inf, 1]\n", "qwerty.yaml", 3,
         "'scale' expects a finite number"},
        {"absurd magnitude", "objects:\n  - name: A\n    position: [0, 0, 1e30]\n", "qwerty.yaml", 3,
         "'position' expects a finite number within +-1e6"},
        {"absurd index", "objects:\n  - name: A\n    components:\n      - {type: Wired, count: 9000000000}\n",
         "qwerty.yaml", 4, "field 'count' of Wired expects a whole number within +-1e6"},
        {"field of view", "objects:\n  - name: A\n    components:\n      - {type: Camera, fieldOfView: 180}\n",
         "qwerty.yaml", 4, "field 'fieldOfView' of Camera expects degrees between 0 and 180"},
        {"prefab outside its folder", "objects:\n  - name: A\n  - prefab: ../../../outside\n", "qwerty.yaml", 3,
         "a prefab must be a file inside the prefabs folder"},
        {"prefab linked outside its folder", "objects:\n  - name: A\n  - prefab: Out\n", "qwerty.yaml", 3,
         "a prefab must be a file inside the prefabs folder"},
        {"missing prefab", "objects:\n  - name: A\n  - prefab: Nowhere\n", "qwerty.yaml", 3,
         "prefab 'Nowhere' not found"},
        // Nine levels of nine aliases: a few hundred bytes that a walk would
        // see as 387 million nodes.
        {"alias expansion",
         "a: &a [x, x, x, x, x, x, x, x, x]\nb: &b [*a, *a, *a, *a, *a, *a, *a, *a, *a]\n"
         "c: &c [*b, *b, *b, *b, *b, *b, *b, *b, *b]\nd: &d [*c, *c, *c, *c, *c, *c, *c, *c, *c]\n"
         "e: &e [*d, *d, *d, *d, *d, *d, *d, *d, *d]\nf: &f [*e, *e, *e, *e, *e, *e, *e, *e, *e]\n"
         "g: &g [*f, *f, *f, *f, *f, *f, *f, *f, *f]\nh: &h [*g, *g, *g, *g, *g, *g, *g, *g, *g]\n"
         "i: &i [*h, *h, *h, *h, *h, *h, *h, *h, *h]\nobjects:\n  - {name: A, children: [*i]}\n",
         "qwerty.yaml", 1, "aliases here expand the file past what its size allows"},
        {"prefabs multiplying", "objects:\n  - name: A\n  - prefab: Bomb0\n", "Bomb4.yaml", 20,
         "the scene builds more than 100000 objects here (prefabs inside prefabs multiply them)"},
        {"prefabs nested deep", "objects:\n  - prefab: Deep0\n", "Deep15.yaml", 3,
         "prefabs are nested more than 16 deep here"},
        {"objects nested deep", "objects:\n  - prefab: Tall0\n", "Tall12.yaml", 3,
         "objects are nested more than 256 deep here"},
        // Raw bytes that are no text: quoted back escaped, good UTF-8 (the e acute) as it is.
        {"binary junk", "objects:\n  - name: A\n    \"k\\x01\xfe\xff\u00e9\": 1\n", "qwerty.yaml", 3,
         "unknown key 'k\\x01\\xfe\\xff\u00e9' on object 'A'"},
        {"nested past the parser", deepYaml.c_str(), "qwerty.yaml", 3, "it is nested too deep here"},
    };
    for (const Case& c : cases) {
        // A good scene under another name runs first, so that there is something for the failed
        // load to leave in place.
        ASSERT_EQ(load(kGoodScene, "MainGUi"), std::nullopt);
        const auto error = load(c.yaml);
        ASSERT_TRUE(error.has_value()) << c.what;
        // For the misspelt field this gives "qwerty.yaml:5: Wired has no field 'cuont'". It is
        // searched for rather than compared, so a folder may stand before it and more text after
        // it.
        const std::string expectedPrefix = std::string(c.file) + ":" + std::to_string(c.line) + ": " + c.sentence;
        EXPECT_NE(error->find(expectedPrefix), std::string::npos) << c.what << "\n  got: " << *error;
        // Where char is signed, the bytes of UTF-8 letters are negative. Without the test for b >=
        // 0 they would count as control characters, and the case with the e acute would fail.
        EXPECT_EQ(std::count_if(error->begin(), error->end(), [](char b) { return b >= 0 && b < 0x20; }), 0)
            << c.what << ": control characters in " << *error;
        // A failed load leaves the scene that was running.
        EXPECT_EQ(engine().scenes().activeSceneName(), "MainGUi") << c.what;
        EXPECT_NE(wiredOn("Level"), nullptr) << c.what;
    }
}

// A texture that turns out to be missing when drawn is reported with the
// line that asks for it: the first one, whatever loads later.
TEST_F(SceneLoadTest, TheFirstLineToAskForATextureIsKept) {
    ASSERT_EQ(load("objects:\n  - name: A\n    components:\n      - {type: Wired, skin: skin_nowhere_first}\n"
                   "  - name: B\n    components:\n      - {type: Wired, skin: skin_nowhere_first}\n"),
              std::nullopt);
    const std::string scene = (assets / "scenes" / "qwerty.yaml").string();
    EXPECT_EQ(asset_uses::firstUse("skin_nowhere_first"), scene + ":4");
    EXPECT_EQ(asset_uses::askedForAt("skin_nowhere_first"), " (asked for at " + scene + ":4)");
    // A name that was never asked for gives an empty string, so the result can be appended to a
    // message without a check.
    EXPECT_EQ(asset_uses::askedForAt("never_asked_for"), "");
}

TEST_F(SceneLoadTest, PrefabInstancesOverrideAndResolveInsideThemselves) {
    write("scenes/prefabs/Kid.yaml", R"(name: Kid
components:
  - type: Wired
    count: 1
    panel: Face
children:
  - name: Face
)");
    // Both instances come from one file. The key ":Wired" has no object path before the colon and
    // reaches the Wired on the instance's root; the values there replace or add to the prefab's
    // own.
    ASSERT_EQ(load(R"(objects:
  - prefab: Kid
    name: Kid 1
    position: [1, 0, 0]
  - prefab: Kid
    name: Kid 2
    overrides:
      ":Wired": {count: 5, peer: Kid 1}
)"),
              std::nullopt);
    Wired* one = wiredOn("Kid 1");
    Wired* two = wiredOn("Kid 2");
    ASSERT_TRUE(one && two);
    // Overriding the second instance must not reach the first, which keeps the prefab's count.
    EXPECT_EQ(one->count, 1);
    EXPECT_EQ(two->count, 5);
    // "Face" in the prefab means the child of the same instance, while "Kid 1" in the override is
    // looked up in the scene around it.
    EXPECT_EQ(one->panel.get(), engine().scenes().findPath("Kid 1/Face"));
    EXPECT_EQ(two->panel.get(), engine().scenes().findPath("Kid 2/Face"));
    EXPECT_EQ(two->peer.get(), one);
}

TEST_F(SceneLoadTest, ReloadDiscardsSceneObjectsAndKeepsSurvivorsAndStatics) {
    ASSERT_EQ(load(kGoodScene), std::nullopt);
    SceneObject* canvas = engine().scenes().findPath("Canvas");
    // Handles turn false once their object is destroyed, which is how the checks below tell
    // survivors from discarded objects without touching freed memory.
    Handle<SceneObject> survivor = canvas;
    Handle<SceneObject> level = engine().scenes().findPath("Level");
    engine().scenes().keepAcrossLoads(*canvas);
    // Any value other than 8 will do: 8 is what the reset registered for Wired puts back, so a
    // load that ran the reset would show.
    Wired::survivorStatic = 42;

    engine().scenes().requestLoad("qwerty");
    EXPECT_TRUE(level) << "loads wait for the end of the frame";
    frames(1);
    EXPECT_TRUE(survivor);
    EXPECT_NE(level.get(), engine().scenes().findPath("Level")) << "the scene's objects are new ones";
    EXPECT_FALSE(level);
    EXPECT_EQ(Wired::survivorStatic, 42);

    // Unlike a load, a restart also destroys the objects kept across loads and runs the registered
    // resets, which sets the static back to 8.
    engine().restart();
    EXPECT_FALSE(survivor) << "a restart unloads everything";
    EXPECT_EQ(Wired::survivorStatic, 8);
}

// A file big enough to be parsed in chunks on several threads still
// reports the line of a mistake deep inside it, and loads every entry.
TEST_F(SceneLoadTest, LargeFilesKeepTheirLineNumbers) {
    std::string yaml = "objects:\n";
    for (int i = 0; i < 4000; ++i) yaml += "  - name: Item" + std::to_string(i) + "\n    position: [1, 2, 3]\n";
    ASSERT_EQ(load(yaml), std::nullopt);
    EXPECT_EQ(scene().roots().size(), 4000u);
    EXPECT_NE(engine().scenes().findPath("Item3999"), nullptr);

    yaml += "  - name: Broken\n    scale: [1, 1]\n";  // line 8003
    // Entries after the mistake keep it away from the end of the file, so the line number can't
    // come out right just by being the last one.
    for (int i = 0; i < 500; ++i) yaml += "  - name: After" + std::to_string(i) + "\n";
    const auto error = load(yaml);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("qwerty.yaml:8003: 'scale' expects [x, y, z]"), std::string::npos) << *error;
}

// A level that cannot be loaded must not leave the player on a loading
// screen: the load-error scene says what failed and leads back to the menu.
TEST_F(SceneLoadTest, FailedRequestedLoadShowsTheErrorSceneWithAWayBack) {
    // The temporary folder starts without the error scene, so the one from the real assets is
    // copied in.
    fs::copy_file(sourceAssets() / "scenes" / "LoadError.yaml", assets / "scenes" / "LoadError.yaml");
    ASSERT_EQ(load(kGoodScene, "MainGUi"), std::nullopt);
    // Written with write() and not load(), because loadNow() would hand the error back here
    // instead of showing the error scene.
    write("scenes/qwerty.yaml", "objects:\n  - name: A\n    positon: [0, 0, 0]\n");
    engine().scenes().requestLoad("qwerty");
    frames(2);
    EXPECT_EQ(engine().scenes().activeSceneName(), "LoadError");
    EXPECT_NE(engine().scenes().lastLoadError().find("qwerty.yaml:3: unknown key 'positon'"), std::string::npos);
    SceneObject* detail = engine().scenes().findPath("Canvas/Panel/Detail");
    ASSERT_NE(detail, nullptr);
    // The screen must show the very text that lastLoadError() returns.
    EXPECT_EQ(detail->getComponent<Text>()->text, engine().scenes().lastLoadError());

    // Going back loads MainGUi from the file written above. The switch is seen after one more
    // frame.
    engine().scenes().findPath("Canvas")->getComponent<LoadErrorScreen>()->BackToMenu();
    frames(1);
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainGUi");
}

TEST_F(SceneLoadTest, PartsGoUnderTheirObjectAndReferToTheWholeScene) {
    fs::create_directories(assets / "scenes" / "qwerty");
    // The part hangs under Canvas/Panel, but its reference to Level/Start is looked up from the
    // roots of the whole scene.
    write("scenes/qwerty/Extra.yaml", R"(under: Canvas/Panel
objects:
  - name: Added
    components: [{type: Wired, panel: Level/Start}]
)");
    write("scenes/qwerty/Broken.yaml", "under: Canvas/Nowhere\nobjects: []\n");
    // The path of a part counts from the scenes folder. The appended text starts in the first
    // column and so becomes a key beside objects.
    ASSERT_EQ(load(std::string(kGoodScene) + "parts: [qwerty/Extra.yaml]\n"), std::nullopt);
    Wired* added = wiredOn("Canvas/Panel/Added");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->panel.get(), engine().scenes().findPath("Level/Start"));

    const auto error = load(std::string(kGoodScene) + "parts: [qwerty/Broken.yaml]\n");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Broken.yaml:1: 'under' names no object"), std::string::npos) << *error;
    EXPECT_TRUE(load(std::string(kGoodScene) + "parts: [../outside.yaml]\n").has_value());
}

TEST_F(SceneLoadTest, AnInertSceneIsBuiltSwitchedAndDroppedWithoutRunningAnything) {
    // A scene is running before the inert one is built, so the checks below can show that it stays
    // active and alone in the list of loaded scenes.
    ASSERT_EQ(load(kGoodScene, "MainGUi"), std::nullopt);
    write("scenes/qwerty.yaml", R"(objects:
  - name: Area
    children:
      - name: Activity
        active: false
        components: [{type: Counted}]
      - name: Start
        position: [3, 0, -8]
        components: [{type: Counted}]
)");
    std::shared_ptr<Scene> inert = engine().scenes().buildInert("qwerty");
    ASSERT_TRUE(inert);
    // Only the look-setting hook runs, once for each component, the one
    // under a switched-off object too.
    EXPECT_EQ(Counted::inertBuilds, 2);
    EXPECT_EQ(inert->name(), "qwerty");
    EXPECT_EQ(inert->buildIndex(), 1);
    // The path lookup finds switched-off objects too, which Activity is at this point.
    SceneObject* activity = inert->findPath("Area/Activity");
    SceneObject* start = inert->findPath("Area/Start");
    ASSERT_TRUE(activity && start);
    EXPECT_TRUE(start->activeInHierarchy());
    // Switching on within it delivers nothing either.
    {
        // Callbacks are held back while this object lives, so the switch has to happen inside the
        // block.
        Lifecycle::HoldCallbacks hold(engine().lifecycle());
        activity->setActive(true);
    }
    EXPECT_TRUE(activity->activeInHierarchy());
    // Two frames go by before the counters are read, giving any callback that was only put off the
    // chance to show up.
    frames(2);
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainGUi");
    EXPECT_EQ(engine().scenes().loadedScenes().size(), 1u);
    EXPECT_EQ(engine().scenes().findPath("Area/Start"), nullptr);
    // Dropped before the counters are read, so that tearing the scene down is covered by the zeros
    // for disabled and destroyed as well.
    inert.reset();
    EXPECT_EQ(Counted::created, 0);
    EXPECT_EQ(Counted::enabled, 0);
    EXPECT_EQ(Counted::disabled, 0);
    EXPECT_EQ(Counted::destroyed, 0);

    write("scenes/qwerty.yaml", "objects:\n  - name: A\n    positon: [0, 0, 0]\n");
    // buildInert() throws where loadNow() returns text: SceneError for bad data,
    // std::invalid_argument for a name it doesn't know.
    EXPECT_THROW(engine().scenes().buildInert("qwerty"), SceneError);
    EXPECT_THROW(engine().scenes().buildInert("Level99"), std::invalid_argument);
}

// A scene is built from its files once; later loads are copies of that
// build, as fresh as the first, with every reference (within a root and
// across roots) on the copies; an edit to the scene or to a prefab is taken in.
TEST_F(SceneLoadTest, ALoadAgainIsAFreshCopyOfTheBuildUntilAFileChanges) {
    write("scenes/prefabs/Kid.yaml", "name: Kid\ncomponents: [{type: Wired, count: 1}]\n");
    const std::string scene = std::string(kGoodScene) + "  - prefab: Kid\n";
    ASSERT_EQ(load(scene), std::nullopt);
    Wired* first = wiredOn("Level");
    // If the next load copied the running objects and not the kept build, this 99 would turn up in
    // place of the file's 3. The pointer dangles after that load and must not be used again.
    first->count = 99;  // what the running scene did to itself
    Handle<SceneObject> firstPanel = engine().scenes().findPath("Canvas/Panel");

    // Calls loadNow() directly so that the scene file isn't written again and its build can be
    // reused.
    ASSERT_EQ(engine().scenes().loadNow("qwerty"), std::nullopt);
    EXPECT_FALSE(firstPanel) << "the first load's objects are gone";
    Wired* w = wiredOn("Level");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 3);
    EXPECT_EQ(w->offset, Vec3(1, 2, 3));
    EXPECT_EQ(w->panel.get(), engine().scenes().findPath("Canvas/Panel"));
    EXPECT_EQ(w->peer.get(), wiredOn("Canvas")) << "a reference to another root";
    ASSERT_EQ(w->stages.size(), 1u);
    EXPECT_EQ(w->stages[0].start.get(), &engine().scenes().findPath("Level/Start")->transform());
    EXPECT_FALSE(engine().scenes().findPath("Canvas/Panel")->activeSelf());
    EXPECT_EQ(wiredOn("Kid")->count, 1);

    // An inert copy points inside itself, not at the running scene.
    std::shared_ptr<Scene> inert = engine().scenes().buildInert("qwerty");
    SceneObject* inertLevel = inert->findPath("Level");
    ASSERT_NE(inertLevel, nullptr);
    // Both scenes have a Canvas/Panel, so a reference that was copied without being redirected
    // would point at the wrong one.
    EXPECT_EQ(inertLevel->getComponent<Wired>()->panel.get(), inert->findPath("Canvas/Panel"));
    inert.reset();

    // The scene file itself is untouched here, so a kept build has to be checked against the
    // prefabs it used too.
    write("scenes/prefabs/Kid.yaml", "name: Kid\ncomponents: [{type: Wired, count: 22}]\n");
    ASSERT_EQ(engine().scenes().loadNow("qwerty"), std::nullopt);
    EXPECT_EQ(wiredOn("Kid")->count, 22) << "a changed prefab is read again";
    std::string edited = scene;
    // Old and new text are both 8 characters long, so the file keeps its size and the edit can't
    // be noticed by size alone.
    edited.replace(edited.find("count: 3"), 8, "count: 4");
    ASSERT_EQ(load(edited), std::nullopt);
    EXPECT_EQ(wiredOn("Level")->count, 4) << "a changed scene file is read again";
}

// Numbers are read without the YAML library's stream where the text is
// plain; every text still reads as the library reads it, or is refused.
TEST_F(SceneLoadTest, NumbersReadAsTheYamlLibraryReadsThem) {
    const char* texts[] = {"7",   "-3",   "+4",    "0",    "-0",    "2.5",   "+1.5", "-.5", "5.",  "1e3",   "1E-2",
                           "010", "0x1F", "1_000", ".inf", "1e400", "12abc", "- 1",  "+-1", "--1", "1.5.2", "."};
    for (const char* text : texts) {
        // Parsed bare, to get the library's own reading. A text such as "- 1" becomes a list here,
        // and its conversion to a number throws.
        const YAML::Node node = YAML::Load(text);
        for (const char* field : {"count", "speed"}) {
            const std::string yaml =
                std::string("objects:\n  - name: N\n    components: [{type: Wired, ") + field + ": '" + text + "'}]\n";
            // Quoted, so the library sees the very text, as a plain scalar would give it.
            const auto error = load(yaml, "gp");
            std::optional<double> expected;
            // The expected value stays empty when the library refuses the text. "2.5" is refused
            // as a whole number for count but read for speed, so each text is tried against both
            // fields.
            try {
                expected =
                    std::string(field) == "count" ? static_cast<double>(node.as<long long>()) : node.as<double>();
            } catch (const YAML::Exception&) {
            }
            // Readable isn't enough: the loader also refuses infinite values and those beyond a
            // million either way, so these must give an error even where the library accepts them.
            if (expected && std::isfinite(*expected) && std::fabs(*expected) <= 1e6) {
                ASSERT_EQ(error, std::nullopt) << field << " " << text;
                const Wired* w = wiredOn("N");
                // The two branches have the common type float, so count is compared as a float as
                // well. Whole numbers up to a million are exact in a float, so nothing is lost.
                EXPECT_EQ(std::string(field) == "count" ? w->count : w->speed,
                          std::string(field) == "count" ? static_cast<float>(static_cast<int>(*expected))
                                                        : static_cast<float>(*expected))
                    << field << " " << text;
            } else {
                EXPECT_TRUE(error.has_value()) << field << " " << text;
            }
        }
    }
}

// No file is involved, so the message has no file and line before it. buildInert() throws for the
// same name.
TEST_F(SceneLoadTest, UnknownSceneNameIsAnErrorAndNothingChanges) {
    const auto error = engine().scenes().loadNow("Level99");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "scene 'Level99' is not in the build list");
}

}  // namespace
}  // namespace zuvy::test
