/*
 * Checks that starting up fills the sign, shop and task caches in that order and survives a table
 * that is not there. Set-up empties the static caches and reads the shipped texts from disk. A
 * test then writes the texts it wants into the fixture's assets, starts Init as a routine and
 * steps three frames. What happened is judged from the filtered log lines and from the caches, so
 * the frames must be stepped before either is read.
 */
#include <fstream>
#include <map>
#include <sstream>
#include "support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "game/core/CoDelegator.h"
#include "game/tables/RefDataMgr.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

using namespace engine;

namespace {

class RefDataMgrTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game::RefShop::cacheMap.Clear();
        game::RefSign::cacheMap.Clear();
        game::RefTask::cacheMap.Clear();
        // Static like the caches, so a count left by an earlier test would carry over into this
        // one.
        game::RefDataMgr::pendings = 0;
        for (const char* t : {"shop", "sign", "task"}) {
            std::ifstream in(std::string(LIFTSHOT_ASSET_DIR) + "/refdata/" + t + ".txt", std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            texts[t] = ss.str();
        }
    }
    void TearDown() override {
        game::RefShop::cacheMap.Clear();
        game::RefSign::cacheMap.Clear();
        game::RefTask::cacheMap.Clear();
        GameFixture::TearDown();
    }
    // Finding the prefix at position 0 is a "starts with" test. Other information lines are
    // dropped, so the tests can rely on fixed indexes.
    std::vector<std::string> RegistryLines() const {
        std::vector<std::string> out;
        for (const auto& l : log.Texts(LogLevel::Info))
            if (l.rfind("RefDataMgr", 0) == 0 || l.rfind("LoadTable:", 0) == 0) out.push_back(l);
        return out;
    }
    std::map<std::string, std::string> texts;
};

} // namespace

TEST_F(RefDataMgrTest, LoadsSignShopTaskInOrderWithTheirLogLines) {
    // The map hands out shop, sign, task, so the sign, shop, task order in the log cannot come
    // from the order of writing.
    for (const auto& [name, text] : texts) assets.Write("refdata/" + name + ".txt", text);
    auto h = game::CoDelegator::StartRoutine(game::RefDataMgr::Instance().Init());
    StepFrames(3);
    EXPECT_FALSE(rt().routines.IsRunning(h));
    auto lines = RegistryLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "RefDataMgr Init Start!!!");
    EXPECT_EQ(lines[1].rfind("LoadTable:<sign> end !!! cnt:7", 0), 0u) << lines[1];
    // The prefix ends at "cnt:", so shop rows can be added without changing this test.
    EXPECT_EQ(lines[2].rfind("LoadTable:<shop> end !!! cnt:", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("LoadTable:<task> end !!! cnt:", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], "RefDataMgr Init End!!!");
    EXPECT_EQ(game::RefSign::cacheMap.Count(), 7u);
}

TEST_F(RefDataMgrTest, AMissingTableLeavesItEmptyAndStartUpGoesOn) {
    assets.Write("refdata/sign.txt", texts["sign"]);
    assets.Write("refdata/task.txt", texts["task"]);
    game::CoDelegator::StartRoutine(game::RefDataMgr::Instance().Init());
    StepFrames(3);
    auto lines = RegistryLines();
    ASSERT_EQ(lines.size(), 5u);
    // The missing shop still gets its count line, with 0, which keeps the total at five.
    EXPECT_EQ(lines[2], "LoadTable:<shop> end !!! cnt:0");
    EXPECT_EQ(lines[4], "RefDataMgr Init End!!!");
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Failed Load_RefData from refdata/shop"));
    // Task is loaded after shop, so a filled task cache shows that the failure did not end the
    // routine.
    EXPECT_GT(game::RefTask::cacheMap.Count(), 0u);
}
