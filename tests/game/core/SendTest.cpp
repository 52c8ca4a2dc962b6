// The message bus: one entry per receiver and operation, delivery over a copy of the
// listener list, nested sends completed in place, a listener's failure that ends the send
// and reaches the sender, and payloads that are checked when the program is compiled.
#include "support/GameFixture.h"

#include "engine/core/Behaviour.h"
#include "game/core/Send.h"
#include "game/tables/TaskType.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace game {
namespace {

// Exercises the message bus through one shared record of calls: listeners append their names here,
// and the order of the names shows who was reached and when. SetUp empties the record, so each
// test starts from nothing. Subscriptions are built on the spot for registering and again for
// unregistering, and the bus matches them by receiver and method. The rules on payload types are
// checked apart from this, by concepts that turn a call that does not compile into false.
std::vector<std::string> calls;

struct Listener {
    std::string name;
    std::function<void()> also = {};
    void On() {
        // The name is recorded before the extra action runs, so the entries of a nested send come
        // after the listener that caused it.
        calls.push_back(name);
        if (also) also();
    }
    void Other() { calls.push_back(name + ".Other"); }
    // Builds a new subscription on each call. It holds the address of this listener, so the
    // listener must stay alive and in place while it is registered and messages of that type are
    // sent.
    template <SendType T> MsgSubscription Sub() { return Subscribe<T, &Listener::On>(this); }
};

class SendTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        calls.clear();
    }
    static size_t Count(SendType t) { return Send::Instance().broadcastTable[t].size(); }
};

TEST_F(SendTest, SameReceiverAndOperationIsOneEntryAndANewListenerUnregistersIt) {
    Listener a{"a"};
    constexpr SendType kType = SendType::ClearEnemyList;
    Send::RegisterMsg(a.Sub<kType>());
    // The same receiver and method as the line before, although built separately, so it must not
    // add a second entry.
    Send::RegisterMsg(Subscribe<kType, &Listener::On>(&a));
    Send::RegisterMsg(Subscribe<kType, &Listener::Other>(&a));
    EXPECT_EQ(Count(kType), 2u) << "another operation of the same receiver is another listener";
    Send::SendMsg<kType>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a.Other"}));

    Send::UnregisterMsg(Subscribe<kType, &Listener::On>(&a));
    // The repeated removal finds nothing to remove and must leave the entry for Other alone, so
    // the count is 1 and not 0.
    Send::UnregisterMsg(Subscribe<kType, &Listener::On>(&a));
    EXPECT_EQ(Count(kType), 1u);
    Send::UnregisterMsg(Subscribe<kType, &Listener::Other>(&a));
    EXPECT_TRUE(Send::Instance().broadcastTable.contains(kType)) << "the emptied list stays";
    calls.clear();
    Send::SendMsg<kType>();
    EXPECT_TRUE(calls.empty());
}

TEST_F(SendTest, ChangesDuringASendApplyFromTheNextSend) {
    Listener a{"a"}, b{"b"}, c{"c"}, late{"late"};
    constexpr SendType kType = SendType::MoveCheck;
    // Runs in the middle of the first send: it takes out a itself and b, which is still waiting,
    // and adds late. The running send goes on over its copy and gives a, b, c; the second send
    // sees the changed list and gives c, late.
    a.also = [&] {
        Send::UnregisterMsg(a.Sub<kType>());
        Send::UnregisterMsg(b.Sub<kType>());
        Send::RegisterMsg(late.Sub<kType>());
    };
    for (Listener* l : {&a, &b, &c})
        Send::RegisterMsg(l->Sub<kType>());
    Send::SendMsg<kType>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    calls.clear();
    Send::SendMsg<kType>();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "late"}));
}

// A free function has no receiver to store its payloads in, so they are collected here. SetUp does
// not empty this list; the test that uses it has to.
std::vector<Vector3> handedOut;
void OnGetMovePos(const MsgOf<SendType::GetMovePos>& msg) {
    calls.push_back("GetMovePos");
    handedOut.push_back(msg.position);
    Send::SendMsg<SendType::ClearEnemyList>();
}

