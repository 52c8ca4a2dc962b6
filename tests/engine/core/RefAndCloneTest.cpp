/*
 * Checks how handles behave when their targets die, and what Object::Instantiate copies. The
 * handle tests destroy objects, at once or at the end of a frame, and then read, compare or look
 * up the old handles. The clone tests change or activate the copy and look at the source, the
 * hierarchy or the callback journal to show that the two are separate.
 */
#include "support/EngineFixture.h"
#include "support/Probe.h"

#include <unordered_map>

using namespace engine;
using testsupport::Probe;

using RefTest = testsupport::EngineFixture;

TEST_F(RefTest, ReadsAsNoneOnceTheTargetIsDestroyed) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Transform> childTransform(child->transform());
    Ref<Probe> probe(child->AddComponent<Probe>());

    // Only the parent is destroyed, yet the handles to its child, the child's transform and the
    // child's probe must all end with it.
    Object::Destroy(parent);
    EXPECT_TRUE(childRef.IsAlive()) << "Destroy waits for the end of the frame";
    StepFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.Get(), nullptr);
}

TEST_F(RefTest, AReusedSlotDoesNotReviveAnOldRef) {
    Ref<GameObject> old(GameObject::Create("old"));
    Object::DestroyImmediate(old.Get());
    // New objects may take the freed slot; the old handle must still read as none.
    std::vector<Ref<GameObject>> fresh;
    // Sixteen new objects give the store plenty of chances to reuse the freed slot, the case in
    // which a handle that knew only its slot would come back to life.
    for (int i = 0; i < 16; ++i) fresh.emplace_back(GameObject::Create("new"));
    EXPECT_FALSE(old);
    for (auto& f : fresh) EXPECT_NE(f, old);
}

TEST_F(RefTest, KeysMapsByIdentityEvenAfterDestruction) {
    GameObject* a = GameObject::Create("same");
    GameObject* b = GameObject::Create("same");
    std::unordered_map<Ref<GameObject>, int> m;
    m[a] = 1;
    m[b] = 2;
    // A second handle to the same object is the same key, so this overwrites 1 with 3 and the map
    // stays at two entries, although both objects share a name.
    m[Ref<GameObject>(a)] = 3;
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m[a], 3);
    Object::DestroyImmediate(a);
    // The entry of the destroyed object stays until someone erases it, so a map keyed by handles
    // does not shrink by itself.
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.count(Ref<GameObject>(b)), 1u);
}

using CloneTest = testsupport::EngineFixture;

TEST_F(CloneTest, DeepCopyWithSuffixAndNoSharedState) {
    GameObject* src = GameObject::Create("Bullt");
    src->SetTag("Bullt");
    src->SetLayer(7);
    GameObject* kid = GameObject::Create("Ball");
    kid->transform()->SetParent(src->transform());
    kid->transform()->SetLocalPosition({1, 2, 3});
    auto* probe = kid->AddComponent<Probe>();
    probe->label = "template";
    probe->counter = 5;

    GameObject* copy = Object::Instantiate(src);
    EXPECT_EQ(copy->name, "Bullt(Clone)");
    // "(Clone)" adds 7 characters, so the 5 of "Bullt" become 12.
    EXPECT_EQ(copy->name.size(), src->name.size() + 7);
    EXPECT_EQ(copy->tag(), "Bullt");
    EXPECT_EQ(copy->layer(), 7);
    Transform* copyKid = copy->transform()->Find("Ball");
    ASSERT_NE(copyKid, nullptr);
    EXPECT_EQ(copyKid->gameObject()->name, "Ball") << "only the root gets the suffix";
    EXPECT_NE(copyKid, kid->transform());
    EXPECT_EQ(copyKid->localPosition(), Vector3(1, 2, 3));
    auto* copyProbe = copyKid->gameObject()->GetComponent<Probe>();
    ASSERT_NE(copyProbe, nullptr);
    EXPECT_NE(copyProbe, probe);
    EXPECT_EQ(copyProbe->label, "template");
    // Changing the copy and then reading the source would expose a label or position shared
    // between them.
    copyProbe->label = "changed";
    copyKid->SetLocalPosition({9, 9, 9});
    EXPECT_EQ(probe->label, "template");
    EXPECT_EQ(kid->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(src->transform()->childCount(), 1);
}

TEST_F(CloneTest, CloneUnderParentKeepsLocalPose) {
    GameObject* parent = GameObject::Create("pool");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* src = GameObject::Create("x");
    src->transform()->SetLocalPosition({1, 0, 0});
    GameObject* copy = Object::Instantiate(src, parent->transform());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The local offset 1 is kept under a parent at 10, giving 11. Keeping the world pose instead
    // would have left the copy at 1.
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 0, 0));
}

TEST_F(CloneTest, InactiveCloneRunsNoCreationStepUntilActivated) {
    testsupport::Journal().clear();
    GameObject* src = GameObject::Create("x");
    src->SetActive(false);
    // Setting the label after adding works here because the object is inactive and Awake has not
    // run yet. The clone must carry this label into its own Awake.
    src->AddComponent<Probe>()->label = "c";
    GameObject* copy = Object::Instantiate(src);
    EXPECT_TRUE(testsupport::Journal().empty());
    copy->SetActive(true);
    EXPECT_EQ(testsupport::Journal(), (std::vector<std::string>{"Awake:c", "OnEnable:c"}));
}
