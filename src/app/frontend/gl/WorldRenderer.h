#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/frontend/gl/GpuMesh.h"
#include "app/frontend/gl/ParticleField.h"
#include "app/frontend/gl/ProgramLibrary.h"
#include "app/frontend/gl/ShaderWarmup.h"
#include "app/frontend/gl/Shape2DDrawer.h"
#include "platform/camera/CameraView.h"
#include "platform/render/MeshRenderer.h"

namespace zuvy {
class Animator;
class Component;
class Engine;
class Scene;
class SceneObject;
}  // namespace zuvy

namespace zuvy::frontend {

class TextureLibrary;

// The fixed look of the world: one sun, a sky gradient and fog towards it.
struct WorldLook {
    // High on the left behind the usual camera, so faces turned to the
    // camera catch the light.
    Vec3 towardsSun = glm::normalize(Vec3(-0.4f, 0.75f, -0.55f));
    Color sunColor{1.0f, 0.97f, 0.9f, 1};
    // The light from the sky above and the warmer light thrown up from the
    // ground: pale, so skin and clothes keep their own colours in shade.
    Color ambientSky{0.86f, 0.9f, 1.0f, 1};
    Color ambientGround{0.74f, 0.7f, 0.6f, 1};
    Color skyTop{0.33f, 0.58f, 0.92f, 1};
    Color horizon{0.78f, 0.89f, 0.98f, 1};
    Color groundHaze{0.70f, 0.80f, 0.70f, 1};
    float fogStart = 50;
    float fogEnd = 200;
};

// Draws every shown MeshRenderer (and Shape2DRenderer) of the loaded scenes from a camera view:
// sky, lit shapes batched by shape and texture, a blob shadow under
// characters and props, particles, then see-through shapes back to front.
class WorldRenderer {
public:
    struct Stats {
        std::size_t shapes = 0;
        std::size_t drawCalls = 0;
        std::size_t culled = 0;
        std::size_t shadows = 0;
        std::size_t particles = 0;
    };

    WorldRenderer(TextureLibrary& textures, ProgramLibrary& programs);
    ~WorldRenderer();

    // The GL state of each pass. The warm-up draws in them too: the driver
    // builds its code for a program and a state together, and what it built
    // ahead is used only for exactly the same state.
    static void beginSolids();
    static void beginSky();
    static void beginBlended();
    // What a first picture of the world draws with, what the driver takes
    // longest over first: its lit shapes, shadows and particles, the sky.
    static std::vector<WarmUpDraw> warmUpDraws();

    // `dt` is the frame's game time, for particles.
    void draw(Engine& engine, const CameraView& view, glm::ivec2 viewport, float dt);
    // draw() in two halves: what the frame would draw, gathered, with its
    // fingerprint (equal to the last one: the same picture again), then
    // handed to GL. A frame left undrawn after prepare() loses nothing: the
    // next prepare() gathers afresh.
    std::uint64_t prepare(Engine& engine, const CameraView& view, glm::ivec2 viewport, float dt);
    void drawPrepared();
    // One scene that is not running (built to be looked at): its enabled
    // renderers on objects switched on are drawn as they stand, with no
    // particles, and shadows fall on the ground plane at height 0.
    void drawInert(Engine& engine, const Scene& scene, const CameraView& view, glm::ivec2 viewport);
    const Stats& stats() const { return stats_; }
    WorldLook& look() { return look_; }

private:
    struct Caster {
        Vec3 min{1e30f}, max{-1e30f};
        std::uint64_t key = 0;
    };
    struct SeeThrough {
        int primitive = 0;
        int detail = 1;
        unsigned texture = 0;
        MeshInstance instance;
        float distance = 0;
    };

    void collectFrame(Engine& engine, const std::vector<const Scene*>& scenes, const CameraView& view,
                      glm::ivec2 viewport, float dt);
    std::uint64_t fingerprint() const;
    // `posed` is the animator of the character `object` belongs to, if any.
    void collect(SceneObject& object, const Mat4& pose, Caster* character, const Animator* posed);
    // Whether a component takes part in the picture: live in a running
    // scene, enabled in an inert one.
    bool counts(const Component& component) const;
    // The shapes of a Shape2DRenderer into the batches, culled like the rest.
    void collectShapes2D(const SceneObject& object);
    // Whether a sphere round `centre` may show, and at which detail.
    bool visible(const Vec3& centre, float radius, int& detail) const;
    void addShadow(const Caster& caster, Engine& engine);
    float groundBelow(Engine& engine, std::uint64_t key, const Vec3& point);
    void drawSky(const Mat4& viewProj, const Vec3& eye);

    TextureLibrary& textures_;
    ProgramLibrary& programs_;
    WorldLook look_;
    // Each shape in two levels of detail.
    std::array<std::array<std::unique_ptr<GpuMesh>, 2>, kMeshPrimitiveCount> meshes_;
    unsigned skyVao_ = 0;
    // Key: primitive and detail in the high bits, GL texture in the low ones.
    std::unordered_map<std::uint64_t, std::vector<MeshInstance>> batches_;
    std::vector<std::uint64_t> drawOrder_;
    std::vector<SeeThrough> seeThrough_;
    std::vector<Caster> casters_;
    std::vector<MeshInstance> shadows_;
    std::vector<MeshInstance> motes_;
    struct Ground {
        Vec3 from;
        float y = 0;
        bool found = false;
        bool seen = false;
    };
    std::unordered_map<std::uint64_t, Ground> groundCache_;
    ParticleField particles_;
    Shape2DDrawer shapes2d_;
    std::vector<Shape2DDrawer::Piece> pieces_;
    Vec3 eye_{0};
    // What collectFrame() worked out for drawPrepared().
    Mat4 viewProj_{1.0f};
    CameraView view_;
    glm::ivec2 viewport_{1, 1};
    Vec2 clip_{0.1f, 100.0f};
    std::array<Vec4, 6> frustum_{};
    float pixelsPerUnitAtOne_ = 1;  // projected size of one unit at distance one
    float dt_ = 0;
    bool inert_ = false;
    Stats stats_;
};

}  // namespace zuvy::frontend
