/*
 * Simulates the motes of particle effects, keyed by the effect's id, and turns them into sprite
 * instances. In a frame, update spawns what each effect is due, then endFrame ages, moves and
 * removes motes, including those just spawned; appendInstances only reads the result.
 */
#include "app/frontend/gl/ParticleField.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/effects/ParticleEffect.h"

namespace zuvy::frontend {

namespace {
// A stuck emitter (huge rate, long life) must not eat the frame.
constexpr std::size_t kMaxMotesPerEffect = 400;
constexpr float kGravity = -4.0f;

std::uint64_t keyOf(const ParticleEffect& effect) {
    return (static_cast<std::uint64_t>(effect.id().index) << 32) | effect.id().generation;
}
}  // namespace

void ParticleField::update(const ParticleEffect& effect, float dt) {
    Emitter& e = emitters_[keyOf(effect)];
    e.seen = true;
    e.color = effect.color;
    // The minimum keeps the division by lifetime in appendInstances away from zero.
    e.lifetime = std::max(effect.lifetime, 0.05f);
    e.size = effect.startSize;
    // A stopped effect spawns nothing, but it is already marked as seen and its existing motes
    // live on.
    if (!effect.isPlaying()) return;
    // At a rate of 30 and 60 frames a second each frame adds 0.5, so one mote appears every other
    // frame.
    e.owed += std::max(effect.rate, 0.0f) * dt;
    const Vec3 origin = effect.transform().position();
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    while (e.owed >= 1.0f && e.motes.size() < kMaxMotesPerEffect) {
        e.owed -= 1.0f;
        // The upward part is at least 0.6, so the direction never has zero length when normalized.
        Vec3 dir(spread(random_), 0.6f + 0.4f * std::abs(spread(random_)), spread(random_));
        e.motes.push_back({origin, glm::normalize(dir) * effect.startSpeed, 0});
    }
    // At the cap the debt would keep growing and burst out once motes expire, so at most one is
    // carried over.
    e.owed = std::min(e.owed, 1.0f);
}

void ParticleField::endFrame(float dt) {
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        Emitter& e = it->second;
        for (Mote& m : e.motes) {
            m.age += dt;
            m.velocity.y += kGravity * dt;
            m.position += m.velocity * dt;
        }
        std::erase_if(e.motes, [&](const Mote& m) { return m.age >= e.lifetime; });
        // An effect gone from the scene takes its motes along once they are spent.
        if (!e.seen && e.motes.empty()) {
            it = emitters_.erase(it);
        } else {
            e.seen = false;
            ++it;
        }
    }
}

void ParticleField::appendInstances(const Quat& cameraRotation, std::vector<MeshInstance>& out) const {
    const Mat4 facing = glm::mat4_cast(cameraRotation);
    for (const auto& [key, e] : emitters_)
        for (const Mote& m : e.motes) {
            const float life = 1.0f - m.age / e.lifetime;
            MeshInstance inst;
            // Applied right to left: scale, turn to the camera, move into place. Motes shrink to
            // half size over their life.
            inst.model = glm::translate(Mat4(1.0f), m.position) * facing *
                         glm::scale(Mat4(1.0f), Vec3(e.size * (0.5f + 0.5f * life)));
            // Full alpha for the first half of the life, then a linear fade: with a quarter left,
            // alpha is halved.
            inst.color = Vec4(e.color.r, e.color.g, e.color.b, e.color.a * std::min(1.0f, life * 2));
            inst.params = Vec4(1, 1, 1, 0);
            out.push_back(inst);
        }
}

std::size_t ParticleField::count() const {
    std::size_t n = 0;
    for (const auto& [key, e] : emitters_) n += e.motes.size();
    return n;
}

}  // namespace zuvy::frontend
