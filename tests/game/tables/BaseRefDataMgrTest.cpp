// The shared table-loading routine: it parses what the loader hands back, counts
// tables in flight, and waits frames until every started table is parsed.
#include "support/EngineFixture.h"

#include "game/tables/BaseRefDataMgr.h"
#include "engine/assets/Asset.h"
#include "engine/core/Behaviour.h"
#include "game/core/ISingleton.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"

namespace game {
namespace {

using engine::LogLevel;

// A registry whose table texts the test hands out, at once or on a later frame.
class TestRegistry : public BaseRefDataMgr<TestRegistry> {
public:
    // Table texts by table name; a name without an entry is delivered as null, which stands for a
    // missing file.
    static inline std::map<std::string, std::string> texts;
    static inline bool deferred = false;
    // Requests held back while deferred is set, in the order the loads were started, until a test
    // passes them to Deliver.
    static inline std::vector<std::pair<std::string, TextCallback>> waiting;

    // Supplies the texts for the base class unless loadTable is set. In deferred mode it returns
    // without calling done, so the table stays in flight.
    static void LoadRefData(const std::string& name, const TextCallback& done) {
        if (deferred) {
            waiting.emplace_back(name, done);
            return;
        }
        Deliver(name, done);
    }
    // The asset is a local, so the pointer given to done is valid only during that call; the
    // callback has to parse the text before it returns.
    static void Deliver(const std::string& name, const TextCallback& done) {
        auto it = texts.find(name);
        if (it == texts.end()) return done(nullptr);
        engine::TextAsset asset;
        asset.path = "refdata/" + name;
        asset.text = it->second;
        done(&asset);
    }
};

class Host : public engine::Behaviour {
    ENGINE_COMPONENT(Host)
};

class BaseRefDataMgrTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SingletonRegistry::ResetAllForTests();
        // Each text has a free first line, then the column names, then the rows, so shop counts 2
        // and sign counts 1.
        TestRegistry::texts = {{"shop", "free\nItemId\tUnLockType\tParam\tDesc\n1\tgold\t5\ta\n2\tnone\t0\tb\n"},
                               {"sign", "free\nDay\tRewardType\tRewardNum\n1\tcoin\t50\n"}};
        TestRegistry::deferred = false;
        TestRegistry::waiting.clear();
        // The count is static and shared by every table of this registry; a value left over from
        // an earlier test would keep later routines waiting.
        TestRegistry::pendings = 0;
        host = engine::GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override {
        SingletonRegistry::ResetAllForTests();
        EngineFixture::TearDown();
    }

    RefMap<int32_t, RefShop> shop;
    RefMap<int32_t, RefSign> sign;
    Host* host = nullptr;
};

// StartCoroutine runs the routine up to its first wait. The text arrives within that run, so
// pendings is back at 0 before the routine would have to wait, and it ends inside the call.
TEST_F(BaseRefDataMgrTest, TableDeliveredAtOnceFinishesWithoutWaitingAFrame) {
    engine::RoutineHandle h = host->StartCoroutine(TestRegistry::Instance().Co_LoadGeneric(shop));
    EXPECT_FALSE(rt().routines.IsRunning(h));
    EXPECT_EQ(TestRegistry::pendings, 0);
    EXPECT_EQ(shop.Count(), 2u);
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"LoadTable:<shop> end !!! cnt:2"});
}

// A null text must still lower pendings, or the routine would wait forever.
TEST_F(BaseRefDataMgrTest, MissingTableLeavesTheMapEmptyAndFinishes) {
    TestRegistry::texts.clear();
    engine::RoutineHandle h = host->StartCoroutine(TestRegistry::Instance().Co_LoadGeneric(shop));
    EXPECT_FALSE(rt().routines.IsRunning(h));
    EXPECT_TRUE(shop.Empty());
    EXPECT_EQ(TestRegistry::pendings, 0);
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"LoadTable:<shop> end !!! cnt:0"});
}

// Routines wait on the shared count, not on their own table. It goes from 2 to 1 with shop, which
// leaves both running, and to 0 with sign, which releases both.
TEST_F(BaseRefDataMgrTest, EveryRoutineWaitsUntilAllStartedTablesAreParsed) {
    TestRegistry::deferred = true;
    engine::RoutineHandle first = host->StartCoroutine(TestRegistry::Instance().Co_LoadGeneric(shop));
    engine::RoutineHandle second = host->StartCoroutine(TestRegistry::Instance().Co_LoadGeneric(sign));
    EXPECT_EQ(TestRegistry::pendings, 2);
    StepFrames(3);
    EXPECT_TRUE(rt().routines.IsRunning(first));
    EXPECT_TRUE(rt().routines.IsRunning(second));

    // Deliver parses within the call, so the shop rows are there before another frame is stepped.
    TestRegistry::Deliver(TestRegistry::waiting[0].first, TestRegistry::waiting[0].second);
    EXPECT_EQ(shop.Count(), 2u);
    StepFrames(2);
    EXPECT_TRUE(rt().routines.IsRunning(first)) << "the sign table is still being loaded";

    TestRegistry::Deliver(TestRegistry::waiting[1].first, TestRegistry::waiting[1].second);
    // The routines look at the count again only when a frame runs, so one step is needed after the
    // last delivery.
    StepFrames(1);
    EXPECT_FALSE(rt().routines.IsRunning(first));
    EXPECT_FALSE(rt().routines.IsRunning(second));
    EXPECT_EQ(sign.Count(), 1u);
}

// LoadGeneric is a plain call and needs no host. Both log lines are there on return only because
// this loader delivers at once.
TEST_F(BaseRefDataMgrTest, LoadGenericLogsItsStartAndDoesNotWait) {
    TestRegistry::Instance().LoadGeneric(sign);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"LoadTable:<sign> start ...", "LoadTable:<sign> end !!! cnt:1"}));
    EXPECT_EQ(TestRegistry::pendings, 0);
    EXPECT_EQ(TestRegistry::ParseValue<int32_t>(" 3 "), 3);
}

// With the texts cleared, row 9 can only come from the replacement loader.
TEST_F(BaseRefDataMgrTest, LoaderSetByATestReplacesTheRegistrysOwn) {
    TestRegistry::texts.clear();
    TestRegistry::loadTable = [](const std::string& name, const TestRegistry::TextCallback& done) {
        engine::TextAsset asset;
        asset.path = "refdata/" + name;
        asset.text = "x\nItemId\tUnLockType\tParam\tDesc\n9\ttask\t1\t{0}\n";
        done(&asset);
    };
    host->StartCoroutine(TestRegistry::Instance().Co_LoadGeneric(shop));
    // SetUp does not reset loadTable, so it is cleared here, before the assertions, to keep later
    // tests on the registry's own loader. The routine has already received its text by then.
    TestRegistry::loadTable = nullptr;
    ASSERT_TRUE(shop.Contains(9));
    // The lower-case "task" in the table is read as the enumerator Task.
    EXPECT_EQ(shop.Find(9)->UnLockType, UnLockType::Task);
}

} // namespace
} // namespace game
