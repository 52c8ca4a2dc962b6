// After a step: the collider pairs Bullet found touching, one entry per pair sorted by its
// key, with contact points for pairs that were not touching before.
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {

namespace {

bool IsCompound(const PhysicsObject* o) {
    return o && o->kind == PhysicsObject::Kind::Body && static_cast<const PhysicsBody*>(o)->compound;
}

// Each point is copied out as plain values, so the result no longer depends on Bullet's manifold.
// With surface points at y 1.0 and 0.9 the stored point lies at 0.95, midway between the two.
void AddContact(std::vector<ContactData>& out, const btManifoldPoint& p, bool lowIsBody0) {
    // Bullet's normal points from body 1 toward body 0; ours from the high side to the low.
    Vector3 n = FromBt(p.m_normalWorldOnB);
    Vector3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
    out.push_back({point, lowIsBody0 ? n : -n, p.getDistance()});
}

// A collider without a body counts as standing still. The velocity from before the step is used
// because the solver has already changed the current one.
Vector3 VelocityOf(const ColliderSlot* s) {
    return s->owner ? s->owner->preStepVelocity : Vector3(0);
}

} // namespace

// Puts the pair in serial order whatever order Bullet chose. With serial 7 as body 0 and serial 3
// as body 1, low is s1 and lowIs0 is false, which later flips the normals.
void PhysicsWorldImpl::AddRaw(ColliderSlot* s0, ColliderSlot* s1, const btPersistentManifold* m, int point) {
    bool lowIs0 = s0->serial < s1->serial;
    ColliderSlot* low = lowIs0 ? s0 : s1;
    ColliderSlot* high = lowIs0 ? s1 : s0;
    raw.push_back({ContactTracker::Key(low->serial, high->serial), low, high, m, point, lowIs0});
}

// The entries keep pointers into Bullet's manifolds, so they must be used up before the next step
// changes those.
void PhysicsWorldImpl::CollectRaw() {
    raw.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        // Bullet keeps a manifold for a pair whose bounds overlap even when the shapes do not
        // touch.
        if (points == 0) continue;
        PhysicsObject* o0 = ObjectOf(m->getBody0());
        PhysicsObject* o1 = ObjectOf(m->getBody1());
        // The points of one manifold can lie on different parts of a compound, so each point must
        // find its own collider pair. Otherwise the whole manifold is one pair, marked by point
        // -1.
        bool perPoint = IsCompound(o0) || IsCompound(o1);
        if (!perPoint) {
            ColliderSlot* s0 = SlotOf(o0, -1);
            ColliderSlot* s1 = SlotOf(o1, -1);
            if (s0 && s1) AddRaw(s0, s1, m, -1);
            continue;
        }
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderSlot* s0 = SlotOf(o0, p.m_index0);
            ColliderSlot* s1 = SlotOf(o1, p.m_index1);
            if (s0 && s1) AddRaw(s0, s1, m, k);
        }
    }
    // Sorting brings the entries of one pair together and gives the rising order that the
    // tracker's cursor and merge rely on.
    std::sort(raw.begin(), raw.end(), [](const RawTouch& x, const RawTouch& y) { return x.key < y.key; });
}

void PhysicsWorldImpl::GatherContacts(std::vector<ContactData>& out, size_t begin, size_t end) const {
    for (size_t k = begin; k < end; ++k) {
        const RawTouch& r = raw[k];
        if (r.point >= 0) {
            AddContact(out, r.manifold->getContactPoint(r.point), r.lowIsBody0);
            continue;
        }
        for (int p = 0; p < r.manifold->getNumContacts(); ++p)
            AddContact(out, r.manifold->getContactPoint(p), r.lowIsBody0);
    }
}

void PhysicsWorldImpl::BuildTouches() {
    CollectRaw();
    touches.clear();
    size_t known = 0; // the tracker's pairs, walked along with the sorted keys
    for (size_t i = 0; i < raw.size();) {
        size_t end = i;
        // Finds the run of equal keys: for 5, 5, 9 the first pair takes entries 0 and 1, the
        // second entry 2.
        while (end < raw.size() && raw[end].key == raw[i].key)
            ++end;
        const RawTouch& r = raw[i];
        Touch& t = touches.emplace_back();
        t.key = r.key;
        t.a = r.low->component;
        t.b = r.high->component;
        t.bodyA = r.low->owner ? r.low->owner->component : nullptr;
        t.bodyB = r.high->owner ? r.high->owner->component : nullptr;
        t.trigger = r.low->trigger || r.high->trigger;
        // A pair that was already touching raises no event, so its velocities and contacts would
        // go unread and are not gathered.
        if (!tracker.IsTouching(t.key, known)) {
            t.velocityA = VelocityOf(r.low);
            t.velocityB = VelocityOf(r.high);
            if (!t.trigger) GatherContacts(t.contacts, i, end);
        }
        i = end;
    }
}

} // namespace engine::detail
