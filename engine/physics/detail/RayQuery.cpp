// Ray casts: the broadphase walk along the ray, each shape solved in closed form where it
// can be, hits filtered by layer and trigger and sorted by distance.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/RayShapes.h"

#include <cmath>

namespace engine::detail {

namespace {

// Rays are cut at this length so that an "infinite" cast stays finite for Bullet.
constexpr float kMaxRayLength = 1e5f;
// A nearest-hit ray longer than this is first cast this far.
constexpr float kNearRay = 32.0f;

struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorldImpl& impl;
    int layerMask;
    Vector3 origin;
    bool all;
    struct Hit {
        ColliderSlot* slot;
        float fraction;
        Vector3 normal;
    };
    std::vector<Hit> hits;

    RayCallback(const PhysicsWorldImpl& i, int mask, const Vector3& o, bool everyHit)
        : impl(i), layerMask(mask), origin(o), all(everyHit) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(proxy->m_collisionFilterGroup & layerMask)) return false;
        const PhysicsObject* o = ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return o && !o->trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Add(r.m_collisionObject, index, r.m_hitFraction, n);
        return m_closestHitFraction;
    }

    void Add(const btCollisionObject* object, int index, float fraction, const btVector3& normal) {
        ColliderSlot* s = impl.SlotOf(ObjectOf(object), index);
        if (!s || s->trigger ||
            !(PhysicsWorldImpl::LayerBit(s->component->gameObject()->layer()) & layerMask))
            return;
        // A ray that starts inside a collider does not hit it.
        if (s->component->ContainsPoint(origin)) return;
        Hit h{s, fraction, FromBt(normal.normalized())};
        if (all) {
            hits.push_back(h);
            return;
        }
        if (fraction < m_closestHitFraction) {
            m_closestHitFraction = fraction;
            m_collisionObject = object;
            hits.assign(1, h);
        }
    }
};

// Walks the objects whose bounds the ray crosses and solves each shape in closed form
// (Bullet's own walk would run a general convex cast for every box and sphere).
struct BroadphaseRay : btBroadphaseRayCallback {
    RayCallback& result;
    btVector3 from, to;

    BroadphaseRay(RayCallback& r, const btVector3& a, const btVector3& b) : result(r), from(a), to(b) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const RayShapeResult r = RayShape(
            *object->getCollisionShape(), object->getWorldTransform(), from, to, result.m_closestHitFraction,
            [&](const RayShapeHit& h) { result.Add(object, h.childIndex, h.fraction, h.normal); });
        if (r == RayShapeResult::Unsupported) {
            btTransform a, b;
            a.setIdentity();
            b.setIdentity();
            a.setOrigin(from);
            b.setOrigin(to);
            btCollisionWorld::rayTestSingle(a, b, object, object->getCollisionShape(),
                                            object->getWorldTransform(), result);
        }
        return true;
    }
};

void Walk(btBroadphaseInterface& broadphase, RayCallback& cb, const Vector3& origin, const Vector3& dir,
          float length) {
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    BroadphaseRay walk(cb, from, to);
    broadphase.rayTest(from, to, walk);
}

} // namespace

std::vector<RaycastHit> PhysicsWorldImpl::Cast(const Ray& ray, float maxDistance, int layerMask, bool all) {
    Sync();
    std::vector<RaycastHit> out;
    float length = std::min(maxDistance, kMaxRayLength);
    if (!(length > 0) || !std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z)) return out;
    Vector3 dir = ray.direction;
    if (!(glm::length(dir) > 0)) return out;
    dir = glm::normalize(dir);
    RayCallback cb(*this, layerMask, ray.origin, all);
    // Bullet's walk visits everything along the whole segment, however near the first
    // hit: a nearest-hit query looks close by first (aim rays are 1 km long, and most
    // end on the ground a few metres away).
    if (!all && length > kNearRay) {
        Walk(broadphase, cb, ray.origin, dir, kNearRay);
        if (!cb.hits.empty()) length = kNearRay;
    }
    if (cb.hits.empty()) Walk(broadphase, cb, ray.origin, dir, length);
    std::stable_sort(
        cb.hits.begin(), cb.hits.end(),
        [](const RayCallback::Hit& x, const RayCallback::Hit& y) { return x.fraction < y.fraction; });
    for (const auto& h : cb.hits) {
        RaycastHit hit;
        hit.distance = h.fraction * length;
        hit.point = ray.origin + dir * hit.distance;
        hit.normal = h.normal;
        Collider* c = h.slot->component;
        hit.collider = c;
        Rigidbody* body = h.slot->owner ? h.slot->owner->component : nullptr;
        hit.rigidbody = body;
        hit.transform = body ? body->transform() : c->transform();
        out.push_back(hit);
    }
    return out;
}

} // namespace engine::detail
