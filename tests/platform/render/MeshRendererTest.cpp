/*
 * Covers how renderers hold their look, from material slots set in code through shapes, colours
 * and textures read from scene data to copies made from a loaded object, and ends with the limits
 * on the screen size. Scene text goes through the fixture's load, which hands back the error so
 * that a test can check either success or the message.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

class MeshRendererTest : public EngineTest {
protected:
    // Each call overwrites the same file, and the stream closes before the load starts. An empty
    // result means the scene was loaded.
    std::optional<std::string> load(const std::string& yaml) {
        const auto file = tempDir() / "Props.yaml";
        std::ofstream(file) << yaml;
        return engine().scenes().loadFile(file, "Props", 0);
    }
};

TEST_F(MeshRendererTest, MaterialSlotsAreNamedAndAnUnsetSlotReadsEmpty) {
    auto& body = scene().createObject("Body").addComponent<SkinnedMeshRenderer>();
    body.material().setTexture("_MainTex", Texture{"Skin0"});
    body.material().setTexture("_Detail", Texture{"Freckles"});
    body.material().setTexture("_MainTex", Texture{"Skin3"});

    EXPECT_EQ(body.material().texture("_MainTex"), Texture{"Skin3"});
    EXPECT_EQ(body.material().texture("_Detail"), Texture{"Freckles"});
    EXPECT_TRUE(body.material().texture("_BumpMap").empty());
    EXPECT_EQ(body.material().textures.size(), 2u) << "setting a slot again replaces it";
    EXPECT_EQ(body.primitive, MeshPrimitive::Capsule);
    // Looking up the base type must find a component of the derived type, and it must be the same
    // object.
    EXPECT_EQ(body.gameObject().getComponent<MeshRenderer>(), &body) << "a body is found as a renderer";
}

TEST_F(MeshRendererTest, ScenesSetShapeColourAndTexturesAndCopiesKeepThem) {
    // Girl sets one slot through the material and another through the plain texture field. The
    // latter goes to _MainTex and must leave _Detail as it was.
    ASSERT_EQ(load(R"(objects:
  - name: Stall
    components:
      - {type: MeshRenderer, primitive: cylinder, color: [0.2, 0.6, 1], texture: Planks, castShadow: false}
  - name: Girl
    components:
      - type: SkinnedMeshRenderer
        material: {textures: [{name: _Detail, texture: Dots}]}
        texture: Skin1
)"),
              std::nullopt);
    auto* stall = scene().findPath("Stall")->getComponent<MeshRenderer>();
    EXPECT_EQ(stall->primitive, MeshPrimitive::Cylinder);
    // The data gives three numbers, and the missing alpha is taken as 1.
    EXPECT_EQ(stall->color, (Color{0.2f, 0.6f, 1, 1}));
    EXPECT_EQ(stall->mainTexture(), Texture{"Planks"});
    EXPECT_FALSE(stall->castShadow);

    SceneObject& copy = engine().scenes().instantiate(*scene().findPath("Girl"));
    auto* body = copy.getComponent<SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->material().texture("_MainTex"), Texture{"Skin1"});
    EXPECT_EQ(body->material().texture("_Detail"), Texture{"Dots"});

    // Changed on the copy only; a material shared between the two would show Skin4 on the original
    // as well.
    body->material().setTexture("_MainTex", Texture{"Skin4"});
    EXPECT_EQ(scene().findPath("Girl")->getComponent<SkinnedMeshRenderer>()->mainTexture(), Texture{"Skin1"})
        << "each renderer owns its material";
}

TEST_F(MeshRendererTest, AnUnknownShapeStopsTheLoadAndListsTheShapes) {
    const auto error = load("objects:\n  - name: Rock\n    components: [{type: MeshRenderer, primitive: torus}]\n");
    ASSERT_TRUE(error.has_value());
    // The component stands on the third line of the text, and the message has to name that line
    // and list the accepted shapes.
    EXPECT_NE(error->find(":3: field 'primitive' of MeshRenderer expects one of box, sphere, capsule, cylinder, "
                          "plane, quad, cone, got \"torus\""),
              std::string::npos)
        << *error;
}

TEST_F(MeshRendererTest, ScreenStartsAtTheReferenceSizeAndRefusesEmptySizes) {
    Screen& screen = engine().service<Screen>();
    EXPECT_EQ(screen.size(), Vec2(1280, 720));
    EXPECT_TRUE(screen.setSize({1920, 1080}));
    // One zero side is enough for a refusal, and the earlier 1920 by 1080 must stay in force.
    EXPECT_FALSE(screen.setSize({0, 600}));
    EXPECT_EQ(screen.size(), Vec2(1920, 1080));
}

}  // namespace

}  // namespace zuvy::test
