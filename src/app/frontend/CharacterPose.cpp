#include "app/frontend/CharacterPose.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"

namespace zuvy::frontend {

namespace {

bool mentions(const std::string& state, const char* word) {
    std::string lower(state.size(), ' ');
    std::transform(state.begin(), state.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

}  // namespace

Mat4 CharacterPose::offset(const Animator& animator) {
    return offset(animator.currentState(), animator.stateTime());
}

Mat4 CharacterPose::offset(const std::string& state, float t) {
    Mat4 m(1.0f);
    if (state.empty()) return m;
    // Death first: "Die2" must not read as anything else. A fall tips the
    // body over about the feet and lifts it by about half its thickness, so
    // that it lies on the ground rather than sinking into it. "Die" (caught
    // from behind) falls forward, on her face; the others backward.
    if (mentions(state, "die") || mentions(state, "dead") || mentions(state, "defeat")) {
        const float fall = std::min(t / 0.4f, 1.0f);
        const bool forward = mentions(state, "die") && !mentions(state, "die2");
        m = glm::translate(m, Vec3(0, 0.25f * fall, 0));
        return glm::rotate(m, (forward ? 1.5f : -1.5f) * fall, Vec3(1, 0, 0));
    }
    if (mentions(state, "run") || mentions(state, "walk") || mentions(state, "chase")) {
        const float bob = std::abs(std::sin(t * 12.0f)) * 0.12f;
        m = glm::translate(m, Vec3(0, bob, 0));
        return glm::rotate(m, 0.15f, Vec3(1, 0, 0));
    }
    if (mentions(state, "win") || mentions(state, "happy") || mentions(state, "yay") || mentions(state, "found")) {
        return glm::translate(m, Vec3(0, std::abs(std::sin(t * 6.0f)) * 0.35f, 0));
    }
    if (mentions(state, "throw")) {
        const float swing = std::sin(std::min(t / 0.5f, 1.0f) * 3.14159f);
        return glm::rotate(m, -0.35f * swing, Vec3(1, 0, 0));
    }
    if (mentions(state, "sad") || mentions(state, "cry")) {
        m = glm::rotate(m, 0.3f, Vec3(1, 0, 0));
        return glm::scale(m, Vec3(1, 0.94f, 1));
    }
    if (mentions(state, "hit") || mentions(state, "scared")) {
        return glm::rotate(m, std::sin(t * 30.0f) * 0.12f, Vec3(0, 0, 1));
    }
    // Idle: a slow breath, so a waiting character does not look frozen.
    return glm::scale(m, Vec3(1, 1 + 0.015f * std::sin(t * 2.5f), 1));
}

}  // namespace zuvy::frontend
