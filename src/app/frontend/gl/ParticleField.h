#pragma once

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "app/frontend/gl/GpuMesh.h"

namespace zuvy {
class ParticleEffect;
}

namespace zuvy::frontend {

// The particles of every playing effect. The game keeps only an effect's
// timing; the motes themselves are drawing, so they live here, move with
// the frame's game time and use a random source of their own that never
// touches the game's.
class ParticleField {
public:
    // Spawns and moves the particles of `effect` for this frame.
    void update(const ParticleEffect& effect, float dt);
    // Moves on every effect seen this frame and forgets the rest.
    void endFrame(float dt);
    // Camera-facing instances for the quad mesh.
    void appendInstances(const Quat& cameraRotation, std::vector<MeshInstance>& out) const;
    std::size_t count() const;

private:
    struct Mote {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
    };
    struct Emitter {
        std::vector<Mote> motes;
        float owed = 0;  // fractional particles carried to the next frame
        Color color;
        float lifetime = 1;
        float size = 0.2f;
        bool seen = false;
    };

    std::unordered_map<std::uint64_t, Emitter> emitters_;
    std::mt19937 random_{1234};
};

}  // namespace zuvy::frontend
