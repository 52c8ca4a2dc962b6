/*
 * Pins down the transform's conventions and arithmetic: axis directions, Euler ranges,
 * reparenting, child paths and order, and setting a world pose. Most checks build a small
 * hierarchy, change it through one transform and read the result back in local or world values.
 * Computed vectors are compared within a tolerance, except where two ways of setting a pose must
 * store identical numbers.
 */
#include "support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

using TransformTest = testsupport::EngineFixture;

// With no rotation forward is +Z, as the roll row shows. A yaw of 90 swings it to +X and a pitch
// of 90 swings it to -Y.
TEST_F(TransformTest, RotationConventionOfTheEngineFrame) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   // +Y turns right
        {{0, -90, 0}, {-1, 0, 0}}, // negative yaw turns left
        {{90, 0, 0}, {0, -1, 0}},  // +X tips the nose down
        {{-90, 0, 0}, {0, 1, 0}},
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
    };
    GameObject* go = GameObject::Create("g");
    for (const auto& c : cases) {
        go->transform()->SetLocalEulerAngles(c.euler);
        ExpectNear(go->transform()->forward(), c.forward);
    }
    // Roll leaves forward alone, so its direction can only be seen on another axis: up ends at -X.
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectNear(go->transform()->up(), {-1, 0, 0}); // +Z rolls to the left
}

// Negative or large angles come back wrapped by whole turns: -28 becomes 332 and 370 becomes 10.
// The rows avoid a pitch of 90 or -90, where yaw and roll turn about the same axis and cannot be
// read back separately.
TEST_F(TransformTest, EulerAnglesRoundTripAndAreReportedIn0To360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{30, -28, 0}, {30, 332, 0}},
        {{-15, 4.5f, 0}, {345, 4.5f, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-60, 37, 0}, {300, 37, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{0, 370, 0}, {0, 10, 0}},
    };
    GameObject* go = GameObject::Create("g");
    for (const auto& c : cases) {
        go->transform()->SetLocalEulerAngles(c.in);
        ExpectNear(go->transform()->localEulerAngles(), c.out);
    }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c");
    child->transform()->SetPosition({10, 0, 5});

    child->transform()->SetParent(parent->transform(), true);
    ExpectNear(child->transform()->position(), {10, 0, 5});
    ExpectNear(child->transform()->lossyScale(), {1, 1, 1});
    // The child is 5 along world +Z from its parent. Under a yaw of 90 the parent's own +X points
    // to world -Z, so that is -5 on its X axis, and dividing by the scale of 2 gives -2.5.
    ExpectNear(child->transform()->localPosition(), {-2.5f, 0, 0});

    // With false the local numbers stay and the world pose changes: without a parent, -2.5 on X is
    // now the world position itself.
    child->transform()->SetParent(nullptr, false);
    ExpectNear(child->transform()->position(), {-2.5f, 0, 0});

    child->transform()->SetParent(parent->transform(), false);
    // The kept local point goes through the parent's scale, turn and position: -2.5 becomes -5 on
    // its X axis, which is +5 on world Z, and so the child is back at (10, 0, 5).
    ExpectNear(child->transform()->position(), parent->transform()->TransformPoint({-2.5f, 0, 0}));
}

