#pragma once

// Conversions between our vector types and the physics library's. Only the
// physics backend's own sources include this.

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace zuvy {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace zuvy
