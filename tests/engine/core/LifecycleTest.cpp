/*
 * Runs small object scenarios through real engine frames and compares the callbacks they cause
 * with an exact expected order. Probes add "Callback:label" entries to one shared journal, and
 * scenarios add "--" themselves to split what happened before a point from what happened after it.
 * Because the journal outlives a single scenario, it is emptied before each one and the objects
 * are destroyed after it. The later tests use live references, counters and the captured log to
 * check removal, exceptions and self-destruction inside a frame.
 */
#include "support/EngineFixture.h"
#include "support/Probe.h"

#include "engine/core/ObjectStore.h"

using namespace engine;
using testsupport::Journal;
using testsupport::Probe;
using Events = std::vector<std::string>;

namespace {

class Lifecycle : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Journal().clear();
    }
    // Copies the journal before emptying it, so the next read holds only newer events.
    Events Take() {
        Events e = Journal();
        Journal().clear();
        return e;
    }
};

// One row of the table. The act gets the fixture so it can step frames, and expected lists only
// what is left in the journal after the act's own last clear.
struct LifecycleCase {
    const char* name;
    std::function<void(Lifecycle&)> act;
    Events expected;
};

// The label goes in through AddComponent because Awake runs inside that call on an active object.
// Set afterwards, it would be too late for the "Awake:a" entry.
Probe* AddProbe(GameObject* go, const char* label) {
    return go->AddComponent<Probe>(label);
}

} // namespace

TEST_F(Lifecycle, EventOrderTable) {
    std::vector<LifecycleCase> cases = {
        {"add to an active object runs Awake and OnEnable at once, Start before the first Update",
         [](Lifecycle& t) {
             AddProbe(GameObject::Create("a"), "a");
             Journal().push_back("--");
             t.StepFrames(1);
         },
         {"Awake:a", "OnEnable:a", "--", "Start:a", "Update:a", "LateUpdate:a"}},
        {"add to an inactive object waits for activation",
         [](Lifecycle& t) {
             GameObject* go = GameObject::Create("a");
             go->SetActive(false);
             AddProbe(go, "a");
             // A whole frame passes before the marker, which shows that stepping frames does not
             // wake a probe on an inactive object.
             t.StepFrames(1);
             Journal().push_back("--");
             go->SetActive(true);
         },
         {"--", "Awake:a", "OnEnable:a"}},
        {"a child under an inactive parent starts when the parent activates",
         [](Lifecycle& t) {
             GameObject* parent = GameObject::Create("p");
             parent->SetActive(false);
             GameObject* child = GameObject::Create("c");
             child->transform()->SetParent(parent->transform());
             Journal().push_back("--");
             // The child's own active flag stays on; the inactive parent alone holds its probe
             // back.
             AddProbe(child, "c");
             t.StepFrames(1);
             parent->SetActive(true);
         },
         {"--", "Awake:c", "OnEnable:c"}},
        {"deactivate and reactivate",
         [](Lifecycle&) {
             GameObject* go = GameObject::Create("a");
             AddProbe(go, "a");
             go->SetActive(false);
             go->SetActive(true);
         },
         {"Awake:a", "OnEnable:a", "OnDisable:a", "OnEnable:a"}},
        {"a disabled behaviour awakes but is not enabled, started or updated",
         [](Lifecycle& t) {
             GameObject* go = GameObject::Create("a");
             go->SetActive(false);
             Probe* p = AddProbe(go, "a");
             // The object is still inactive here, so the probe can be disabled before its first
             // callback. Activation then gives it Awake but not OnEnable.
             p->SetEnabled(false);
             go->SetActive(true);
             t.StepFrames(2);
             Journal().push_back("--");
             p->SetEnabled(true);
             t.StepFrames(1);
         },
         {"Awake:a", "--", "OnEnable:a", "Start:a", "Update:a", "LateUpdate:a"}},
        {"Destroy takes effect at the end of the frame",
         [](Lifecycle& t) {
             GameObject* go = GameObject::Create("a");
             AddProbe(go, "a");
             t.StepFrames(1);
             Journal().clear();
             // Called between frames, so the object still gets Update and LateUpdate in the next
             // frame and goes at the end of it.
             Object::Destroy(go);
             Journal().push_back("--");
             t.StepFrames(1);
         },
         {"--", "Update:a", "LateUpdate:a", "OnDisable:a", "OnDestroy:a"}},
        {"DestroyImmediate of a parent destroys the children at once",
         [](Lifecycle&) {
             GameObject* parent = GameObject::Create("p");
             GameObject* child = GameObject::Create("c");
             child->transform()->SetParent(parent->transform());
             AddProbe(parent, "p");
             AddProbe(child, "c");
             Journal().clear();
             // OnDisable goes through the whole tree before the first OnDestroy: p, c, then p, c
             // again.
             Object::DestroyImmediate(parent);
         },
         {"OnDisable:p", "OnDisable:c", "OnDestroy:p", "OnDestroy:c"}},
        {"Instantiate runs the clone's creation steps during the call, depth first",
         [](Lifecycle&) {
             GameObject* src = GameObject::Create("src");
             GameObject* kid = GameObject::Create("kid");
             kid->transform()->SetParent(src->transform());
             AddProbe(src, "s");
             AddProbe(kid, "k");
             Journal().clear();
             // Each object finishes Awake and OnEnable before its child begins. The marker comes
             // last, so nothing was left for a later frame.
             Object::Instantiate(src);
             Journal().push_back("--");
         },
         {"Awake:s", "OnEnable:s", "Awake:k", "OnEnable:k", "--"}},
        {"a component added during Update starts on the next frame",
         [](Lifecycle& t) {
             GameObject* go = GameObject::Create("a");
             t.StepFrames(1);
             AddProbe(go, "late");
             Journal().clear();
             t.StepFrames(1);
         },
         {"Start:late", "Update:late", "LateUpdate:late"}},
        {"Update and LateUpdate follow creation order, also for an object activated later",
         [](Lifecycle& t) {
             GameObject* first = GameObject::Create("a");
             first->SetActive(false);
             AddProbe(first, "a");
             AddProbe(GameObject::Create("b"), "b");
             t.StepFrames(1);
             // By now "b" has already had a frame of updates, yet "a" goes ahead of it because it
             // was created first. LateUpdate is a second pass, begun after both Updates.
             first->SetActive(true);
             Journal().clear();
             t.StepFrames(1);
         },
         {"Start:a", "Update:a", "Update:b", "LateUpdate:a", "LateUpdate:b"}},
    };
    for (auto& c : cases) {
        Journal().clear();
        c.act(*this);
        EXPECT_EQ(Take(), c.expected) << c.name;
        // Leftover probes would keep logging in the next case. Their destruction may log too,
        // which is why the journal is cleared at the top of the loop.
        rt().objects.DestroyAll();
        rt().objects.FlushDestroyed();
    }
}

