/*
 * Solves a segment against a shape in that shape's own frame and hands the entry points back in
 * world space. RayShape checks the shape tree and walks compounds, Single carries the segment into
 * one shape's frame, and Local picks the solver by shape type. The direction is left unnormalised
 * throughout, so the solvers' parameter is already the fraction along the segment. Nothing is
 * shared between calls: results travel through out parameters, written only on a hit.
 */
#include "engine/physics/detail/RayShapes.h"

#include "engine/physics/detail/PrimitiveShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Slab test against an axis-aligned box of half extents `h` about the origin.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, float maxT, float& t, btVector3& n) {
    // The segment is in the box from the latest slab entry to the earliest exit. With half extent
    // 1, o.x = -3 and d.x = 4, the x slab gives t0 = (-1 + 3) / 4 = 0.5 and t1 = 1, entered
    // through the -x face.
    float enter = 0, exit = maxT;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: dividing by d[i] could give infinities or NaN, so the origin
        // alone decides.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
        float s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // Strictly greater, with enter starting at 0: slabs entered at or before the origin leave
        // axis at -1, which marks a start inside the box or on its surface.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (axis < 0) return false; // starts inside
    t = enter;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

// Entry of a ray into a sphere of radius r about `c`.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float maxT, float& t,
               btVector3& n) {
    const btVector3 m = o - c;
    const float a = d.dot(d);
    const float b = m.dot(d);
    const float cc = m.dot(m) - r * r;
    if (cc <= 0 || a <= 0) return false; // starts inside, or no direction
    // Half-b form of the quadratic. From 3 units before the centre of a unit sphere with d 4 long,
    // a = 16, b = -12 and cc = 8, so disc = 16 and hitT = (12 - 4) / 16 = 0.5.
    const float disc = b * b - a * cc;
    // The origin is outside by now, so b > 0 means the segment heads away from the sphere.
    if (disc < 0 || b > 0) return false;
    const float hitT = (-b - std::sqrt(disc)) / a;
    if (hitT < 0 || hitT >= maxT) return false;
    t = hitT;
    n = (m + d * hitT) / r;
    return true;
}

// A capsule along `axis` with its core segment from -half to +half.
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, float half, float r, float maxT, float& t,
                btVector3& n) {
    btVector3 a(0, 0, 0), b(0, 0, 0);
    a[axis] = -half;
    b[axis] = half;
    // Starting inside: the closest point of the core is within the radius.
    const float along = std::clamp(o[axis], -half, half);
    btVector3 core(0, 0, 0);
    core[axis] = along;
    if ((o - core).length2() <= r * r) return false;
    bool found = false;
    float best = maxT;
    btVector3 bestN;
    // The side: a cylinder about the axis, where the hit lies between the caps.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const float qa = d[u] * d[u] + d[v] * d[v];
    if (qa > 1e-12f) {
        const float qb = o[u] * d[u] + o[v] * d[v];
        const float qc = o[u] * o[u] + o[v] * o[v] - r * r;
        const float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            const float s = (-qb - std::sqrt(disc)) / qa;
            const float y = o[axis] + d[axis] * s;
            // Beyond the core's ends the infinite cylinder is not part of the capsule, and the cap
            // spheres decide instead.
            if (s >= 0 && s < best && y >= -half && y <= half) {
                best = s;
                bestN = btVector3(0, 0, 0);
                bestN[u] = (o[u] + d[u] * s) / r;
                bestN[v] = (o[v] + d[v] * s) / r;
                found = true;
            }
        }
    }
    for (const btVector3& cap : {a, b}) {
        float s;
        btVector3 capN;
        // With best as the limit, a cap replaces the side hit or the other cap only when it is
        // nearer.
        if (RaySphere(o, d, cap, r, best, s, capN)) {
            best = s;
            bestN = capN;
            found = true;
        }
    }
    if (!found) return false;
    t = best;
    n = bestN;
    return true;
}

RayShapeResult Local(const btCollisionShape& shape, const btVector3& o, const btVector3& d, float maxT,
                     float& t, btVector3& n) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), maxT, t, n)
                   ? RayShapeResult::Hit
                   : RayShapeResult::Miss;
    case SPHERE_SHAPE_PROXYTYPE:
        return RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), maxT,
                         t, n)
                   ? RayShapeResult::Hit
                   : RayShapeResult::Miss;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        // getHalfHeight leaves out the caps, which is the core half length RayCapsule expects.
        return RayCapsule(o, d, c.getUpAxis(), c.getHalfHeight(), c.getRadius(), maxT, t, n)
                   ? RayShapeResult::Hit
                   : RayShapeResult::Miss;
    }
    default:
        return RayShapeResult::Unsupported;
    }
}

// One plain shape: the entry point, if any, before `maxFraction`.
bool Single(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
            const btVector3& to, float maxFraction, RayShapeHit& hit) {
    // In the shape's frame the ray runs from o along d; its fraction is the parameter.
    const btTransform inv = pose.inverse();
    const btVector3 o = inv * from;
    const btVector3 d = inv.getBasis() * (to - from);
    float t = 0;
    btVector3 n;
    // RayBox accepts an entry exactly at maxT, so the bound is tested again to keep it strict.
    if (Local(shape, o, d, maxFraction, t, n) != RayShapeResult::Hit || t >= maxFraction) return false;
    hit.fraction = t;
    hit.normal = pose.getBasis() * n;
    return true;
}

} // namespace

RayShapeResult RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                        const btVector3& to, float maxFraction,
                        const std::function<void(const RayShapeHit&)>& visit) {
    // The whole tree is checked before the first visit, so Unsupported cannot follow reported hits
    // and the caller's fallback cast does not count a child twice.
    if (!IsPrimitiveOrCompound(shape, true)) return RayShapeResult::Unsupported;
    RayShapeResult result = RayShapeResult::Miss;
    RayShapeHit hit;
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        if (!Single(shape, pose, from, to, maxFraction, hit)) return result;
        visit(hit);
        return RayShapeResult::Hit;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // Children go in index order, not by distance, and against the same maxFraction, so the
    // visitor must pick the nearest itself.
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        const btTransform childPose = pose * compound.getChildTransform(i);
        if (child.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            // A nested compound reports its hits as this child.
            const RayShapeResult r =
                RayShape(child, childPose, from, to, maxFraction, [&](const RayShapeHit& h) {
                    RayShapeHit mine = h;
                    // Each level overwrites the index on the way out, leaving the outermost
                    // compound's child, which SlotOf uses to index a body's parts.
                    mine.childIndex = i;
                    visit(mine);
                });
            if (r == RayShapeResult::Hit) result = r;
            continue;
        }
        if (!Single(child, childPose, from, to, maxFraction, hit)) continue;
        hit.childIndex = i;
        visit(hit);
        result = RayShapeResult::Hit;
    }
    return result;
}

} // namespace engine::detail
