// The physics world hears of transform changes instead of looking at every body and
// collider each step: whatever way code moves, turns, scales, re-parents, re-layers,
// switches off and on or copies an object, Bullet has the new pose before the next query
// and before the next step.
#include "PhysicsTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <functional>
#include <optional>

using namespace physicstest;

namespace {

// Root > Holder > {Body (kinematic; parts Part and Tail), Wall (static), Crate (dynamic,
// no gravity)}. Part, Wall and Crate are 4 x 1 x 1 boxes along X at z = 10, 20 and 30;
// Tail sits far above Body.
constexpr const char* kArrangement = R"({"kind": "scene", "roots": [{"name": "Root", "children": [
    {"name": "Holder", "children": [
        {"name": "Body", "position": [0, 0, 10], "components": [{"type": "Rigidbody", "isKinematic": true}],
         "children": [
            {"name": "Part", "components": [{"type": "BoxCollider", "size": [4, 1, 1]}]},
            {"name": "Tail", "position": [0, 50, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]},
        {"name": "Wall", "position": [0, 0, 20], "components": [{"type": "BoxCollider", "size": [4, 1, 1]}]},
        {"name": "Crate", "position": [0, 0, 30],
         "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [4, 1, 1]}]}
    ]}]}]})";

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& local) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    g->transform()->SetLocalPosition(local);
    return g;
}

// The same arrangement built by code.
void BuildArrangement() {
    GameObject* root = Node("Root", nullptr, {0, 0, 0});
    GameObject* holder = Node("Holder", root, {0, 0, 0});
    GameObject* body = Node("Body", holder, {0, 0, 10});
    AddBody(body)->SetIsKinematic(true);
    AddBox(Node("Part", body, {0, 0, 0}), {4, 1, 1});
    AddBox(Node("Tail", body, {0, 50, 0}), {1, 1, 1});
    AddBox(Node("Wall", holder, {0, 0, 20}), {4, 1, 1});
    GameObject* crate = Node("Crate", holder, {0, 0, 30});
    AddBody(crate, 1, false);
    AddBox(crate, {4, 1, 1});
}

Transform* Find(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    return g ? g->transform() : nullptr;
}

/// The name of the collider a ray straight down onto `spot` meets first, if any.
std::optional<std::string> Below(const Vector3& spot, int mask = Physics::kAllLayers) {
    RaycastHit hit;
    if (!Physics::Raycast(Ray(spot + Vector3(0, 10, 0), {0, -1, 0}), hit, 20, mask)) return std::nullopt;
    return hit.collider->gameObject()->name;
}

struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::pair<Vector3, const char*>> found; // spot, collider found there (nullptr: none)
    int mask = Physics::kAllLayers;
};

class TransformFollowTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        assets.Write("Scenes/Arrangement.json", kArrangement);
        assets.Write("Scenes/Empty.json", R"({"kind": "scene", "roots": []})");
    }

    // Runs every case on the arrangement built by code and loaded from a scene, with the
    // pose checked by a query right after the change and after a step.
    void RunCases(const std::vector<Case>& cases) {
        for (bool fromScene : {false, true})
            for (bool step : {false, true})
                for (const Case& c : cases) {
                    SCOPED_TRACE(std::string(c.name) + (fromScene ? ", loaded from a scene" : ", built by code") +
                                 (step ? ", after a step" : ", queried at once"));
                    ASSERT_TRUE(SceneManager::LoadScene(fromScene ? "Arrangement" : "Empty"));
                    if (!fromScene) BuildArrangement();
                    StepFrames(2); // everything built and at rest in Bullet
                    ASSERT_EQ(Below({0, 0, 10}), "Part");
                    c.change();
                    if (step) StepFrames(1);
                    for (const auto& [spot, expected] : c.found) {
                        SCOPED_TRACE(testing::Message() << "at " << spot.x << ", " << spot.y << ", " << spot.z);
                        std::optional<std::string> got = Below(spot, c.mask);
                        if (expected)
                            EXPECT_EQ(got, std::string(expected));
                        else
                            EXPECT_EQ(got, std::nullopt);
                    }
                }
    }
};

} // namespace

