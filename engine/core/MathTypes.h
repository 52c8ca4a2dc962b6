// Vector and rotation types of the engine (GLM), and Euler-angle conversions in the
// engine's convention (degrees, Z then X then Y).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Rotation from Euler angles in degrees, applied Z first, then X, then Y.
Quaternion EulerToQuaternion(const Vector3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 QuaternionToEuler(const Quaternion& q);
/// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

} // namespace engine
