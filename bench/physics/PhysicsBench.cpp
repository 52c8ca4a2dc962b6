// The engine's physics against Bullet alone: 200 bodies (boxes, spheres and capsules
// dropped in a pile on a floor, and ten chains of four jointed capsules swinging from
// fixed points) stepped 600 times at 1/60 s. EngineFrames runs whole headless engine
// frames; BulletAlone builds the same bodies with the same settings straight in Bullet
// and calls stepSimulation. PhysicsOverhead times both in each iteration and reports
// the ratio (engine / Bullet) and each run's mean final height as a check that both
// simulate the same thing.
#include "engine/app/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "bench/support/BulletBaseline.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;
// 600 steps of 1/60 s make 10 simulated seconds.
constexpr int kSteps = 600;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kChains = 10;
constexpr int kLinks = 4;

// One free body of the pile: its kind (0 box, 1 sphere, 2 capsule) and start.
struct BodyPlan {
    int kind;
    Vector3 position;
};

// The one source of the pile for both scenes, so they get the same bodies in the same order. There
// are 4 x 8 x 5 bodies, and the kind cycles along each axis: x 2, z 1, layer 1 gives 4 % 3 = 1, a
// sphere at (-1.7, 2.4, -1.2). The 1.3 and 1.4 spacings exceed the largest body size, so nothing
// starts in contact.
std::vector<BodyPlan> Pile() {
    std::vector<BodyPlan> out;
    for (int layer = 0; layer < 4; ++layer)
        for (int x = 0; x < 8; ++x)
            for (int z = 0; z < 5; ++z)
                out.push_back({(x + z + layer) % 3,
                               Vector3(x * 1.3f - 4.5f + layer * 0.2f, 1 + layer * 1.4f, z * 1.3f - 2.5f)});
    return out; // 160 bodies
}

// The fixed point a chain hangs from. The tops run from x = -7 to x = 6.5 at height 6, along z =
// -6, behind the pile.
Vector3 ChainTop(int chain) {
    return Vector3(chain * 1.5f - 7, 6, -6);
}

// ---- through the engine ------------------------------------------------------------

struct EngineScene {
    std::unique_ptr<engine::Engine> eng;
    // Plain pointers to transforms of the engine's objects, not owned here. MeanHeight must read
    // them while eng is still alive.
    std::vector<engine::Transform*> bodies;
};

EngineScene BuildEngineScene() {
    using namespace engine;
    EngineScene s;
    EngineOptions o;
    o.headless = true;
    o.inMemoryStore = true;
    o.logLevel = "error";
    s.eng = std::make_unique<Engine>(o);
    GameObject* ground = GameObject::Create("Ground");
    // The ground is 1 thick and centred at -0.5, so its top face lies at y = 0. It gets no
    // Rigidbody and stays put.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (const BodyPlan& plan : Pile()) {
        GameObject* g = GameObject::Create("Body");
        g->transform()->SetPosition(plan.position);
        if (plan.kind == 0) g->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
        if (plan.kind == 1) g->AddComponent<SphereCollider>()->SetRadius(0.4f);
        if (plan.kind == 2) {
            auto* c = g->AddComponent<CapsuleCollider>();
            c->SetRadius(0.25f);
            c->SetHeight(1);
        }
        g->AddComponent<Rigidbody>();
        s.bodies.push_back(g->transform());
    }
    for (int c = 0; c < kChains; ++c) {
        Rigidbody* above = nullptr;
        for (int i = 0; i < kLinks; ++i) {
            GameObject* g = GameObject::Create("Link");
            // Link centres lie half a link below their joints: 5.5, 4.5, 3.5 and 2.5 under a top
            // at 6, so links of height 1 meet end to end.
            g->transform()->SetPosition(ChainTop(c) - Vector3(0, 0.5f + i, 0));
            auto* cap = g->AddComponent<CapsuleCollider>();
            cap->SetRadius(0.15f);
            cap->SetHeight(1);
            Rigidbody* rb = g->AddComponent<Rigidbody>();
            Joint* j = nullptr;
            // Even chains use hinges and odd ones character joints, five of each. The Bullet scene
            // must split them the same way.
            if (c % 2 == 0) {
                auto* h = g->AddComponent<HingeJoint>();
                h->SetAxis({0, 0, 1});
                j = h;
            } else {
                j = g->AddComponent<CharacterJoint>();
            }
            j->SetAnchor({0, 0.5f, 0});
            // The first link has no body above it and is left unconnected, which pins it to a
            // fixed point; the others hang from the link before.
            if (above) j->SetConnectedBody(above);
            // The push on the lowest link is what makes the chain swing; it would otherwise hang
            // straight down at rest.
            if (i == kLinks - 1) rb->SetVelocity({3, 0, 1});
            above = rb;
            s.bodies.push_back(g->transform());
        }
    }
    return s;
}

double MeanHeight(const EngineScene& s) {
    double sum = 0;
    for (auto* t : s.bodies)
        sum += t->position().y;
    return sum / static_cast<double>(s.bodies.size());
}

// ---- Bullet alone, with the settings the engine gives the same bodies --------------

struct BulletScene : bench::BulletBaseline {
    std::vector<btRigidBody*> bodies;