TEST_F(TransformFollowTest, MovingABodyOrAPartReachesBullet) {
    const Vector3 atBody(0, 0, 10), besideBody(1.5f, 0, 10), alongZ(0, 0, 11.5f);
    RunCases({
        {"SetPosition of the body", [] { Find("Body")->SetPosition({6, 0, 10}); },
         {{{6, 0, 10}, "Part"}, {atBody, nullptr}}},
        {"SetLocalPosition of the body", [] { Find("Body")->SetLocalPosition({0, 0, 14}); },
         {{{0, 0, 14}, "Part"}, {atBody, nullptr}}},
        {"Translate of the body", [] { Find("Body")->Translate({-6, 0, 0}); },
         {{{-6, 0, 10}, "Part"}, {atBody, nullptr}}},
        {"SetRotation of the body", [] { Find("Body")->SetRotation(EulerToQuaternion({0, 90, 0})); },
         {{alongZ, "Part"}, {besideBody, nullptr}}},
        {"SetLocalEulerAngles of the body", [] { Find("Body")->SetLocalEulerAngles({0, 90, 0}); },
         {{alongZ, "Part"}, {besideBody, nullptr}}},
        {"Rotate of the body", [] { Find("Body")->Rotate({0, 90, 0}); }, {{alongZ, "Part"}, {besideBody, nullptr}}},
        {"SetPositionAndRotation of the body",
         [] { Find("Body")->SetPositionAndRotation({0, 0, 4}, EulerToQuaternion({0, 90, 0})); },
         {{{0, 0, 5.5f}, "Part"}, {besideBody, nullptr}}},
        {"LookAt of the body", [] { Find("Body")->LookAt({10, 0, 10}); }, {{alongZ, "Part"}, {besideBody, nullptr}}},
        {"SetLocalPosition of a part", [] { Find("Part")->SetLocalPosition({0, 0, -4}); },
         {{{0, 0, 6}, "Part"}, {atBody, nullptr}}},
        {"SetLocalRotation of a part", [] { Find("Part")->SetLocalRotation(EulerToQuaternion({0, 90, 0})); },
         {{alongZ, "Part"}, {besideBody, nullptr}}},
        {"SetLocalScale of a part", [] { Find("Part")->SetLocalScale({3, 1, 1}); }, {{{5, 0, 10}, "Part"}}},
        {"SetLayer of a part", [] { Find("Part")->gameObject()->SetLayer(8); }, {{atBody, nullptr}}, ~(1 << 8)},
    });
}

TEST_F(TransformFollowTest, MovingWhatHoldsBodiesAndCollidersReachesBullet) {
    RunCases({
        {"SetPosition of an ancestor without physics", [] { Find("Holder")->SetPosition({0, 0, -5}); },
         {{{0, 0, 5}, "Part"}, {{0, 0, 15}, "Wall"}, {{0, 0, 25}, "Crate"}, {{0, 0, 30}, nullptr}}},
        {"SetLocalRotation of the root",
         [] { Find("Root")->SetLocalRotation(EulerToQuaternion({0, 180, 0})); },
         {{{0, 0, -10}, "Part"}, {{0, 0, -20}, "Wall"}, {{0, 0, -30}, "Crate"}, {{0, 0, 20}, nullptr}}},
        {"SetLocalScale of an ancestor", [] { Find("Holder")->SetLocalScale({2, 2, 2}); },
         {{{0, 0, 20}, "Part"}, {{0, 0, 40}, "Wall"}, {{3, 0, 60}, "Crate"}, {{0, 0, 30}, nullptr}}},
        {"SetParent of the body under a moved object, keeping its local pose",
         [] { Find("Body")->SetParent(Node("Elsewhere", nullptr, {7, 0, 0})->transform(), false); },
         {{{7, 0, 10}, "Part"}, {{0, 0, 10}, nullptr}}},
        {"SetParent of the holder under a moved object, keeping its local pose",
         [] { Find("Holder")->SetParent(Node("Elsewhere", nullptr, {-7, 0, 0})->transform(), false); },
         {{{-7, 0, 10}, "Part"}, {{-7, 0, 20}, "Wall"}, {{-7, 0, 30}, "Crate"}, {{0, 0, 20}, nullptr}}},
        {"SetParent of the wall under another object, keeping its local pose",
         [] { Find("Wall")->SetParent(Node("Elsewhere", nullptr, {0, 0, 5})->transform(), false); },
         {{{0, 0, 25}, "Wall"}, {{0, 0, 20}, nullptr}}},
        {"SetParent of the wall keeping its world pose, then the new parent moved",
         [] {
             Transform* elsewhere = Node("Elsewhere", nullptr, {0, 0, 0})->transform();
             Find("Wall")->SetParent(elsewhere, true);
             ASSERT_EQ(Below({0, 0, 20}), "Wall"); // Bullet has the re-parented wall
             elsewhere->SetPosition({5, 0, 0});
         },
         {{{5, 0, 20}, "Wall"}, {{0, 0, 20}, nullptr}}},
        {"SetParent of the body keeping its world pose, then the new parent moved",
         [] {
             Transform* elsewhere = Node("Elsewhere", nullptr, {0, 0, 0})->transform();
             Find("Body")->SetParent(elsewhere, true);
             ASSERT_EQ(Below({0, 0, 10}), "Part"); // Bullet has the re-parented body
             elsewhere->SetLocalPosition({-5, 0, 0});
         },
         {{{-5, 0, 10}, "Part"}, {{0, 0, 10}, nullptr}}},
        {"SetParent of the crate to the scene root, keeping its local pose",
         [] {
             Find("Holder")->SetPosition({0, 0, 3});
             Find("Crate")->SetParent(nullptr, false);
         },
         {{{0, 0, 30}, "Crate"}, {{0, 0, 13}, "Part"}}},
    });
}

