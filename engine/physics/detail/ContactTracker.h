// ContactTracker: remembers which collider pairs touch and turns the changes between two
// physics steps into enter and exit events, delivered to the components of both sides.
// It knows nothing of the simulation: the physics world hands it the pairs touching
// after each step. See PhysicsWorld.h for the delivery rules.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
} // namespace engine

namespace engine::detail {

/// One contact of a pair, in the pair's own order (a, b).
struct ContactData {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0}; ///< from b toward a
    float separation = 0;
};

/// A pair touching after a step. `a` is the collider enabled first.
struct Touch {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    bool trigger = false;
    Vector3 velocityA{0, 0, 0}; ///< before the step
    Vector3 velocityB{0, 0, 0};
    std::vector<ContactData> contacts; ///< filled for pairs that were not touching before
};

class ContactTracker {
public:
    /// The key of the pair of colliders with these serials, in either order.
    static uint64_t Key(uint32_t serialA, uint32_t serialB);

    bool IsTouching(uint64_t key) const;
    /// The same for keys asked in increasing order: `cursor` (0 for the first key) walks
    /// the sorted pairs once instead of searching them for every key.
    bool IsTouching(uint64_t key, size_t& cursor) const;
    size_t Count() const { return pairs.size(); }

    /// `touches`: the pairs touching now, sorted by key, one entry per key. Delivers the
    /// exits, then the enters.
    void Update(std::vector<Touch>& touches);
    /// A collider leaves the world: ends its pairs, telling the other sides at once.
    void RemoveCollider(uint32_t serial);
    /// Forgets every pair without events (world shutdown).
    void Clear();

private:
    struct Pair {
        uint64_t key = 0;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        bool trigger = false;
        bool entered = false; // the enter event was delivered
    };
    struct Event {
        bool enter = false;
        bool done = false;
        Pair pair;
        Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
        std::vector<ContactData> contacts;
    };

    void Merge(std::vector<Touch>& touches);
    void DeliverPending();
    void Deliver(const Event& e);
    void DeliverExitToOtherSide(const Pair& p, uint32_t removedSerial);
    Pair* FindPair(uint64_t key);

    std::vector<Pair> pairs; // sorted by key
    std::vector<Pair> merged;
    std::vector<Event> pending;
};

} // namespace engine::detail
