/*
 * Casts rays down one fixed row of colliders along +Z to pin down which collider a ray reports,
 * how far away, and for which layer mask. SetUp rebuilds the row for each test, and the tests
 * query it without stepping the world themselves. Expected distances run to a box's near face, so
 * a unit box centred at z = 5 is hit at 4.5.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/ProjectSettings.h"
#include "engine/physics/Physics.h"

using namespace physicstest;

namespace {

class QueryTest : public PhysicsFixture {
public:
    // Along +Z from the origin: "Hidden" (layer Obstacle) at 2, the trigger "Fog" at 3,
    // "Near" (Default) at 5, an enemy body at 8 whose collider sits on a child, and "Far"
    // (layer Water) at 200.
    void SetUp() override {
        PhysicsFixture::SetUp();
        GameObject* hidden = At("Hidden", {0, 0, 2});
        hidden->SetLayer(8);
        AddBox(hidden, {1, 1, 1});
        AddBox(At("Fog", {0, 0, 3}), {3, 3, 1}, true);
        AddBox(At("Near", {0, 0, 5}), {1, 1, 1});
        enemy = At("Enemy", {0, 0, 8});
        AddBody(enemy)->SetIsKinematic(true);
        GameObject* hips = At("Hips", {0, 0, 8});
        hips->SetLayer(7);
        // Hips is placed in world space first and parenting keeps that place: the cases expect its
        // near face at 7.5, whereas a local z of 8 under Enemy would put it at 15.5.
        hips->transform()->SetParent(enemy->transform());
        AddBox(hips, {1, 1, 1});
        GameObject* far = At("Far", {0, 0, 200});
        far->SetLayer(4);
        AddBox(far, {1, 1, 1});
    }
    GameObject* enemy = nullptr;
};

} // namespace

TEST_F(QueryTest, RaysHitTheNearestSolidColliderOnTheMasksLayers) {
    // Fog and Near share the default layer, so a mask with that layer shows that Fog, whose near
    // face is at 2.5, is passed over for being a trigger and not for its layer.
    const int enemyLayer = 1 << 7, defaultLayer = 1 << 0;
    struct Case {
        const char* name;
        Vector3 origin;
        float maxDistance;
        int mask;
        const char* expected; // nullptr: no hit
        float distance;
    } cases[] = {
        {"every layer: the first box", {0, 0, 0}, 100, Physics::kAllLayers, "Hidden", 1.5f},
        {"its layer left out: the trigger is skipped too",
         {0, 0, 0},
         100,
         defaultLayer | enemyLayer,
         "Near",
         4.5f},
        {"enemy layer only", {0, 0, 0}, 100, enemyLayer, "Hips", 7.5f},
        {"out of reach", {0, 0, 0}, 4, defaultLayer | enemyLayer, nullptr, 0},
        {"empty mask", {0, 0, 0}, 100, 0, nullptr, 0},
        {"a long ray with nothing near: the far box", {0, 0, 0}, 1000, 1 << 4, "Far", 199.5f},
        {"a long ray: the near box before the far one", {0, 0, 0}, 1000, defaultLayer | (1 << 4), "Near", 4.5f},
        {"starting inside a collider ignores it", {0, 0, 5}, 100, defaultLayer | enemyLayer, "Hips", 2.5f},
        {"the default mask hits every layer but Ignore Raycast",
         {0, 0, 0},
         100,
         Physics::kDefaultRaycastLayers,
         "Hidden",
         1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = Physics::Raycast(Ray(c.origin, {0, 0, 1}), hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The distance counts from the ray's origin: the ray starting at z = 5 meets Hips after
        // 2.5, at z = 7.5.
        EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
}

TEST_F(QueryTest, AHitOnABodysColliderNamesTheBody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, LayerMask::GetMask({"Enemy"})));
    EXPECT_EQ(hit.collider->gameObject()->name, "Hips");
    EXPECT_EQ(hit.rigidbody.Get(), enemy->GetComponent<Rigidbody>());
    // The hit's transform is the body's, while the collider is still the child's.
    EXPECT_EQ(hit.transform.Get(), enemy->transform());
}

TEST_F(QueryTest, RaycastAllListsEverySolidHitNearestFirst) {
    std::vector<std::string> names;
    for (const auto& h : Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100, Physics::kAllLayers))
        names.push_back(h.collider->gameObject()->name);
    // Fog is absent as a trigger, and Far because its near face at 199.5 lies past the 100 limit.
    EXPECT_EQ(names, (std::vector<std::string>{"Hidden", "Near", "Hips"}));
}

TEST_F(QueryTest, RaysSeeCollidersCreatedOrMovedInTheSameFrame) {
    GameObject* late = At("Late", {0, 0, 1});
    AddSphere(late, 0.25f);
    RaycastHit hit;
    // No step runs between creating or moving the sphere and the ray, so the query itself has to
    // take in pending changes. The sphere's near side at 0.75 hides Hidden at 1.5 until it moves
    // away.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->gameObject()->name, "Late");
    late->transform()->SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->gameObject()->name, "Hidden");
}
