/*
 * Drives a particle emitter through stepped frames and checks what its particle list holds: where
 * particles are, how they fade, and when they die or are cleared. Most tests build the emitter
 * with one helper, call Play, advance time through the fixture and read the particles back; the
 * last reads its emitter from a prefab instead. The time scale is set through a static call, so a
 * test that sets it to 0 puts it back to 1 before it ends.
 */
#include "support/EngineFixture.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testsupport::EngineFixture {
public:
    // The tests' expected numbers follow from these values. Gravity, spread and the choice of
    // clock keep their defaults, so a test that depends on one of them sets it itself.
    ParticleSystem* Emitter(const Vector3& at) {
        GameObject* g = GameObject::Create("Fx");
        g->transform()->SetPosition(at);
        auto* p = g->AddComponent<ParticleSystem>();
        p->burstCount = 12;
        p->lifetime = 1;
        p->startSpeed = 4;
        p->startColor = Color(1, 0, 0, 1);
        p->endColor = Color(0, 0, 1, 0);
        p->startSize = 0.4f;
        p->endSize = 0;
        return p;
    }
};

} // namespace

TEST_F(ParticleSystemTest, PlayEmitsABurstThatFliesFadesAndDies) {
    ParticleSystem* p = Emitter({1, 2, 3});
    StepFrames(1);
    EXPECT_FALSE(p->isPlaying()) << "nothing plays until asked";
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    ASSERT_EQ(p->particleCount(), 12);
    for (const Particle& q : p->particles())
        EXPECT_EQ(q.position, Vector3(1, 2, 3));
    // Half of the lifetime of 1 has passed: red has gone from 1 to 0.5, blue from 0 to 0.5 and
    // size from 0.4 to 0.2. The tolerances leave room for rounding to whole frames.
    StepSeconds(0.5f);
    ASSERT_EQ(p->particleCount(), 12);
    for (const Particle& q : p->particles()) {
        EXPECT_GT(glm::length(q.position - Vector3(1, 2, 3)), 0.5f);
        EXPECT_NEAR(q.color.r, 0.5f, 0.02f);
        EXPECT_NEAR(q.color.b, 0.5f, 0.02f);
        EXPECT_NEAR(q.size, 0.2f, 0.01f);
    }
    // 0.5 + 0.6 = 1.1 seconds is past the lifetime of 1, and the system stops playing with its
    // last particle.
    StepSeconds(0.6f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesRiseWithinTheSpreadAndFallWithGravity) {
    ParticleSystem* p = Emitter({0, 0, 0});
    // Without spread the burst goes straight up, so x and z velocity stay at zero and y starts at
    // the full speed of 4.
    p->spread = 0;
    StepFrames(1); // the first frame lasts no time
    p->Play();
    StepFrames(1);
    for (const Particle& q : p->particles()) {
        EXPECT_NEAR(q.velocity.x, 0, 1e-5f);
        EXPECT_NEAR(q.velocity.z, 0, 1e-5f);
        EXPECT_LT(q.velocity.y, 4) << "gravity slows the rise";
    }
    // Only the newest particle can still have speed 4, since the first burst was already slowed by
    // gravity. Reading back() relies on new particles being added at the end.
    p->gravityModifier = 0;
    p->Play();
    StepFrames(1);
    EXPECT_EQ(p->particleCount(), 24) << "a second burst adds to the first";
    EXPECT_NEAR(p->particles().back().velocity.y, 4, 1e-5f);
}

TEST_F(ParticleSystemTest, ParticlesRunOnGameTimeAndStopClearsThem) {
    ParticleSystem* p = Emitter({0, 0, 0});
    p->Play();
    StepFrames(3);
    Vector3 where = p->particles()[0].position;
    Time::SetTimeScale(0);
    // Two seconds would outlast the lifetime of 1 if the particles ran on real time.
    StepSeconds(2);
    EXPECT_EQ(p->particles()[0].position, where);
    EXPECT_TRUE(p->isPlaying());
    p->Stop();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    Time::SetTimeScale(1);
    p->Play();
    p->gameObject()->SetActive(false);
    EXPECT_EQ(p->particleCount(), 0) << "deactivation clears";
}

TEST_F(ParticleSystemTest, ASystemOnUnscaledTimeGoesOnWhileTheGameStandsStill) {
    ParticleSystem* p = Emitter({0, 0, 0});
    p->useUnscaledTime = true;
    p->Play();
    Time::SetTimeScale(0);
    StepFrames(3);
    EXPECT_NE(p->particles()[0].position, Vector3(0, 0, 0));
    EXPECT_GT(p->particles()[0].age, 0);
    StepSeconds(1.5f);
    EXPECT_EQ(p->particleCount(), 0) << "and dies on unscaled time too";
    Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, TheSameRunEmitsTheSameParticles) {
    auto positions = [this] {
        ParticleSystem* p = Emitter({0, 0, 0});
        p->Play();
        StepFrames(10);
        std::vector<Vector3> out;
        for (const Particle& q : p->particles())
            out.push_back(q.position);
        return out;
    };
    std::vector<Vector3> first = positions();
    // The second run needs a fresh fixture to begin from the same state as the first. The
    // positions were returned by value, so they outlive the teardown.
    TearDown();
    SetUp();
    EXPECT_EQ(positions(), first);
}

TEST_F(ParticleSystemTest, EnabledSystemsAreListedForTheRendererAndReadFromContent) {
    assets.Write("Prefab/Fx.json", R"({"name": "FxLevelUp", "children": [{"name": "Spark", "components": [
        {"type": "ParticleSystem", "burstCount": 5, "lifetime": 2, "startSpeed": 1, "gravityModifier": 0.5,
         "spread": 30, "startSize": 0.1, "endSize": 0.3, "startColor": "#FF0000", "endColor": [0, 1, 0, 0],
         "useUnscaledTime": true}]}]})");
    auto prefab = Resources::Load<PrefabAsset>("Prefab/Fx");
    ASSERT_TRUE(prefab);
    GameObject* fx = Object::Instantiate(prefab->Root());
    auto* p = fx->transform()->Find("Spark")->gameObject()->GetComponent<ParticleSystem>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->burstCount, 5);
    EXPECT_EQ(p->lifetime, 2);
    EXPECT_EQ(p->spread, 30);
    EXPECT_EQ(p->startColor, Color(1, 0, 0, 1));
    EXPECT_EQ(p->endColor, Color(0, 1, 0, 0));
    EXPECT_TRUE(p->useUnscaledTime);
    // The loaded prefab holds a ParticleSystem too, so a size of 1 shows that only the instance's
    // is listed.
    const auto& listed = rt().GetOrAdd<AnimationSystem>().ParticleSystems();
    ASSERT_EQ(listed.size(), 1u) << "the template's system is not listed";
    EXPECT_EQ(listed[0], p);

    assets.Write("Prefab/BadFx.json",
                 R"({"name": "B", "components": [{"type": "ParticleSystem", "spread": 200}]})");
    EXPECT_FALSE(Resources::Load<PrefabAsset>("Prefab/BadFx"));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error,
                                 "ParticleSystem: field \"spread\" must be between 0 and 180 degrees"));
}