TEST_F(SendTest, ANestedSendIsDeliveredBeforeTheOuterSendGoesOn) {
    Listener first{"MoveCheck1"}, second{"MoveCheck2"}, move{"MovePos"}, clear{"Clear"};
    handedOut.clear();
    first.also = [] { Send::SendMsg<SendType::MovePos>(); };
    move.also = [] { Send::SendMsg<SendType::GetMovePos>({Vector3(1, 2, 3)}); };
    Send::RegisterAll({first.Sub<SendType::MoveCheck>(), second.Sub<SendType::MoveCheck>(),
                       move.Sub<SendType::MovePos>(), Subscribe<SendType::GetMovePos>(&OnGetMovePos),
                       clear.Sub<SendType::ClearEnemyList>()});
    // One send sets off the whole chain: MoveCheck1 sends MovePos, whose listener sends
    // GetMovePos, whose listener sends ClearEnemyList. All of these return before MoveCheck2 gets
    // its turn; a bus that queued nested messages would put MoveCheck2 second.
    Send::SendMsg<SendType::MoveCheck>();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"MoveCheck1", "MovePos", "GetMovePos", "Clear", "MoveCheck2"}));
    EXPECT_EQ(handedOut, std::vector<Vector3>{Vector3(1, 2, 3)});
}

TEST_F(SendTest, AListenerFailureReachesTheSenderAndSkipsTheRest) {
    Listener failing{"failing"}, next{"next"};
    failing.also = [] { throw std::runtime_error("no bridge here"); };
    Send::RegisterAll({failing.Sub<SendType::RemoveTrap>(), next.Sub<SendType::RemoveTrap>()});
    try {
        // Neither listener reads the payload, so an empty reference is enough here.
        Send::SendMsg<SendType::RemoveTrap>({nullptr});
        // Reached only when the send returns normally. Without this line a swallowed exception
        // would go unnoticed, because the check in the handler would simply not run.
        ADD_FAILURE() << "the failure did not reach the sender";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "no bridge here");
    }
    EXPECT_EQ(calls, std::vector<std::string>{"failing"}) << "the listener after the failure ran";
}

// What the compiler accepts: a message is sent with its own payload struct only, a message
// without one is not sent at all, and a listener takes its message's struct or nothing.
template <SendType T, class P>
concept CanSend = requires(const P& payload) { Send::SendMsg<T>(payload); };
// The payload is built from braces inside the call, where C++ forbids narrowing. That is why two
// int32_t values are accepted for GoldChange and a float in first place is not.
template <SendType T, class A, class B>
concept CanSendPair = requires(A a, B b) { Send::SendMsg<T>({a, b}); };
template <SendType T>
concept CanSendEmpty = requires { Send::SendMsg<T>(); };

// Only the signatures matter: the concept below names these methods without calling them, so the
// bodies stay empty.
struct GoldReader {
    void OnGold(const MsgOf<SendType::GoldChange>&) {}
    void OnAny() {}
};
// Testing the subscription inside a requires expression makes a mismatch between method and
// message a false value instead of a failed build.
template <SendType T, auto Method>
concept CanSubscribe = requires(GoldReader* r) { Subscribe<T, Method>(r); };

TEST_F(SendTest, OnlyAMessagesOwnPayloadCompiles) {
    struct Case {
        const char* what;
        bool compiles;
        bool expected;
    };
    using engine::GameObject;
    // The second value of each row is settled by the compiler, and the loop only compares it with
    // the expected one. A rule that changes therefore fails with the name of its row while the
    // rest are still checked.
    const Case cases[] = {
        {"GoldChange with its struct", CanSend<SendType::GoldChange, MsgOf<SendType::GoldChange>>, true},
        {"GoldChange with ScoreChange's struct of the same fields",
         CanSend<SendType::GoldChange, MsgOf<SendType::ScoreChange>>, false},
        {"GoldChange from two ints", CanSendPair<SendType::GoldChange, int32_t, int32_t>, true},
        {"GoldChange from a float", CanSendPair<SendType::GoldChange, float, int32_t>, false},
        {"GoldChange with nothing", CanSend<SendType::GoldChange, int32_t>, false},
        {"LoadingProgress from a float", CanSend<SendType::LoadingProgress, MsgOf<SendType::LoadingProgress>>,
         true},
        {"RemoveEnemy from a game object",
         CanSend<SendType::RemoveEnemy, Ref<GameObject>>, false},
        {"FindEnemy from a transform", CanSend<SendType::FindEnemy, Ref<Transform>>, false},
        {"TaskValueChange from an int", CanSend<SendType::TaskValueChange, int32_t>, false},
        {"MoveCheck empty", CanSendEmpty<SendType::MoveCheck>, true},
        {"SignChane, which carries nothing defined", CanSendEmpty<SendType::SignChane>, false},
        {"a GoldChange reader on GoldChange", CanSubscribe<SendType::GoldChange, &GoldReader::OnGold>, true},
        {"a GoldChange reader on ScoreChange", CanSubscribe<SendType::ScoreChange, &GoldReader::OnGold>, false},
        {"a payload-free listener on ScoreChange", CanSubscribe<SendType::ScoreChange, &GoldReader::OnAny>, true},
        {"any listener on SignChane", CanSubscribe<SendType::SignChane, &GoldReader::OnAny>, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.compiles, c.expected) << c.what;
}

TEST_F(SendTest, APayloadArrivesAsSent) {
    GameObject* go = GameObject::Create("Enemy");
    std::vector<MsgOf<SendType::ExpChange>> exps;
    std::vector<MsgOf<SendType::TaskValueChange>> tasks;
    std::vector<MsgOf<SendType::FindEnemy>> blockers;
    // A local struct cannot use the variables of the function around it, so it is handed pointers
    // to the three lists; decltype only takes their types.
    struct Reader {
        decltype(exps)* e;
        decltype(tasks)* t;
        decltype(blockers)* b;
        void OnExp(const MsgOf<SendType::ExpChange>& m) { e->push_back(m); }
        void OnTask(const MsgOf<SendType::TaskValueChange>& m) { t->push_back(m); }
        void OnBlocker(const MsgOf<SendType::FindEnemy>& m) { b->push_back(m); }
    } reader{&exps, &tasks, &blockers};
    Send::RegisterAll({Subscribe<SendType::ExpChange, &Reader::OnExp>(&reader),
                       Subscribe<SendType::TaskValueChange, &Reader::OnTask>(&reader),
                       Subscribe<SendType::FindEnemy, &Reader::OnBlocker>(&reader)});
    // Three different numbers, one of them negative, so two swapped fields would show up in the
    // checks below.
    Send::SendMsg<SendType::ExpChange>({-5, 20, 300});
    Send::SendMsg<SendType::TaskValueChange>({TaskType::BestScore});
    Send::SendMsg<SendType::FindEnemy>({go});
    Send::SendMsg<SendType::FindEnemy>({Ref<GameObject>()});
    ASSERT_EQ(exps.size(), 1u);
    EXPECT_EQ(exps[0].delta, -5);
    EXPECT_EQ(exps[0].exp, 20);
    EXPECT_EQ(exps[0].maxExp, 300);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].taskType, TaskType::BestScore);
    ASSERT_EQ(blockers.size(), 2u);
    EXPECT_EQ(blockers[0].blocker.Get(), go);
    EXPECT_FALSE(blockers[1].blocker) << "a reference may be none";
}

