/*
 * Checks how UiEvent adds, removes and calls listeners, both component methods and plain
 * callables. Listeners leave a trace in a counter or a list, and the tests invoke the event
 * repeatedly to see what changed between calls.
 */
#include "support/EngineFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiEvent.h"

using namespace engine;

namespace {

class Listener : public Behaviour {
    ENGINE_COMPONENT(Listener)
public:
    int calls = 0;
    void OnClick() { ++calls; }
    // Adds 100 where OnClick adds 1, so the total tells which method ran and how often: 101 is one
    // call of each, and 201 is one more OnOther.
    void OnOther() { calls += 100; }
};

class UiEventTest : public testsupport::EngineFixture {};

} // namespace

TEST_F(UiEventTest, MemberListenersAreRemovedByNamingThemAgain) {
    UiEvent<> ev;
    Listener* l = GameObject::Create("L")->AddComponent<Listener>();
    ev.AddListener(l, &Listener::OnClick);
    ev.AddListener(l, &Listener::OnOther);
    ev.Invoke();
    EXPECT_EQ(l->calls, 101);
    ev.RemoveListener(l, &Listener::OnClick);
    ev.Invoke();
    EXPECT_EQ(l->calls, 201);
    EXPECT_EQ(ev.GetListenerCount(), 1u);
}

TEST_F(UiEventTest, CallableListenersAreRemovedByIdAndChangesDuringInvokeWaitForTheNext) {
    UiEvent<> ev;
    std::vector<int> order;
    // Declared before the first listener, which captures it by reference; the real id is filled in
    // before the first Invoke.
    ListenerId second = 0;
    ev.AddListener([&] {
        order.push_back(1);
        ev.RemoveListener(second); // still called this time: the call works on a snapshot
        ev.AddListener([&] { order.push_back(3); });
    });
    second = ev.AddListener([&] { order.push_back(2); });
    ev.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    // The first listener adds another 3 during this call too, but that one also waits, so 3
    // appears once.
    ev.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(UiEventTest, AListenerOnADestroyedComponentIsSkipped) {
    UiEvent<> ev;
    GameObject* go = GameObject::Create("L");
    Listener* l = go->AddComponent<Listener>();
    ev.AddListener(l, &Listener::OnClick);
    Object::DestroyImmediate(go);
    ev.Invoke(); // must not touch the freed component (ASan would catch it)
    // The dead listener is skipped but not removed, so it still counts.
    EXPECT_EQ(ev.GetListenerCount(), 1u);
}
