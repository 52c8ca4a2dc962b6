// Error lines about a table file stay short whatever its cells hold, and name the file:
// a 50 MB cell once made a 52 MB log line, and the lines named only the table.
#include "support/EngineFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "game/tables/D2TableMgr.h"
#include "game/tables/RefShop.h"

using namespace game;

namespace {
class TableErrorLineTest : public testsupport::EngineFixture {};
} // namespace

TEST_F(TableErrorLineTest, QuoteAShortPrefixOfACellAndNameTheFile) {
    const std::string huge(1 << 20, 'D');
    assets.Write("refdata/shop.txt", "free text\nItemId\tUnLockType\tParam\tDesc\n" + huge + "\tNone\t0\tx\n" + huge +
                                         "\tNone\t0\tx\n" + "7\tDiamond" + huge + "\t0\tx\n" + "8\n");
    auto text = engine::Resources::Load<engine::TextAsset>("refdata/shop");
    ASSERT_TRUE(text);
    RefMap<int32_t, RefShop> map;
    D2TableMgr::LoadByTable(map, D2TableMgr::LoadTable(text.get(), 2, 3));

    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_GE(errors.size(), 3u);
    for (const std::string& e : errors) EXPECT_LT(e.size(), 300u) << e.substr(0, 300);
    const std::string excerpt = std::string(64, 'D') + "...(1048576 bytes)";
    EXPECT_EQ(errors.front(),
              "An item with the same key has already been added. refdata/shop.txt : 键:" + excerpt + " , 行:4");
    EXPECT_EQ(errors[1], "这是一个空行,表:refdata/shop.txt , 行:6");
    EXPECT_EQ(errors[2], "字段名UnLockType:填写错误 UnLockType枚举不存在Diamond" + std::string(57, 'D') +
                             "...(1048583 bytes)这个值, 将返回一个默认值");
}
