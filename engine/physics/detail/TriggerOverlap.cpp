/*
 * Decides whether two collision objects overlap by turning their leaf shapes into world-space
 * boxes or swept spheres and running the test that fits the pair. processCollision walks the
 * leaves of both objects, asks ShapesOverlap about the pairs and records hits as points in a
 * manifold that the algorithm holds from construction to destruction. The points carry child
 * indices, leaf origins and a distance of zero, so they tell which parts overlap but not where or
 * how deep.
 */
#include "engine/physics/detail/TriggerOverlap.h"

#include "engine/physics/detail/PrimitiveShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// A leaf as one of three primitives: a box (half extents), or a swept sphere (a segment
// from a to b with a radius; a sphere has a == b).
struct Leaf {
    bool box = false;
    btTransform pose;
    btVector3 half{0, 0, 0};
    btVector3 a{0, 0, 0}, b{0, 0, 0};
    float radius = 0;
};

Leaf LeafOf(const btCollisionShape& s, const btTransform& pose) {
    Leaf l;
    l.pose = pose;
    switch (s.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        l.box = true;
        l.half = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        l.a = l.b = pose.getOrigin();
        l.radius = static_cast<const btSphereShape&>(s).getRadius();
        break;
    default: { // capsule (Supports() let nothing else through)
        const auto& c = static_cast<const btCapsuleShape&>(s);
        // The half height covers only the straight part, without the round caps. With up axis 1,
        // half height 0.5 and radius 0.2, the local segment runs from (0, -0.5, 0) to (0, 0.5, 0)
        // and the capsule is 1.4 tall.
        btVector3 axis(0, 0, 0);
        axis[c.getUpAxis()] = c.getHalfHeight();
        l.a = pose * -axis;
        l.b = pose * axis;
        l.radius = c.getRadius();
        break;
    }
    }
    return l;
}

// Squared distance from a world point to a box leaf.
float BoxDistance2(const Leaf& box, const btVector3& p) {
    // In the box's own frame each axis can be handled alone. For half extents (1, 1, 1) and a
    // local point (3, 0.5, -2), the excesses are 2, -0.5 and 1, which gives 4 + 1 = 5. A point
    // inside adds nothing and yields exactly 0, which LeavesOverlap relies on.
    const btVector3 local = box.pose.invXform(p);
    float d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::abs(local[i]) - box.half[i];
        if (excess > 0) d2 += excess * excess;
    }
    return d2;
}

// Squared distance between two segments (the classic closest-points construction).
float SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    float s = 0, t = 0;
    // Segments of no length (spheres) are sorted out first, because the divisions below need a and
    // e to be above zero.
    if (a <= 1e-12f && e <= 1e-12f) return r.length2();
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = d1.dot(r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = d1.dot(d2), denom = a * e - b * b;
            // A denominator near zero means parallel segments, where many pairs are equally close;
            // s = 0 is as good a start as another, and t follows from it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves 0..1 it is pinned to that end and s is worked out again for it. From
            // (0,0,0)-(2,0,0) to (3,1,0)-(3,3,0), s is clamped from 1.5 to 1, t comes out as -0.5
            // and becomes 0, s stays 1, and the squared distance is 2.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Separating-axis test of two oriented boxes (face normals of both and their cross products).
bool BoxesOverlap(const Leaf& x, const Leaf& y) {
    const btMatrix3x3& ra = x.pose.getBasis();
    const btMatrix3x3& rb = y.pose.getBasis();
    const btVector3 t = y.pose.getOrigin() - x.pose.getOrigin();
    btVector3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i)
        axes[n++] = ra.getColumn(i);
    for (int i = 0; i < 3; ++i)
        axes[n++] = rb.getColumn(i);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const btVector3 c = ra.getColumn(i).cross(rb.getColumn(j));
            // Near-parallel edges give a cross product close to zero, which has no usable
            // direction; the face normals already cover that case.
            if (c.length2() > 1e-10f) axes[n++] = c;
        }
    for (int k = 0; k < n; ++k) {
        const btVector3& l = axes[k];
        float px = 0, py = 0;
        for (int i = 0; i < 3; ++i) {
            // The cross products are not normalised. That does no harm, since both sides of the
            // comparison below scale with the length of l.
            px += x.half[i] * std::abs(ra.getColumn(i).dot(l));
            py += y.half[i] * std::abs(rb.getColumn(i).dot(l));
        }
        // One separating axis is enough to end the test. Boxes that just touch are not separated,
        // so they count as overlapping.
        if (std::abs(t.dot(l)) > px + py) return false;
    }
    return true;
}

