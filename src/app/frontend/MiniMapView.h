#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/frontend/GpuMesh.h"
#include "app/frontend/ShaderProgram.h"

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
    explicit MiniMapView(TextureLibrary& textures);
    ~MiniMapView();
    MiniMapView(const MiniMapView&) = delete;
    MiniMapView& operator=(const MiniMapView&) = delete;

    // Draws the view of `map` into its texture, `pixels` on a side, and
    // returns the texture. The GL framebuffer and viewport are put back.
    unsigned render(Engine& engine, const MiniMap& map, int pixels);
    // Frees the textures of maps not rendered since the last call.
    void endFrame();
    std::size_t shapesDrawn() const { return shapes_; }

private:
    struct Target {
        unsigned framebuffer = 0, color = 0, depth = 0;
        int pixels = 0;
        bool used = false;
    };
    void collect(const SceneObject& object, const Vec2& centre, const Vec2& reach);
    static void release(Target& target);

    TextureLibrary& textures_;
    ShaderProgram shader_;
    std::array<std::unique_ptr<GpuMesh>, 6> meshes_;
    // Key: primitive in the high bits, GL texture in the low ones.
    std::unordered_map<std::uint64_t, std::vector<MeshInstance>> batches_;
    std::unordered_map<std::uint64_t, Target> targets_;
    std::size_t shapes_ = 0;
};

}  // namespace zuvy::frontend