TEST_F(TransformTest, FindWalksChildNamesAndSiblingOrderIsKept) {
    GameObject* root = GameObject::Create("Player");
    auto add = [](GameObject* parent, const char* name) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        return g;
    };
    GameObject* cam = add(root, "Main Camera");
    GameObject* gun = add(cam, "Gun");
    add(gun, "Sphere004");
    GameObject* s5 = add(gun, "Sphere005");
    GameObject* muzzle = add(gun, "BulltSpawnPos");
    // Switched off on purpose: the path lookup below must still reach an inactive object.
    muzzle->SetActive(false);

    EXPECT_EQ(root->transform()->Find("Main Camera/Gun/BulltSpawnPos"), muzzle->transform());
    EXPECT_EQ(root->transform()->Find("Main Camera/Gun/Missing"), nullptr);
    EXPECT_EQ(root->transform()->Find("Gun"), nullptr) << "paths start at direct children";
    EXPECT_EQ(root->transform()->Find(""), root->transform());

    // Siblings start in the order they were added: Sphere004 at 0, Sphere005 at 1, BulltSpawnPos
    // at 2.
    EXPECT_EQ(s5->transform()->GetSiblingIndex(), 1);
    s5->transform()->SetAsLastSibling();
    // Moving Sphere005 to the end shifts BulltSpawnPos down to 1, so the last index stays 2 and
    // nothing is added or lost.
    EXPECT_EQ(gun->transform()->GetChild(2), s5->transform());
    s5->transform()->SetSiblingIndex(0);
    EXPECT_EQ(gun->transform()->GetChild(0), s5->transform());
    // One past the last of three children reads as null.
    EXPECT_EQ(gun->transform()->GetChild(3), nullptr);
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->transform()->SetParent(a->transform());
    // Accepting this would make a loop, each object being the other's parent. The call is refused
    // with one logged error, and "a" stays a root.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TransformTest, GetComponentsInChildrenSkipsInactiveUnlessAsked) {
    GameObject* root = GameObject::Create("r");
    GameObject* on = GameObject::Create("on");
    GameObject* off = GameObject::Create("off");
    on->transform()->SetParent(root->transform());
    off->transform()->SetParent(root->transform());
    off->SetActive(false);
    // The search includes the object it starts from: the root and "on" make 2, and "off" is the
    // third once inactive objects are asked for.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
    EXPECT_FALSE(off->activeInHierarchy());
    EXPECT_TRUE(on->activeInHierarchy());
}

TEST_F(TransformTest, SetPositionAndRotationStoresWhatSettingEachInTurnWouldStore) {
    // Under parents moved, turned, scaled and nested, one call leaves exactly the local
    // values of SetPosition then SetRotation, and the world pose reads back as set.
    struct Parent {
        const char* what;
        Vector3 position, euler, scale;
    } parents[] = {
        {"at the root", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"moved", {3, -2, 7}, {0, 0, 0}, {1, 1, 1}},
        {"turned", {0, 0, 0}, {30, 75, -20}, {1, 1, 1}},
        {"scaled", {1, 2, 3}, {0, 40, 0}, {2, 0.5f, 3}},
    };
    const Vector3 p(4, 1, -2);
    const Quaternion q = EulerToQuaternion({10, 200, 35});
    for (const Parent& pa : parents) {
        SCOPED_TRACE(pa.what);
        GameObject* top = GameObject::Create("Top");
        GameObject* mid = GameObject::Create("Mid");
        mid->transform()->SetParent(top->transform());
        top->transform()->SetPosition(pa.position);
        top->transform()->SetEulerAngles(pa.euler);
        top->transform()->SetLocalScale(pa.scale);
        mid->transform()->SetLocalPosition({0.5f, 0, 1});
        mid->transform()->SetLocalEulerAngles({0, 15, 5});
        // In the first row the pair has no parent at all. In the others it hangs below Mid, whose
        // own offset and turn add a second level to the conversion.
        Transform* holder = std::string(pa.what) == "at the root" ? nullptr : mid->transform();
        GameObject* once = GameObject::Create("Once");
        GameObject* twice = GameObject::Create("Twice");
        once->transform()->SetParent(holder, false);
        twice->transform()->SetParent(holder, false);
        once->transform()->SetPositionAndRotation(p, q);
        twice->transform()->SetPosition(p);
        twice->transform()->SetRotation(q);
        // Compared exactly, not within a tolerance: the single call must store the very numbers
        // that the two separate calls store, even under the uneven scale of (2, 0.5, 3).
        EXPECT_EQ(once->transform()->localPosition(), twice->transform()->localPosition());
        EXPECT_EQ(once->transform()->localRotation(), twice->transform()->localRotation());
        EXPECT_TRUE(glm::all(glm::epsilonEqual(once->transform()->position(), p, 1e-4f)));
        // A quaternion and its negative describe the same rotation, so the dot product may be
        // close to 1 or -1, and the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(once->transform()->rotation(), q)), 1.0f, 1e-5f);
        // Both are destroyed by hand because in the first row they have no parent, and destroying
        // Top would leave them behind. Mid goes with Top.
        Object::DestroyImmediate(once);
        Object::DestroyImmediate(twice);
        Object::DestroyImmediate(top);
    }
}
