#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/frontend/gl/GpuMesh.h"
#include "app/frontend/gl/ProgramLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace zuvy {
class Engine;
class MiniMap;
class SceneObject;
}  // namespace zuvy

namespace zuvy::frontend {

class TextureLibrary;

// The level under a minimap, seen from straight above: every shown shape
// that is not a character (those are the map's icons), drawn flat into a
// square texture that the UI then cuts into the map's disc. Taller things
// are drawn lighter, so walls and buildings stand out from the ground.
class MiniMapView {
public:
    MiniMapView(TextureLibrary& textures, ProgramLibrary& programs);
    ~MiniMapView();
    MiniMapView(const MiniMapView&) = delete;
    MiniMapView& operator=(const MiniMapView&) = delete;

    // Where the map's view lies in its texture.
    struct View {
        unsigned texture = 0;
        Vec2 uvMin{0, 0};
        Vec2 uvMax{1, 1};
    };
    // The view of `map` for a map `pixels` on a side. The texture covers
    // more than the map shows and is drawn again only once the map's middle
    // has moved towards its edge, or a few frames on, so that what changes
    // in the level shows soon. The GL framebuffer and viewport are put back.
    View render(Engine& engine, const MiniMap& map, int pixels);
    // Frees the textures of maps not rendered since the last call.
    void endFrame();
    std::size_t shapesDrawn() const { return shapes_; }
    // How many times a map has been drawn: the UI's picture changes with it.
    std::uint64_t drawsMade() const { return drawsMade_; }

private:
    struct Target {
        unsigned framebuffer = 0, color = 0, depth = 0;
        int pixels = 0;
        bool used = false;
        Vec2 centre{0, 0};  // world x, z under the texture's middle
        Vec2 reach{0, 0};   // world half extent the texture covers
        int age = 0;        // frames since it was drawn
    };
    void draw(Engine& engine, Target& target, const Vec3& centre, const Vec2& reach);
    void collect(const SceneObject& object, const Vec2& centre, const Vec2& reach);
    static void release(Target& target);

    TextureLibrary& textures_;
    ProgramLibrary& programs_;
    std::array<std::unique_ptr<GpuMesh>, kMeshPrimitiveCount> meshes_;
    // Key: primitive in the high bits, GL texture in the low ones.
    std::unordered_map<std::uint64_t, std::vector<MeshInstance>> batches_;
    std::unordered_map<std::uint64_t, Target> targets_;
    std::size_t shapes_ = 0;
    std::uint64_t drawsMade_ = 0;
};

}  // namespace zuvy::frontend
