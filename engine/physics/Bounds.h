// An axis-aligned box in world space (collider bounds).
#pragma once

#include "engine/core/MathTypes.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};
    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    // Faces count as inside: with center 0 and size 2 the box runs from -1 to 1, so x = 1 is
    // contained. A zero size contains only the center.
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

} // namespace engine