TEST_F(Lifecycle, ComponentDestroyRemovesOnlyThatComponent) {
    GameObject* go = GameObject::Create("a");
    Probe* p = AddProbe(go, "a");
    Ref<Probe> ref(p);
    Object::Destroy(p);
    // Destroy on a component is delayed just as it is for an object: the reference stays alive
    // until the frame ends. The object and its transform remain.
    EXPECT_TRUE(ref.IsAlive());
    StepFrames(1);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

class Thrower : public Behaviour {
    ENGINE_COMPONENT(Thrower)
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("bad");
    go->AddComponent<Thrower>();
    Probe* after = AddProbe(GameObject::Create("after"), "after");
    StepFrames(2);
    // The probe was created after the thrower, so two updates in two frames mean the exception did
    // not cut the rest of either frame short.
    EXPECT_EQ(after->counter, 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in Update of Thrower on \"bad\": boom"));
    // One error per frame: the throwing component is not switched off after its first exception.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Destroys its own object while its Update is still on the call stack, so the update loop loses an
// entry it is standing on.
class SelfDestroyer : public Behaviour {
    ENGINE_COMPONENT(SelfDestroyer)
public:
    void Update() override { Object::DestroyImmediate(gameObject()); }
};

TEST_F(Lifecycle, DestroyImmediateOfItselfDuringUpdateIsSafe) {
    GameObject::Create("x")->AddComponent<SelfDestroyer>();
    Probe* p = AddProbe(GameObject::Create("y"), "y");
    StepFrames(2);
    // "x" vanishes in the first frame. If that made the loop skip its next entry, "y" would have
    // counted 1 here instead of 2.
    EXPECT_EQ(p->counter, 2);
    EXPECT_EQ(GameObject::Find("x"), nullptr);
}