    // Makes a body of mass 1 and hands it and its shape over to AddDynamic; the list keeps a plain
    // pointer for MeanHeight. `inscribed` is the radius of the largest sphere that fits in the
    // shape and sizes the continuous collision settings.
    btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, const Vector3& p, float inscribed) {
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // Bullet scales angular velocity by (1 - damping)^dt each step, so this value gives a
        // decay of exp(-0.05 dt).
        body->setDamping(0, 1 - std::exp(-0.05f));
        // Bullet multiplies the frictions of two touching bodies, so the square root on each side
        // gives 0.6 for the pair.
        body->setFriction(std::sqrt(0.6f));
        body->setRestitution(0);
        // Continuous collision starts once a body moves more than half its inscribed radius in a
        // step: 0.2 for a box, which is 12 units per second at 60 steps.
        body->setCcdMotionThreshold(inscribed * 0.5f);
        body->setCcdSweptSphereRadius(inscribed * 0.8f);
        btRigidBody* raw = AddDynamic(std::move(body), std::move(shape), 1, -1);
        bodies.push_back(raw);
        return raw;
    }

    BulletScene() {
        // btBoxShape takes half extents, so this is the engine scene's 200 x 1 x 200 ground.
        auto groundShape = std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100));
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(groundShape.get());
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground->setFriction(std::sqrt(0.6f));
        ground->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(ground.get(), 1, -1);
        // The world holds only raw pointers to the shape and the object, so both are moved into
        // the lists that keep them alive.
        shapes.push_back(std::move(groundShape));
        objects.push_back(std::move(ground));
        for (const BodyPlan& plan : Pile()) {
            if (plan.kind == 0) {
                auto box = std::make_unique<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f));
                box->setMargin(0.04f);
                AddBody(std::move(box), plan.position, 0.4f);
            }
            if (plan.kind == 1) AddBody(std::make_unique<btSphereShape>(0.4f), plan.position, 0.4f);
            // Bullet's capsule height runs between the centres of the end spheres: 0.5 + 2 x 0.25
            // = 1, the full height set on the engine's capsule. The links' 0.7 + 2 x 0.15 = 1
            // works the same way.
            if (plan.kind == 2) AddBody(std::make_unique<btCapsuleShape>(0.25f, 0.5f), plan.position, 0.25f);
        }
        for (int c = 0; c < kChains; ++c) {
            btRigidBody* above = nullptr;
            for (int i = 0; i < kLinks; ++i) {
                btRigidBody* rb = AddBody(std::make_unique<btCapsuleShape>(0.15f, 0.7f),
                                          ChainTop(c) - Vector3(0, 0.5f + i, 0), 0.15f);
                btTransform inA(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0));
                btRigidBody& other = above ? *above : btTypedConstraint::getFixedBody();
                btVector3 top(ChainTop(c).x, ChainTop(c).y - i, ChainTop(c).z);
                // The joint's world point, expressed in the other body's frame. For link 1 the
                // point is at y = 5 and the link above is centred at 5.5, giving -0.5, its lower
                // end.
                btTransform inB =
                    other.getWorldTransform().inverse() * btTransform(btQuaternion::getIdentity(), top);
                std::unique_ptr<btTypedConstraint> j;
                // A Bullet hinge turns about the z axis of its frames, so the unrotated frames
                // match the engine scene's axis (0, 0, 1).
                if (c % 2 == 0)
                    j = std::make_unique<btHingeConstraint>(*rb, other, inA, inB);
                else {
                    auto cone = std::make_unique<btConeTwistConstraint>(*rb, other, inA, inB);
                    // The engine scene leaves its character joints' limits at their defaults;
                    // these angles have to agree with them for the ratio to be fair.
                    cone->setLimit(glm::radians(40.0f), glm::radians(40.0f), glm::radians(70.0f));
                    j = std::move(cone);
                }
                AddJoint(std::move(j));
                if (i == kLinks - 1) rb->setLinearVelocity(btVector3(3, 0, 1));
                above = rb;
            }
        }
    }

    double MeanHeight() const {
        double sum = 0;
        for (auto* b : bodies)
            sum += b->getWorldTransform().getOrigin().y();
        return sum / static_cast<double>(bodies.size());
    }
};

using Clock = std::chrono::steady_clock;

double RunEngine(double* meanHeight) {
    EngineScene s = BuildEngineScene();
    s.eng->StepFrame(); // the first frame builds the bodies; then time 600 steps
    auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i)
        s.eng->StepFrame(kDt);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Read after the clock has stopped, so the check costs no measured time; null skips it.
    if (meanHeight) *meanHeight = MeanHeight(s);
    return seconds;
}

double RunBullet(double* meanHeight) {
    auto s = std::make_unique<BulletScene>();
    // With 0 substeps Bullet advances by exactly the given time in a single step, with no
    // fixed-step accumulator.
    s->world.stepSimulation(kDt, 0, kDt); // matches the engine's first frame
    auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i)
        s->world.stepSimulation(kDt, 0, kDt);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (meanHeight) *meanHeight = s->MeanHeight();
    return seconds;
}

void EngineFrames(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(RunEngine(nullptr));
}

void BulletAlone(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(RunBullet(nullptr));
}

// Each iteration runs both sides from fresh scenes, so a slow spell of the machine tends to touch
// both. The times are summed over the iterations, while the heights are those of the last one.
void PhysicsOverhead(benchmark::State& state) {
    double engineTotal = 0, bulletTotal = 0, engineHeight = 0, bulletHeight = 0;
    for (auto _ : state) {
        double b = RunBullet(&bulletHeight);
        double e = RunEngine(&engineHeight);
        bulletTotal += b;
        engineTotal += e;
        state.SetIterationTime(e + b);
    }
    state.counters["engine_ms"] = engineTotal * 1000 / static_cast<double>(state.iterations());
    state.counters["bullet_ms"] = bulletTotal * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = engineTotal / bulletTotal;
    state.counters["mean_y_engine"] = engineHeight;
    state.counters["mean_y_bullet"] = bulletHeight;
}

} // namespace

// Manual time counts just what SetIterationTime is given, which leaves scene building and teardown
// out of the result.
BENCHMARK(BulletAlone)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EngineFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsOverhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