TEST_F(TransformFollowTest, ObjectsSwitchedOffMovedAndBackOnOrCopiedAreWhereTheirTransformsSay) {
    RunCases({
        {"SetActive off, moved, on",
         [] {
             GameObject* body = Find("Body")->gameObject();
             body->SetActive(false);
             body->transform()->SetPosition({6, 0, 10});
             body->SetActive(true);
         },
         {{{6, 0, 10}, "Part"}, {{0, 0, 10}, nullptr}}},
        {"the holder off, moved, on",
         [] {
             GameObject* holder = Find("Holder")->gameObject();
             holder->SetActive(false);
             holder->transform()->SetPosition({0, 0, 2});
             holder->SetActive(true);
         },
         {{{0, 0, 12}, "Part"}, {{0, 0, 22}, "Wall"}, {{0, 0, 32}, "Crate"}}},
        {"collider disabled, moved, enabled",
         [] {
             auto* box = Find("Wall")->gameObject()->GetComponent<BoxCollider>();
             box->SetEnabled(false);
             box->transform()->SetPosition({0, 0, 24});
             box->SetEnabled(true);
         },
         {{{0, 0, 24}, "Wall"}, {{0, 0, 20}, nullptr}}},
        {"a copy moved after it was made",
         [] {
             GameObject* copy = Object::Instantiate(Find("Root")->gameObject());
             copy->transform()->Find("Holder/Body")->SetPosition({0, 0, 40});
             copy->transform()->Find("Holder")->SetPosition({9, 0, 0});
         },
         {{{0, 0, 10}, "Part"}, {{9, 0, 20}, "Wall"}, {{9, 0, 40}, "Part"}, {{0, 0, 40}, nullptr}}},
    });
}

// A dynamic body follows Bullet: after a step its transform shows Bullet's pose. Had a
// teleport not reached Bullet, the step would bring the sliding body back.
TEST_F(TransformFollowTest, ATeleportedDynamicBodyStaysWhereItWasPut) {
    BuildArrangement();
    StepFrames(2);
    Find("Crate")->gameObject()->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    Find("Holder")->SetPosition({0, 0, -5});
    StepFrames(1);
    EXPECT_NEAR(Find("Crate")->position().z, 25, 1e-4f);
    Find("Crate")->SetLocalPosition({0, 0, 40});
    StepFrames(1);
    EXPECT_NEAR(Find("Crate")->position().z, 35, 1e-4f);
    EXPECT_GT(Find("Crate")->position().x, 0.01f); // it did move in those steps
}

