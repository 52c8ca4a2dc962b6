// Physics: static queries of the current runtime's physics world.
#pragma once

#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace engine {

class Physics {
public:
    /// Every layer but "Ignore Raycast" (2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest solid collider the ray meets within maxDistance whose object's layer is
    /// in layerMask. Triggers are skipped, and so is a collider the ray starts inside.
    /// Returns false (and leaves `hit` unchanged) when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    /// Every such collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);

    /// World gravity in m/s² (default (0, -9.81, 0)).
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    /// Moves colliders whose transforms code changed now rather than at the next step.
    static void SyncTransforms();
};

} // namespace engine