// A swept sphere against a box: the squared distance from the segment to the box is
// convex along the segment, so a short ternary search finds its minimum.
bool SweptSphereBox(const Leaf& s, const Leaf& box) {
    const float r2 = s.radius * s.radius;
    if ((s.b - s.a).length2() <= 0) return BoxDistance2(box, s.a) <= r2;
    float lo = 0, hi = 1;
    // Each pass keeps two thirds of the range, so it shrinks below 1e-5 after about 29 passes. On
    // a tie the minimum lies between the two probes, so dropping the left third loses nothing.
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (BoxDistance2(box, s.a.lerp(s.b, m1)) < BoxDistance2(box, s.a.lerp(s.b, m2)))
            hi = m2;
        else
            lo = m1;
    }
    return BoxDistance2(box, s.a.lerp(s.b, (lo + hi) / 2)) <= r2;
}

bool LeavesOverlap(const Leaf& x, const Leaf& y) {
    if (x.box && y.box) {
        // Most pairs are a part well inside a volume or far from it: settle those first.
        const float reach = x.half.length() + y.half.length();
        // The length of the half extents reaches from centre to corner, so this compares bounding
        // spheres: half extents (1, 2, 2) reach 3.
        if ((y.pose.getOrigin() - x.pose.getOrigin()).length2() > reach * reach) return false;
        if (BoxDistance2(x, y.pose.getOrigin()) == 0 || BoxDistance2(y, x.pose.getOrigin()) == 0) return true;
        return BoxesOverlap(x, y);
    }
    if (x.box) return SweptSphereBox(y, x);
    if (y.box) return SweptSphereBox(x, y);
    // Two swept spheres overlap when their segments come within the sum of the radii; comparing
    // squares saves the root.
    const float r = x.radius + y.radius;
    return SegmentDistance2(x.a, x.b, y.a, y.b) <= r * r;
}

// Calls f with each leaf, its world pose and its child index, or -1 for a shape that is no
// compound. Only one level is opened, so the children of a compound have to be primitives
// themselves.
template <class F> void ForEachLeaf(const btCollisionShape& s, const btTransform& pose, F&& f) {
    if (s.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        f(s, pose, -1);
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(s);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        f(*compound.getChildShape(i), pose * compound.getChildTransform(i), i);
}

} // namespace

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    return LeavesOverlap(LeafOf(a, poseA), LeafOf(b, poseB));
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObject* body0,
                                                 const btCollisionObject* body1)
    : btCollisionAlgorithm(ci) {
    manifold = m_dispatcher->getNewManifold(body0, body1);
}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
    if (manifold) m_dispatcher->releaseManifold(manifold);
}

bool TriggerOverlapAlgorithm::Supports(const btCollisionShape& shape) {
    return IsPrimitiveOrCompound(shape, false);
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                               const btCollisionObjectWrapper* body1Wrap,
                                               const btDispatcherInfo&, btManifoldResult*) {
    // The manifold was made for (body0, body1); the wrappers may come in either order.
    const bool swapped = body0Wrap->getCollisionObject() != manifold->getBody0();
    const btCollisionObjectWrapper* w0 = swapped ? body1Wrap : body0Wrap;
    const btCollisionObjectWrapper* w1 = swapped ? body0Wrap : body1Wrap;
    // The points are rebuilt on each call, so a part that has left the volume does not linger from
    // the step before.
    manifold->clearManifold();
    ForEachLeaf(*w0->getCollisionShape(), w0->getWorldTransform(),
                [&](const btCollisionShape& s0, const btTransform& p0, int i0) {
                    ForEachLeaf(*w1->getCollisionShape(), w1->getWorldTransform(),
                                [&](const btCollisionShape& s1, const btTransform& p1, int i1) {
                                    // Once the manifold is full, further pairs are skipped before
                                    // their overlap test. The return leaves only this callback;
                                    // the loops around it run on to their end.
                                    if (manifold->getNumContacts() >= MANIFOLD_CACHE_SIZE) return;
                                    if (!ShapesOverlap(s0, p0, s1, p1)) return;
                                    btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0),
                                                          btVector3(0, 1, 0), 0);
                                    point.m_positionWorldOnA = p0.getOrigin();
                                    point.m_positionWorldOnB = p1.getOrigin();
                                    point.m_index0 = i0;
                                    point.m_index1 = i1;
                                    manifold->addManifoldPoint(point);
                                });
                });
}

void TriggerOverlapAlgorithm::getAllContactManifolds(btManifoldArray& manifoldArray) {
    if (manifold) manifoldArray.push_back(manifold);
}

} // namespace engine::detail
