// What a Bullet world holds after each step, summed over a run: overlapping pairs, contact
// manifolds, contact points and awake dynamic bodies. Two runs with the same means did the
// same kind of work; the benchmarks report them beside their ratios.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace bench {

struct WorldCensus {
    double pairs = 0, manifolds = 0, contacts = 0, awake = 0;
    int steps = 0;

    void Take(btDiscreteDynamicsWorld& world) {
        ++steps;
        pairs += world.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
        btDispatcher& d = *world.getDispatcher();
        manifolds += d.getNumManifolds();
        for (int i = 0; i < d.getNumManifolds(); ++i)
            contacts += d.getManifoldByIndexInternal(i)->getNumContacts();
        const btCollisionObjectArray& all = world.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
            awake += !all[i]->isStaticOrKinematicObject() && all[i]->isActive();
    }
    double PerStep(double total) const { return steps ? total / steps : 0; }
};

} // namespace bench
