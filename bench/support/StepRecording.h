// What code changed on a Bullet world's objects between its steps (poses set, velocities
// set, bodies woken or put to sleep), taken from inside that world's steps, so that a
// WorldCopy of it can be driven the same way: before each of its own steps, the copy gets
// the changes the source got before the same step, with the source's values.
//
// The changes are found by comparing each object at the start of a step with how the
// previous step left it. Anything else that changes between steps (objects or joints added
// or removed, masses, gravity, filters, forces other than gravity) is not replayed and
// leaves `error()` set instead.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class WorldCopy;

class StepRecording {
public:
    StepRecording() = default;
    StepRecording(const StepRecording&) = delete;
    StepRecording& operator=(const StepRecording&) = delete;
    ~StepRecording() { Stop(); }

    /// Follows `source`'s steps from now on; `copy` (made of `source` just now) names its objects.
    void Start(btDiscreteDynamicsWorld& source, const WorldCopy& copy);
    void Stop();

    /// Applies what changed before recorded step `step` to `copy` (a copy like the one given
    /// to Start, stepped as many times as the source had been).
    void Apply(size_t step, WorldCopy& copy) const;

    size_t steps() const { return stepStart.size(); }
    size_t changes() const { return changed.size(); }
    /// Each followed object's position after the last recorded step, in the copy's order.
    const std::vector<btVector3>& lastPositions() const { return last; }
    const std::string& error() const { return failure; }

private:
    enum Field : uint8_t { Pose = 1, Interpolation = 2, Velocity = 4, Spin = 8, Activation = 16 };
    struct State {
        btTransform pose, interpolation;
        btVector3 velocity, spin;
        int activation = 0;
        btScalar deactivationTime = 0;
    };
    struct Change {
        int index = 0;
        uint8_t fields = 0;
        State to;
    };
    // What must not change between steps: checked, not replayed.
    struct Fixed {
        int flags = 0, group = 0, mask = 0;
        btScalar inverseMass = 0, linearDamping = 0, angularDamping = 0;
        btVector3 linearFactor{0, 0, 0}, angularFactor{0, 0, 0}, gravity{0, 0, 0};
        bool operator==(const Fixed&) const = default;
    };
    struct Followed {
        const btCollisionObject* object = nullptr;
        int index = 0;
        State state;
        Fixed fixed;
    };

    btDiscreteDynamicsWorld* source = nullptr;
    int objectCount = 0, jointCount = 0;
    std::vector<Followed> followed;
    std::vector<Change> changed;
    std::vector<size_t> stepStart;
    std::vector<btVector3> last;
    std::string failure;

    static State Read(const btCollisionObject& o);
    static Fixed ReadFixed(const btCollisionObject& o);
    static void PreTick(btDynamicsWorld* world, btScalar dt);
    static void PostTick(btDynamicsWorld* world, btScalar dt);
    void BeforeStep();
    void AfterStep();
    void Fail(const std::string& why) {
        if (failure.empty()) failure = why;
    }
};

} // namespace bench
