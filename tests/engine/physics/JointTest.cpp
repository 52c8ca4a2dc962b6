/*
 * Builds a chain of four capsules and checks after stepping that its joints hold: while it swings,
 * while one link is lifted, and after one link is destroyed. Chain takes the joint as a factory
 * function, so the first two tests run the same scene for each entry of Kinds(), and WorstGap
 * measures how far the two anchor points of a joint have drifted apart. Clear must run between
 * kinds, because the joint count covers the whole physics world.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"

#include <functional>

using namespace physicstest;

namespace {

// Sets a body's velocity every frame, as a balloon lifting one part of a ragdoll does.
class Lift : public Behaviour {
    ENGINE_COMPONENT(Lift)
public:
    Vector3 velocity{0, 2, 0};
    // Setting the velocity anew each frame discards what gravity and the joints did to it since
    // the last one, so the pull does not fade.
    void Update() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

using MakeJoint = std::function<Joint*(GameObject*)>;

class JointTest : public PhysicsFixture {
public:
    // Four links of length 1 hanging down from y = 5; link 0 is joined to the world at
    // its top when `anchored`, each other link to the one above.
    std::vector<GameObject*> Chain(const MakeJoint& make, bool anchored) {
        std::vector<GameObject*> links;
        for (int i = 0; i < 4; ++i) {
            // Link i has its centre at y = 4.5 - i: link 0 reaches from 5 to 4, link 3 from 2 to
            // 1.
            GameObject* link = At("Link" + std::to_string(i), {0, 4.5f - i, 0});
            auto* c = link->AddComponent<CapsuleCollider>();
            c->SetRadius(0.1f);
            c->SetHeight(1);
            AddBody(link, 1);
            if (i > 0 || anchored) {
                Joint* j = make(link);
                // The anchor is local to the link. For link 1, centred at 3.5, it lies at y = 4,
                // where link 0 ends.
                j->SetAnchor({0, 0.5f, 0});
                // links.back() is still the link above, since this one is pushed only at the end
                // of the pass.
                if (i > 0) j->SetConnectedBody(links.back()->GetComponent<Rigidbody>());
            }
            links.push_back(link);
        }
        return links;
    }

    // Largest distance between the two ends of any joint of the chain.
    static float WorstGap(const std::vector<GameObject*>& links) {
        float worst = 0;
        for (GameObject* link : links) {
            Joint* j = link->GetComponent<Joint>();
            // The top link of an unanchored chain has no joint.
            if (!j) continue;
            Vector3 a = link->transform()->TransformPoint(j->anchor());
            Rigidbody* other = j->connectedBody();
            // The connected anchor is local to the other body, or a world point when there is
            // none. Chain never sets it, so a small gap also shows that the joint worked it out
            // correctly.
            Vector3 b =
                other ? other->transform()->TransformPoint(j->connectedAnchor()) : j->connectedAnchor();
            worst = std::max(worst, glm::length(a - b));
        }
        return worst;
    }
};

struct JointKind {
    const char* name;
    MakeJoint make;
};

std::vector<JointKind> Kinds() {
    return {
        {"FixedJoint", [](GameObject* g) -> Joint* { return g->AddComponent<FixedJoint>(); }},
        {"HingeJoint",
         [](GameObject* g) -> Joint* {
             auto* h = g->AddComponent<HingeJoint>();
             // Turning about z lets the links swing in the x-y plane, the one in which the
             // sideways push moves them.
             h->SetAxis({0, 0, 1});
             return h;
         }},
        {"CharacterJoint", [](GameObject* g) -> Joint* { return g->AddComponent<CharacterJoint>(); }},
    };
}

void Clear(engine::Runtime& rt) {
    std::vector<GameObject*> roots;
    rt.objects.ForEachObject([&](GameObject* g) {
        if (!g->transform()->parent()) roots.push_back(g);
    });
    for (GameObject* g : roots)
        Object::DestroyImmediate(g);
}

} // namespace

TEST_F(JointTest, AHangingChainStaysTogetherWhileItSwings) {
    for (const auto& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto links = Chain(kind.make, true);
        links.back()->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
        StepSeconds(3);
        EXPECT_EQ(PhysicsWorld::Current().GetCounts().joints, 4);
        EXPECT_LT(WorstGap(links), 0.05f);
        EXPECT_GT(links.back()->transform()->position().y, 0.0f) << "it hangs, it does not fall";
        Clear(rt());
    }
}

TEST_F(JointTest, PartsAreDraggedAlongWhenOneIsLifted) {
    for (const auto& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto links = Chain(kind.make, false);
        links.front()->AddComponent<Lift>();
        std::vector<float> start;
        for (GameObject* link : links)
            start.push_back(link->transform()->position().y);
        StepSeconds(2); // the lifted part rises by about 2.6 units, slowed by the parts it drags
        for (size_t i = 0; i < links.size(); ++i)
            EXPECT_GT(links[i]->transform()->position().y, start[i] + 2) << links[i]->name;
        EXPECT_LT(WorstGap(links), 0.1f);
        Clear(rt());
    }
}

TEST_F(JointTest, AJointWhoseConnectedBodyIsDestroyedLetsGo) {
    auto links = Chain(Kinds()[1].make, true);
    StepFrames(2);
    // This removes link 2 with its own joint and leaves link 3's joint without a partner, so two
    // of four remain. A joint without a connected body otherwise holds to the world, so link 3
    // falling shows that a lost partner is not treated that way.
    Object::DestroyImmediate(links[2]);
    StepSeconds(1);
    EXPECT_EQ(PhysicsWorld::Current().GetCounts().joints, 2);
    EXPECT_LT(links[3]->transform()->position().y, 0.0f) << "the last link falls away";
    EXPECT_NEAR(links[1]->transform()->position().y, 3.5f, 0.1f) << "the top of the chain still hangs";
}
