// The message bus: one entry per receiver and operation, delivery over a copy of the
// listener list, nested sends completed in place, and receivers' payload failures that
// end the send and reach the sender.
#include "support/GameFixture.h"

#include "engine/core/Behaviour.h"
#include "game/core/Send.h"
#include "game/tables/TaskType.h"

#include <string>
#include <vector>

using namespace engine;

namespace game {
namespace {

// Registers small receivers on the message bus, sends messages and compares the order in which the
// receivers ran. Each Listener appends its name to one shared list, which the fixture empties
// before each test, and may then run an extra action that sends, registers or fails. Payload
// elements carry their kind, and reading one as another kind throws through the bus to the sender.
// This enum exists only to be sent where a different enum type is read.
enum class OtherEnum : int32_t { A = 3 };

// Shared by all listeners so that the order between different receivers can be seen, not just how
// often each one ran.
std::vector<std::string> calls;

// The call-back is bound to the address of the object, so a Listener must not move while it is
// registered and must be unregistered or out of use before it goes away.
struct Listener {
    std::string name;
    std::function<void(const MsgPayload&)> also = {};
    void On(const MsgPayload& p) {
        calls.push_back(name);
        // Runs after the name has been recorded, so whatever a nested send adds comes behind the
        // receiver that caused it.
        if (also) also(p);
    }
    void Other(const MsgPayload&) { calls.push_back(name + ".Other"); }
    // Builds a fresh call-back on each use. That is enough for unregistering, because entries
    // match by receiver and operation and not by the call-back object itself.
    BroadcastCallBack Cb() { return BroadcastCallBack::Of<&Listener::On>(this); }
};

class SendTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        // The base set-up runs first so that the runtime is ready before the test registers
        // anything.
        GameFixture::SetUp();
        calls.clear();
    }
    static size_t Count(SendType t) { return Send::Instance().broadcastTable[t].size(); }
};

TEST_F(SendTest, SameReceiverAndOperationIsOneEntryAndANewListenerUnregistersIt) {
    Listener a{"a"};
    Send::RegisterMsg(SendType::ClearEnemyList, a.Cb());
    // Equal to the entry above, so it is not added; otherwise "a" would appear twice after the
    // send.
    Send::RegisterMsg(SendType::ClearEnemyList, BroadcastCallBack::Of<&Listener::On>(&a));
    Send::RegisterMsg(SendType::ClearEnemyList, BroadcastCallBack::Of<&Listener::Other>(&a));
    EXPECT_EQ(Count(SendType::ClearEnemyList), 2u)
        << "another operation of the same receiver is another listener";
    Send::SendMsg(SendType::ClearEnemyList);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a.Other"}));

    Send::UnregisterMsg(SendType::ClearEnemyList, BroadcastCallBack::Of<&Listener::On>(&a));
    // The entry is already gone, so this second removal must do nothing and leave the other
    // operation registered.
    Send::UnregisterMsg(SendType::ClearEnemyList, BroadcastCallBack::Of<&Listener::On>(&a));
    EXPECT_EQ(Count(SendType::ClearEnemyList), 1u);
    Send::UnregisterMsg(SendType::ClearEnemyList, BroadcastCallBack::Of<&Listener::Other>(&a));
    EXPECT_TRUE(Send::Instance().broadcastTable.contains(SendType::ClearEnemyList))
        << "the emptied list stays";
    calls.clear();
    Send::SendMsg(SendType::ClearEnemyList);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SendTest, ChangesDuringASendApplyFromTheNextSend) {
    Listener a{"a"}, b{"b"}, c{"c"}, late{"late"};
    // The first receiver removes itself and b and adds a new one while the send is under way. That
    // send works on the list as it was, so b is still called and "late" is not; the next send sees
    // only c and late.
    a.also = [&](const MsgPayload&) {
        Send::UnregisterMsg(SendType::MoveCheck, a.Cb());
        Send::UnregisterMsg(SendType::MoveCheck, b.Cb());
        Send::RegisterMsg(SendType::MoveCheck, late.Cb());
    };
    // Delivery follows the order of registration, which is what the expected lists rely on.
    for (Listener* l : {&a, &b, &c})
        Send::RegisterMsg(SendType::MoveCheck, l->Cb());
    Send::SendMsg(SendType::MoveCheck);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    calls.clear();
    Send::SendMsg(SendType::MoveCheck);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "late"}));
}