// A trigger moves with the dynamic body it sits on, on the body's own object or below it:
// written back by the step, its pose reaches Bullet too, and it meets what lies ahead.
TEST_F(TransformFollowTest, TriggersRideAlongWithTheBodiesThatCarryThem) {
    GameObject* post = At("Post", {3, 0, 0});
    AddBox(post, {1, 1, 1});
    post->AddComponent<EventRecorder>("post");
    GameObject* own = At("OwnTrigger", {0, 0, 0});
    AddBody(own, 1, false)->SetVelocity({5, 0, 0});
    AddBox(own, {0.5f, 0.5f, 0.5f}, true);
    GameObject* holder = At("Holder", {0, 0, 0.2f});
    AddBody(holder, 1, false)->SetVelocity({5, 0, 0});
    GameObject* sensor = Node("ChildTrigger", holder, {0, 0, 0});
    AddBox(sensor, {0.5f, 0.5f, 0.5f}, true);
    StepFrames(60); // one second: five metres, through the post
    std::vector<std::string> events = TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "post TriggerEnter OwnTrigger"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "post TriggerEnter ChildTrigger"), events.end());
}

// A dynamic body written back by the step lists its transform only for what has to follow
// it in Bullet: a sleeping or kinematic body, or a trigger, below it. A part of its shape,
// or a body below it that is awake (and written back itself), needs nothing more.
TEST_F(TransformFollowTest, AWrittenBackBodyIsListedOnlyForWhatMustFollowIt) {
    struct Below {
        const char* name;
        std::function<void(GameObject* holder)> add;
        bool listed;
    };
    auto awake = [](GameObject* parent, const char* name) {
        GameObject* c = Node(name, parent, {0, -3, 0});
        AddBody(c, 1, false)->SetVelocity({0, 0, 1});
        AddBox(c, {1, 1, 1});
        return c;
    };
    const Below cases[] = {
        {"nothing", [](GameObject*) {}, false},
        {"a part of its shape", [](GameObject* h) { AddBox(Node("Part", h, {0, -3, 0}), {1, 1, 1}); }, false},
        {"an awake body", [&](GameObject* h) { awake(h, "Child"); }, false},
        {"a part of an awake body's shape",
         [&](GameObject* h) { AddBox(Node("Part", awake(h, "Child"), {0, -3, 0}), {1, 1, 1}); }, false},
        {"a kinematic body",
         [](GameObject* h) {
             GameObject* c = Node("Child", h, {0, -3, 0});
             AddBody(c)->SetIsKinematic(true);
             AddBox(c, {1, 1, 1});
         },
         true},
        {"a trigger", [](GameObject* h) { AddBox(Node("Sensor", h, {0, -3, 0}), {1, 1, 1}, true); }, true},
        {"a trigger on an awake body", [&](GameObject* h) { AddBox(awake(h, "Child"), {2, 2, 2}, true); }, true},
    };
    for (const Below& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SceneManager::LoadScene("Empty"));
        GameObject* holder = At("Holder", {0, 10, 0});
        AddBody(holder, 1, false)->SetVelocity({1, 0, 0});
        AddBox(holder, {1, 1, 1});
        c.add(holder);
        StepFrames(2);
        const std::vector<Transform*>& listed = Transform::Changed();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), holder->transform()), c.listed ? 1 : 0);
    }
}

// A body asleep below a dynamic body that starts moving is carried along in Bullet.
TEST_F(TransformFollowTest, ASleepingBodyBelowAMovingBodyIsCarriedAlong) {
    Ground();
    GameObject* holder = At("Holder", {0, 5, 0});
    AddBody(holder, 1, false);
    AddBox(holder, {1, 1, 1});
    GameObject* sleeper = Node("Sleeper", holder, {0, -4.5f, 0});
    AddBody(sleeper);
    AddBox(sleeper, {1, 1, 1});
    StepFrames(90);
    ASSERT_TRUE(sleeper->GetComponent<Rigidbody>()->IsSleeping());
    holder->GetComponent<Rigidbody>()->SetVelocity({60, 0, 0}); // a metre a step
    StepFrames(1);
    ASSERT_NEAR(sleeper->transform()->position().x, 1, 1e-3f);
    RaycastHit hit; // along z, through where it is now and clear of where it was
    ASSERT_TRUE(Physics::Raycast(Ray({1.2f, 0.5f, -5}, {0, 0, 1}), hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name, "Sleeper");
}