TEST_F(SendTest, SendingATypeWithoutListenersDoesNothing) {
    Send::SendMsg<SendType::OnEnemyCreate>();
    EXPECT_FALSE(Send::Instance().broadcastTable.contains(SendType::OnEnemyCreate)) << "a send makes no list";
    Listener a{"a"};
    // Removing a listener that was never registered must pass quietly, which the empty log
    // confirms.
    Send::UnregisterMsg(a.Sub<SendType::OnEnemyCreate>());
    EXPECT_TRUE(log.Lines().empty());
}

class WindowLike : public Behaviour {
    ENGINE_COMPONENT(WindowLike)
public:
    // Hides the shared record of the same name inside this class, so the method counts here and
    // adds nothing to the list the test compares at its end.
    int calls = 0;
    void OnUseItemChange() { ++calls; }
};

TEST_F(SendTest, ADestroyedComponentReceiverIsSkipped) {
    GameObject* go = GameObject::Create("Win_ShopWindow");
    auto* w = go->AddComponent<WindowLike>();
    Listener after{"after"};
    Send::RegisterMsg(Subscribe<SendType::UseItemChange, &WindowLike::OnUseItemChange>(w));
    Send::RegisterMsg(after.Sub<SendType::UseItemChange>());
    Send::SendMsg<SendType::UseItemChange>({3});
    EXPECT_EQ(w->calls, 1);
    // Destroys at once, without waiting for a frame, while the registration is still in the list.
    // From here on w points to a dead component and must not be read.
    Object::DestroyImmediate(go);
    Send::SendMsg<SendType::UseItemChange>({4});
    // One entry from each send: the dead receiver ahead of it neither fails nor keeps the later
    // listener from its message.
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "after"}));
}

TEST_F(SendTest, EveryMessageTypeHasItsName) {
    EXPECT_EQ(SendTypeName(SendType::TimeUpdate), "TimeUpdate");
    EXPECT_EQ(SendTypeName(SendType::SignChane), "SignChane");
    EXPECT_EQ(SendTypeName(SendType::OnGameStart), "OnGameStart");
    EXPECT_EQ(SendTypeName(SendType::PlayLevelUpFX), "PlayLevelUpFX");
    EXPECT_EQ(static_cast<int>(SendType::PlayLevelUpFX), 33);
    // A value without a name comes back as its number. 0 and 34 lie just outside the named range,
    // whose last value is pinned to 33 above.
    EXPECT_EQ(SendTypeName(static_cast<SendType>(0)), "0");
    EXPECT_EQ(SendTypeName(static_cast<SendType>(34)), "34");
}

} // namespace
} // namespace game
