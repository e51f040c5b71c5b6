/*
 * Converts between Euler angles and quaternions, and steps values, points and angles toward
 * targets. Nothing is stored here: smoothDamp leaves its state with the caller, in velocity, which
 * has to be passed back on the next call. quatFromEuler and eulerFromQuat rely on the same order
 * of rotations and must change together.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace zuvy {

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = degrees * kDegToRad;
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding can leave a tiny negative angle, which would read as almost a full turn: -0.0001
    // becomes 359.9999 above and 0 here.
    if (d >= 359.9995f) d = 0;
    return d;
}
}  // namespace

Vec3 eulerFromQuat(const Quat& q) {
    // Matrix of R = Ry * Rx * Rz; glm stores columns, so element (row r, col c) is m[c][r].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0, z = 0;
    // With the pitch at 90 degrees up or down, yaw and roll turn about the same axis and cannot be
    // told apart, so the other branch gives the whole turn to yaw.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // When forward runs along up, their cross product gives no right axis; world z replaces up,
    // and the next line covers a forward along z too. Looking along +y with the default up gives
    // right (-1, 0, 0) and up (0, 0, 1).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f) return target;
    return current + d / len * maxDistance;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerpClamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

// Rises from 0 to length and falls back. With length 3, t = 4 gives 3 - |4 - 3| = 2, and t = -1
// wraps to 5 and gives 1.
float pingPong(float t, float length) {
    if (length <= 0) return 0;
    const float period = length * 2;
    float m = std::fmod(t, period);
    if (m < 0) m += period;
    return length - std::abs(m - length);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Critically damped spring, integrated exactly enough for frame steps.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // maxSpeed acts by shortening the distance the spring sees: 2 with a smoothTime of 0.5 leaves
    // at most 1 unit.
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = (result - target) / std::max(deltaTime, 1e-6f);
    }
    return result;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    Vec3 out;
    // Each axis is damped alone, so maxSpeed bounds each axis and a diagonal move can be faster.
    for (int i = 0; i < 3; ++i) {
        out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    }
    return out;
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

// The shorter way round, with its sign: 350 to 10 gives -340, then 20.
float deltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    // The result is not wrapped: from 350 toward 10 with a maxDelta of 30 it is 370.
    if (std::abs(d) <= maxDelta) return current + d;
    return current + (d > 0 ? maxDelta : -maxDelta);
}

}  // namespace zuvy