TEST_F(SendTest, ANestedSendIsDeliveredBeforeTheOuterSendGoesOn) {
    Listener first{"MoveCheck1"}, second{"MoveCheck2"}, move{"MovePos"}, get{"GetMovePos"}, clear{"Clear"};
    // Each action sends the next message from inside its receiver, four levels deep. As a send
    // returns only when its receivers are done, the whole chain stands in the list before
    // MoveCheck2.
    first.also = [](const MsgPayload&) { Send::SendMsg(SendType::MovePos); };
    move.also = [](const MsgPayload&) { Send::SendMsg(SendType::GetMovePos, {Vector3(1, 2, 3)}); };
    get.also = [](const MsgPayload& p) {
        EXPECT_EQ(p.Get<Vector3>(0), Vector3(1, 2, 3));
        Send::SendMsg(SendType::ClearEnemyList);
    };
    Send::RegisterMsg(SendType::MoveCheck, first.Cb());
    Send::RegisterMsg(SendType::MoveCheck, second.Cb());
    Send::RegisterMsg(SendType::MovePos, move.Cb());
    Send::RegisterMsg(SendType::GetMovePos, get.Cb());
    Send::RegisterMsg(SendType::ClearEnemyList, clear.Cb());
    Send::SendMsg(SendType::MoveCheck);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"MoveCheck1", "MovePos", "GetMovePos", "Clear", "MoveCheck2"}));
}

TEST_F(SendTest, APayloadReadFailureReachesTheSenderAndSkipsTheRest) {
    struct Case {
        const char* what;
        std::vector<MsgValue> payload;
        std::function<void(const MsgPayload&)> read;
        // Null where only the type of the exception is checked and not its wording.
        const char* message;
    };
    GameObject* go = GameObject::Create("Bullt(Clone)");
    std::vector<Case> cases = {
        {"missing element",
         {},
         [](const MsgPayload& p) { p.Get<int32_t>(0); },
         "payload element 0 is missing (the payload has 0 elements)"},
        {"float read as int",
         {1.0f},
         [](const MsgPayload& p) { p.Get<int32_t>(0); },
         "payload element 0 is float, read as int"},
        {"int read as float",
         {1},
         [](const MsgPayload& p) { p.Get<float>(0); },
         "payload element 0 is int, read as float"},
        {"game object read as transform",
         {go},
         [](const MsgPayload& p) { p.Get<Ref<Transform>>(0); },
         "payload element 0 is GameObject, read as Transform"},
        {"second element missing",
         {go},
         [](const MsgPayload& p) { p.Get<Ref<GameObject>>(1); },
         "payload element 1 is missing (the payload has 1 elements)"},
        {"enum read as int", {TaskType::BestScore}, [](const MsgPayload& p) { p.Get<int32_t>(0); }, nullptr},
        {"enum of another type", {OtherEnum::A}, [](const MsgPayload& p) { p.Get<TaskType>(0); }, nullptr},
    };
    for (auto& c : cases) {
        calls.clear();
        Listener reader{"reader"}, next{"next"};
        reader.also = c.read;
        Send::RegisterMsg(SendType::TaskValueChange, reader.Cb());
        Send::RegisterMsg(SendType::TaskValueChange, next.Cb());
        try {
            // The explicit MsgPayload is built from a copy of the case's values, including the
            // empty list, which stands for a message without elements.
            Send::SendMsg(SendType::TaskValueChange, MsgPayload(c.payload));
            ADD_FAILURE() << c.what << ": the failure did not reach the sender";
        } catch (const MsgPayloadError& e) {
            // Any other exception type passes this handler by and fails the test, so reaching this
            // point already proves that the right one arrived.
            if (c.message) {
                EXPECT_EQ(std::string(e.what()), c.message) << c.what;
            }
        }
        // The second receiver is registered behind the failing one, so its name here would mean
        // that the send went on after the throw.
        EXPECT_EQ(calls, std::vector<std::string>{"reader"})
            << c.what << ": the listener after the failure ran";
        // Both listeners end with this pass of the loop, so they have to be taken off the bus
        // first; the next case would otherwise call objects that are gone.
        Send::UnregisterMsg(SendType::TaskValueChange, reader.Cb());
        Send::UnregisterMsg(SendType::TaskValueChange, next.Cb());
    }
}

