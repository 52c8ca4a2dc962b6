// The pair test for a trigger volume. A trigger only needs
// to know whether it overlaps a collider, and which part of a compound body does, never
// where and how deep; this answers that in closed form for boxes, spheres and capsules
// (and compounds of them) and leaves one point per overlapping part in the pair's
// manifold, where the contact tracker looks. Bullet's own pair tests compute full contact
// manifolds, several times the work, for the trigger volumes every moving body sits in.
#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <LinearMath/btTransform.h>

class btCollisionShape;
class btPersistentManifold;

namespace engine::detail {

class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObject* body0,
                            const btCollisionObject* body1);
    ~TriggerOverlapAlgorithm() override;

    /// Whether the shape (box, sphere, capsule, or a compound of them) can be tested here.
    static bool Supports(const btCollisionShape& shape);

    void processCollision(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo& dispatchInfo,
                          btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifoldArray) override;

private:
    btPersistentManifold* manifold = nullptr;
};

/// Whether two leaf shapes (box, sphere or capsule) at these poses overlap.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);

} // namespace engine::detail
