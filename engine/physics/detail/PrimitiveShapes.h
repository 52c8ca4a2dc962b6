// The shapes the closed-form ray and trigger tests solve.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine::detail {

/// A box, a sphere or a capsule.
inline bool IsPrimitive(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

/// A primitive, or a compound of them (of primitives and such compounds when `nested`).
inline bool IsPrimitiveOrCompound(const btCollisionShape& shape, bool nested) {
    if (IsPrimitive(shape)) return true;
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        if (!(nested ? IsPrimitiveOrCompound(child, true) : IsPrimitive(child))) return false;
    }
    return true;
}

} // namespace engine::detail
