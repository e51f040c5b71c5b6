#include "app/frontend/gl/CharacterPose.h"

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

Mat4 CharacterPose::offset(const Animator& animator) { return offset(animator.currentState(), animator.stateTime()); }

Mat4 CharacterPose::offset(const std::string& state, float stateTime) {
    Mat4 m(1.0f);
    if (state.empty()) return m;
    // Death first: "Die2" must not read as anything else. A fall tips the
    // body over about the feet and lifts it by about half its thickness, so
    // that it lies on the ground rather than sinking into it. "Die" (caught
    // from behind) falls forward, on her face; the others backward.
    if (mentions(state, "die") || mentions(state, "dead") || mentions(state, "defeat")) {
        const float fall = std::min(stateTime / 0.4f, 1.0f);
        const bool forward = mentions(state, "die") && !mentions(state, "die2");
        m = glm::translate(m, Vec3(0, 0.25f * fall, 0));
        return glm::rotate(m, (forward ? 1.5f : -1.5f) * fall, Vec3(1, 0, 0));
    }
    if (mentions(state, "run") || mentions(state, "walk") || mentions(state, "chase")) {
        const float bob = std::abs(std::sin(stateTime * 12.0f)) * 0.12f;
        m = glm::translate(m, Vec3(0, bob, 0));
        return glm::rotate(m, 0.15f, Vec3(1, 0, 0));
    }
    if (mentions(state, "win") || mentions(state, "happy") || mentions(state, "yay") || mentions(state, "found")) {
        return glm::translate(m, Vec3(0, std::abs(std::sin(stateTime * 6.0f)) * 0.35f, 0));
    }
    if (mentions(state, "throw")) {
        const float swing = std::sin(std::min(stateTime / 0.5f, 1.0f) * 3.14159f);
        return glm::rotate(m, -0.35f * swing, Vec3(1, 0, 0));
    }
    if (mentions(state, "sad") || mentions(state, "cry")) {
        m = glm::rotate(m, 0.3f, Vec3(1, 0, 0));
        return glm::scale(m, Vec3(1, 0.94f, 1));
    }
    if (mentions(state, "hit") || mentions(state, "scared")) {
        return glm::rotate(m, std::sin(stateTime * 30.0f) * 0.12f, Vec3(0, 0, 1));
    }
    // Idle: a slow breath, so a waiting character does not look frozen.
    return glm::scale(m, Vec3(1, 1 + 0.015f * std::sin(stateTime * 2.5f), 1));
}

std::optional<Mat4> CharacterPose::limb(const Animator& animator, std::string_view part) {
    return limb(animator.currentState(), animator.stateTime(), part);
}

std::optional<Mat4> CharacterPose::limb(const std::string& state, float stateTime, std::string_view part) {
    const bool armL = part == "ArmL", armR = part == "ArmR", legL = part == "LegL", legR = part == "LegR";
    const bool head = part == "Head";
    if (!(armL || armR || legL || legR || head)) return std::nullopt;
    // About x a positive angle swings a limb backwards (and tips the head
    // down); about z it lifts the left arm out to the side when negative
    // and the right one when positive.
    float pitch = 0, roll = 0, yaw = 0;
    const float side = armL || legL ? 1.0f : -1.0f;  // left and right swing in opposition
    if (mentions(state, "die") || mentions(state, "dead") || mentions(state, "defeat")) {
        const float fall = std::min(stateTime / 0.4f, 1.0f);
        if (armL || armR) roll = -side * 1.2f * fall;
        if (legL || legR) roll = -side * 0.25f * fall;
    } else if (mentions(state, "run") || mentions(state, "walk") || mentions(state, "chase")) {
        const float stride = std::sin(stateTime * 11.0f);
        if (legL || legR) pitch = side * 0.65f * stride;
        if (armL || armR) pitch = -side * 0.55f * stride;
        if (armL || armR) roll = -side * 0.12f;
    } else if (mentions(state, "win") || mentions(state, "happy") || mentions(state, "yay") ||
               mentions(state, "found")) {
        // Both arms up, waving.
        if (armL || armR) roll = -side * (2.45f + 0.3f * std::sin(stateTime * 9.0f));
        if (head) pitch = -0.15f;
    } else if (mentions(state, "throw")) {
        if (armR) {
            // Back to wind up, over the shoulder at the release (0.45 s), then down.
            if (stateTime < 0.25f) pitch = 1.1f * (stateTime / 0.25f);
            else if (stateTime < 0.45f) pitch = 1.1f - 3.3f * ((stateTime - 0.25f) / 0.2f);
            else pitch = -2.2f * std::max(0.0f, 1.0f - (stateTime - 0.45f) / 0.55f);
        }
        if (armL) pitch = -0.5f;
        if (legL) pitch = -0.3f;
        if (legR) pitch = 0.25f;
    } else if (mentions(state, "sad") || mentions(state, "cry")) {
        if (armL || armR) {
            pitch = -0.25f;
            roll = side * 0.12f;
        }
        if (head) pitch = 0.4f;
    } else if (mentions(state, "hit") || mentions(state, "scared")) {
        if (armL || armR) {
            pitch = -2.1f;
            roll = side * 0.35f;
        }
        if (head) pitch = -0.2f + 0.08f * std::sin(stateTime * 30.0f);
    } else {
        // Idle: a little sway, and a glance about now and then.
        if (armL || armR) roll = -side * (0.06f + 0.04f * std::sin(stateTime * 2.5f));
        if (head) yaw = 0.25f * std::sin(stateTime * 0.7f) * std::sin(stateTime * 0.31f);
    }
    Mat4 m(1.0f);
    if (yaw != 0) m = glm::rotate(m, yaw, Vec3(0, 1, 0));
    if (roll != 0) m = glm::rotate(m, roll, Vec3(0, 0, 1));
    if (pitch != 0) m = glm::rotate(m, pitch, Vec3(1, 0, 0));
    return m;
}

}  // namespace zuvy::frontend
