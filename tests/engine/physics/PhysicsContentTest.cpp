/*
 * Writes prefabs as JSON text into the test's assets and loads them through Resources. The good
 * prefab goes the whole way: it is loaded, instantiated, read back field by field from the clone,
 * and stepped for one frame so that its joint and bodies reach the physics world. The bad ones
 * must fail to load and log an error that names the fault.
 */
#include "PhysicsTestSupport.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"

using namespace physicstest;

namespace {

class PhysicsContentTest : public PhysicsFixture {};

const char* kRagdoll = R"({"name": "Enemy", "tag": "Enemy", "components": [
    {"type": "Rigidbody", "mass": 2, "drag": 0.5, "constraints": ["FreezePositionX", "FreezeRotation"],
     "collisionDetectionMode": "Discrete"},
    {"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 0.5], "friction": 0.2}],
  "children": [
    {"name": "Arm", "layer": "Enemy", "position": [1, 1.5, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "CapsuleCollider", "radius": 0.1, "height": 0.8, "direction": "X"},
        {"type": "HingeJoint", "connectedBody": "", "anchor": [-0.4, 0, 0], "axis": [0, 0, 1],
         "useLimits": true, "limits": [30, -45]}]},
    {"name": "Head", "position": [0, 2.3, 0], "components": [
        {"type": "SphereCollider", "radius": 0.3, "isTrigger": true}]}]})";

} // namespace

TEST_F(PhysicsContentTest, PrefabsCarryBodiesCollidersAndJoints) {
    assets.Write("Prefab/Enemy.json", kRagdoll);
    // The path leaves out the .json extension that the file was written with.
    auto prefab = Resources::Load<PrefabAsset>("Prefab/Enemy");
    ASSERT_TRUE(prefab);
    GameObject* enemy = Object::Instantiate(prefab->Root());
    Rigidbody* rb = enemy->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass(), 2);
    EXPECT_EQ(rb->drag(), 0.5f);
    // The list of names is combined into one set of flags, and the equality also rules out extra
    // ones.
    EXPECT_EQ(rb->constraints(),
              RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::Discrete);
    auto* box = enemy->GetComponent<BoxCollider>();
    EXPECT_EQ(box->center(), Vector3(0, 1, 0));
    EXPECT_EQ(box->size(), Vector3(1, 2, 0.5f));
    // 0.2 has no exact binary form, so this holds only if the text is read to the same float as
    // the literal.
    EXPECT_EQ(box->friction(), 0.2f);
    GameObject* arm = enemy->transform()->Find("Arm")->gameObject();
    EXPECT_TRUE(arm->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(arm->GetComponent<Rigidbody>()->useGravity());
    auto* capsule = arm->GetComponent<CapsuleCollider>();
    // The axis is written as "X" in the file and kept as an index, with X as 0.
    EXPECT_EQ(capsule->direction(), 0);
    EXPECT_EQ(capsule->height(), 0.8f);
    auto* hinge = arm->GetComponent<HingeJoint>();
    EXPECT_EQ(hinge->connectedBody(), rb) << "the clone's joint holds the clone's own root";
    EXPECT_TRUE(hinge->useLimits());
    // The file gives the limits as [30, -45], the larger first; they are expected back in order,
    // with -45 as the minimum.
    EXPECT_EQ(hinge->limits().min, -45);
    EXPECT_EQ(hinge->limits().max, 30);
    EXPECT_TRUE(enemy->transform()->Find("Head")->gameObject()->GetComponent<SphereCollider>()->isTrigger());
    // Head has a collider but no Rigidbody, so its collider must belong to the nearest body above
    // it, the root's.
    EXPECT_EQ(
        enemy->transform()->Find("Head")->gameObject()->GetComponent<SphereCollider>()->attachedRigidbody(),
        rb);
    // The fields can be read right after Instantiate; that the joint is built is checked only
    // after a frame has run.
    StepFrames(1);
    EXPECT_TRUE(hinge->IsBuilt());
    // The clone brings two bodies, Enemy and Arm. Had the loaded template joined as well, the
    // count would be four.
    EXPECT_EQ(PhysicsWorld::Current().GetCounts().bodies, 2) << "templates never join the world";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PhysicsContentTest, BadFieldsAreErrorsNamingTheNodeAndField) {
    struct Case {
        const char* component;
        // A part of the logged message, not the whole of it.
        const char* expected;
    } cases[] = {
        {R"({"type": "Rigidbody", "mas": 2})", "field \"mas\""},
        {R"({"type": "Rigidbody", "mass": 0})", "Rigidbody: field \"mass\" must be above 0"},
        {R"({"type": "Rigidbody", "constraints": "FreezeUp"})", "unknown constraint \"FreezeUp\""},
        {R"({"type": "Rigidbody", "constraints": 3})",
         "field \"constraints\" must be a name or a list of names"},
        {R"({"type": "Rigidbody", "collisionDetectionMode": "Fast"})", "\"collisionDetectionMode\""},
        {R"({"type": "BoxCollider", "size": [1, -1, 1]})",
         "BoxCollider: field \"size\" must not be negative"},
        {R"({"type": "SphereCollider", "radius": "big"})", "field \"radius\" must be a number"},
        {R"({"type": "CapsuleCollider", "direction": 5})", "field \"direction\" must be 0, 1, 2"},
        {R"({"type": "HingeJoint", "limits": [10]})", "field \"limits\" must be 2 numbers"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        // Each case gets a path of its own, so no load can be answered with the result of an
        // earlier one.
        std::string path = "Prefab/Bad" + std::to_string(n++);
        // The faulty component is placed on a child, so the error has to give the path "Root/Part"
        // and not just the name of the node.
        assets.Write(path + ".json",
                     std::string(R"({"name": "Root", "children": [{"name": "Part", "components": [)") +
                         c.component + "]}]}");
        // Cleared for each case, so the count below covers this load alone: one fault must give
        // exactly one error. That check is fatal because the last message of the loop reads the
        // first logged text.
        log.Clear();
        EXPECT_FALSE(Resources::Load<PrefabAsset>(path));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "node \"Root/Part\""));
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, c.expected)) << log.Texts(LogLevel::Error)[0];
    }
    // A connected body is looked up once the whole file is built.
    assets.Write("Prefab/BadRef.json", R"({"name": "Root", "children": [{"name": "Part", "components": [
        {"type": "Rigidbody"}, {"type": "HingeJoint", "connectedBody": "Nowhere"}]}]})");
    log.Clear();
    // Both components are well formed here; the load fails only because no object in the prefab is
    // called "Nowhere".
    EXPECT_FALSE(Resources::Load<PrefabAsset>("Prefab/BadRef"));
    EXPECT_TRUE(
        log.HasSubstring(LogLevel::Error, "field \"connectedBody\" names a missing object \"Nowhere\""));
}