TEST_F(SendTest, ReceiversReadEveryKindBack) {
    GameObject* go = GameObject::Create("Enemy");
    // Empty on purpose: it still counts as an element of the game object kind, so reading it
    // succeeds and gives an empty reference rather than the error for a missing element.
    Ref<GameObject> none;
    bool read = false;
    Listener l{"l"};
    l.also = [&](const MsgPayload& p) {
        // The indexes below follow the order of the braces in the send, from the integer at 0 to
        // the empty reference at 6.
        EXPECT_EQ(p.size(), 7u);
        EXPECT_EQ(p.Get<int32_t>(0), -5);
        EXPECT_EQ(p.Get<float>(1), 0.25f);
        EXPECT_EQ(p.Get<Vector3>(2), Vector3(1, 2, 3));
        EXPECT_EQ(p.Get<TaskType>(3), TaskType::BestScore);
        EXPECT_EQ(p.Get<Ref<GameObject>>(4).Get(), go);
        EXPECT_EQ(p.Get<Ref<Transform>>(5).Get(), go->transform());
        EXPECT_FALSE(p.Get<Ref<GameObject>>(6)) << "a reference may be none";
        read = true;
    };
    Send::RegisterMsg(SendType::TimeUpdate, l.Cb());
    Send::SendMsg(SendType::TimeUpdate,
                  {-5, 0.25f, Vector3(1, 2, 3), TaskType::BestScore, go, go->transform(), none});
    // Guards against a receiver that was never called, in which case none of the checks inside it
    // would have run.
    EXPECT_TRUE(read);
}

TEST_F(SendTest, SendingATypeWithoutListenersDoesNothing) {
    Send::SendMsg(SendType::OnEnemyCreate);
    EXPECT_FALSE(Send::Instance().broadcastTable.contains(SendType::OnEnemyCreate)) << "a send makes no list";
    Listener a{"a"};
    // No list exists for this type, and removing from it must neither fail nor log anything.
    Send::UnregisterMsg(SendType::OnEnemyCreate, a.Cb());
    EXPECT_TRUE(log.Lines().empty());
}

// A receiver whose lifetime belongs to the engine, unlike the plain Listener. Its own counter
// hides the file's list of the same name inside the class.
class WindowLike : public Behaviour {
    ENGINE_COMPONENT(WindowLike)
public:
    int calls = 0;
    void OnUseItemChange(const MsgPayload&) { ++calls; }
};

TEST_F(SendTest, ADestroyedComponentReceiverIsSkipped) {
    GameObject* go = GameObject::Create("Win_ShopWindow");
    auto* w = go->AddComponent<WindowLike>();
    Listener after{"after"};
    Send::RegisterMsg(SendType::UseItemChange, BroadcastCallBack::Of<&WindowLike::OnUseItemChange>(w));
    Send::RegisterMsg(SendType::UseItemChange, after.Cb());
    Send::SendMsg(SendType::UseItemChange, {3});
    EXPECT_EQ(w->calls, 1);
    // Destroys at once instead of at the end of the frame, and the component never unregisters, so
    // the bus itself has to notice that its receiver is gone.
    Object::DestroyImmediate(go);
    Send::SendMsg(SendType::UseItemChange, {4});
    // The pointer to the component is no longer valid, so the result is read from the other
    // listener: it ran both times, which shows that the skipped entry did not stop the second
    // send.
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "after"}));
}

TEST_F(SendTest, EveryMessageTypeHasItsName) {
    EXPECT_EQ(SendTypeName(SendType::TimeUpdate), "TimeUpdate");
    EXPECT_EQ(SendTypeName(SendType::SignChane), "SignChane");
    EXPECT_EQ(SendTypeName(SendType::OnGameStart), "OnGameStart");
    EXPECT_EQ(SendTypeName(SendType::PlayLevelUpFX), "PlayLevelUpFX");
    EXPECT_EQ(static_cast<int>(SendType::PlayLevelUpFX), 33);
    // Values that have no enumerator come back as their decimal digits; 0 and 34 are tried, the
    // latter one past PlayLevelUpFX.
    EXPECT_EQ(SendTypeName(static_cast<SendType>(0)), "0");
    EXPECT_EQ(SendTypeName(static_cast<SendType>(34)), "34");
}

} // namespace
} // namespace game
