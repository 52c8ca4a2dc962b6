// Type searches see the store as it is now: components added or destroyed since the
// last search, objects switched off and on, and never another runtime's components,
// however the per-type lists behind them are kept.
#include "support/EngineFixture.h"
#include "support/Probe.h"

#include "engine/core/Find.h"
#include "engine/core/Object.h"

using namespace engine;
using testsupport::Probe;

namespace {

class FindTest : public testsupport::EngineFixture {
protected:
    static std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (Probe* p : FindObjectsOfType<Probe>()) out.push_back(p->label);
        return out;
    }
    static Probe* Make(const std::string& name, const std::string& label) {
        Probe* p = GameObject::Create(name)->AddComponent<Probe>();
        p->label = label;
        return p;
    }
};

} // namespace

TEST_F(FindTest, SearchesFollowAddsDestructionsAndActivity) {
    Probe* a = Make("A", "a");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a"}));
    Probe* b = Make("B", "b");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(FindObjectOfType<Probe>(), a);

    a->gameObject()->SetActive(false);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(FindObjectOfType<Probe>(), b);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "b"}));

    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"b"}));
    Object::Destroy(b);
    StepFrames(1); // destroyed at the end of the frame
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    Make("C", "c");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"c"}));
}

TEST_F(FindTest, ANewRuntimeStartsWithNothingFound) {
    Make("A", "a");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a"}));
    eng.reset();
    EngineFixture::SetUp();
    EXPECT_TRUE(Labels().empty());
}

TEST_F(FindTest, ASearchForABaseClassSeesSubclassesAddedLater) {
    // The search's list is made before any Probe exists, then kept; adding a Probe (a
    // Behaviour) must count as a change for the Behaviour search, not only for Probe's.
    const size_t before = FindObjectsOfType<Behaviour>().size();
    Make("A", "a");
    EXPECT_EQ(FindObjectsOfType<Behaviour>().size(), before + 1);
    Object::DestroyImmediate(GameObject::Find("A"));
    EXPECT_EQ(FindObjectsOfType<Behaviour>().size(), before);
}

namespace {
// Two sibling classes below Probe, for the lookups by class below.
class LeftProbe : public Probe {
    ENGINE_COMPONENT(LeftProbe)
};
class RightProbe : public Probe {
    ENGINE_COMPONENT(RightProbe)
};
} // namespace

TEST_F(FindTest, ComponentLookupsMatchSubclassesAndNeverSiblings) {
    GameObject* go = GameObject::Create("Both");
    // A component that exists before its class is first asked about, and one added after.
    auto* left = go->AddComponent<LeftProbe>();
    EXPECT_EQ(go->GetComponent<RightProbe>(), nullptr);
    auto* right = go->AddComponent<RightProbe>();
    EXPECT_EQ(go->GetComponent<LeftProbe>(), left);
    EXPECT_EQ(go->GetComponent<RightProbe>(), right);
    EXPECT_EQ(go->GetComponent<Probe>(), left) << "the first of either subclass";
    EXPECT_EQ(go->GetComponents<Probe>().size(), 2u);
    EXPECT_EQ(go->GetComponents<Behaviour>().size(), 2u);
    EXPECT_NE(go->GetComponent<Transform>(), nullptr);
    EXPECT_EQ(go->GetComponentsInChildren<RightProbe>(), std::vector<RightProbe*>{right});
}
