// The daily sign-in: one day per calendar day, in order, paid in gold; missed days,
// a clock set back, and a stored date that cannot be read.
#include "game/progress/SignMgr.h"

#include "game/progress/CurrencyMgr.h"
#include "game/progress/IsoDate.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/TaskMgr.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;
using namespace std::chrono;

// Runs the daily sign-in against a clock the tests can move, with a table of four days. The
// manager compares today with the stored date of the last sign-in; at least one day between them
// opens the next unsigned day, and zero or less opens none. Signing writes the counter and the
// date, pays gold and refreshes the list. Moving the clock alone changes no state: that takes
// RefreshList, HasCanSign or a sign-in.
class SignMgrTest : public ProgressFixture {
protected:
    // The amounts differ so that a total shows which days were paid: 10 after day 1, 30 after days
    // 1 and 2. Day 3 is the one row with another reward type.
    void SetUp() override {
        ProgressFixture::SetUp();
        AddSign(1, RewardType::Coin, 10);
        AddSign(2, RewardType::Coin, 20);
        AddSign(3, RewardType::Item, 3);
        AddSign(4, RewardType::Coin, 40);
    }
    // The currency and task managers come up first, since a sign-in writes a task counter and pays
    // gold through them.
    void InitAll() {
        CurrencyMgr::Instance().Init();
        TaskMgr::Instance().Init();
        SignMgr::Instance().Init();
    }
    /// The state of every day, "C" can sign, "S" signed, "L" locked.
    std::string States() {
        std::string s;
        for (const auto& info : SignMgr::Instance().signInfoList)
            s += info->signState == SignState::CanSign  ? 'C'
                 : info->signState == SignState::Signed ? 'S'
                                                        : 'L';
        return s;
    }
    // Goes through sys_days because a calendar date has no arithmetic in days; month and year ends
    // then come out right. A negative n sets the clock back.
    void NextDays(int n) { clock->today = sys_days{clock->today} + days{n}; }
};

TEST_F(SignMgrTest, FirstRunSignsDayOneStoresTodayAndPaysGold) {
    InitAll();
    SignMgr& sign = SignMgr::Instance();
    // With no date stored, the last sign-in counts as yesterday, so a new player can sign at once.
    EXPECT_EQ(sign.dayInterval, 1);
    EXPECT_EQ(States(), "CLLL");
    RecordMessages();
    sign.TrySign(1);
    EXPECT_EQ(Store().GetInt("SignInDay", 0), 1);
    EXPECT_EQ(Store().GetString("LastSignedTime", ""), "2024-03-05");
    // The counter is announced first, then the day, then the gold. GoldChange carries the amount
    // added and the new total.
    EXPECT_EQ(Messages(), (Strings{"TaskValueChange SignInDay", "SignDayChange 1", "GoldChange 10 10"}));
    // The list is refreshed before TrySign returns: day 1 is signed, and day 2 stays locked
    // because the interval is now 0.
    EXPECT_EQ(States(), "SLLL");
    EXPECT_EQ(Store().GetInt("Gold", 0), 10);
    EXPECT_EQ(sign.dayInterval, 0);
}

// The day counted, its date and its gold are one group of writes: every message of the
// sign-in is sent inside it, and the group is closed when the sign-in returns.
TEST_F(SignMgrTest, ASignInIsOneGroupOfWrites) {
    InitAll();
    RecordMessages(true);
    SignMgr::Instance().TrySign(1);
    EXPECT_EQ(Messages(),
              (Strings{"[group] TaskValueChange SignInDay", "[group] SignDayChange 1", "[group] GoldChange 10 10"}));
    EXPECT_FALSE(Store().InTransaction());
    EXPECT_EQ(Store().GetString("LastSignedTime", ""), "2024-03-05");
}

TEST_F(SignMgrTest, OneSignInPerCalendarDay) {
    InitAll();
    SignMgr& sign = SignMgr::Instance();
    sign.TrySign(1);
    // Day 2 is next in order but the interval is 0, and day 1 below is already signed; neither
    // attempt pays or logs anything.
    sign.TrySign(2);
    EXPECT_FALSE(sign.HasCanSign());
    sign.TrySign(1);
    EXPECT_EQ(sign.SignDay(), 1);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10);
    EXPECT_TRUE(log.Lines().empty()) << "a day that cannot be signed is ignored quietly";

    NextDays(1);
    EXPECT_EQ(States(), "SLLL") << "states change only when refreshed";
    // Asking refreshes the list as a side effect, which is why the states differ before and after
    // this line.
    EXPECT_TRUE(sign.HasCanSign());
    EXPECT_EQ(States(), "SCLL");
    sign.TrySign(2);
    EXPECT_EQ(States(), "SSLL");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 30);
}

TEST_F(SignMgrTest, ListenerThatRefreshesDuringTheSignInLeavesNoSecondSignInThatDay) {
    InitAll();
    SignMgr& sign = SignMgr::Instance();
    // This refresh runs in the middle of TrySign, with day 1 already counted. If it went by the
    // new count and the old date, the interval would still be 1 and day 2 would open on the same
    // day.
    Send::RegisterMsg(Subscribe<SendType::SignDayChange>([]() { SignMgr::Instance().HasCanSign(); }));
    sign.TrySign(1);
    EXPECT_EQ(States(), "SLLL");
    sign.TrySign(2);
    EXPECT_EQ(sign.SignDay(), 1);
}

TEST_F(SignMgrTest, MissedDaysNeitherResetNorCatchUp) {
    InitAll();
    SignMgr& sign = SignMgr::Instance();
    sign.TrySign(1);
    NextDays(5);
    sign.RefreshList();
    // Five days have passed but only day 2 opens. Signing it brings the interval back to 0, so the
    // attempt on day 3 is ignored.
    EXPECT_EQ(sign.dayInterval, 5);
    EXPECT_EQ(States(), "SCLL");
    sign.TrySign(2);
    sign.TrySign(3);
    EXPECT_EQ(States(), "SSLL");
    EXPECT_EQ(sign.SignDay(), 2);
}

TEST_F(SignMgrTest, ClockSetBackEnablesNothingUntilTheDayAfterTheStoredDate) {
    InitAll();
    SignMgr& sign = SignMgr::Instance();
    sign.TrySign(1); // 2024-03-05
    // The steps add up: they put the clock three days before the stored date, then one day before
    // it, then on it. The intervals are -3, -1 and 0, and none of them opens day 2.
    for (int back : {-3, 2, 1}) {
        NextDays(back); // 03-02, 03-04, 03-05
        sign.TrySign(2);
        EXPECT_EQ(sign.SignDay(), 1) << IsoDate::Format(clock->today);
    }
    NextDays(-3);
    // The comma operator refreshes first and then reads the interval; without the refresh the
    // value would be an old one.
    EXPECT_EQ((sign.RefreshList(), sign.dayInterval), -3);
    EXPECT_EQ(States(), "SLLL");
    // Four days on from three days before the stored date is one day after it, the first interval
    // that opens a day.
    NextDays(4); // 03-06
    EXPECT_TRUE(sign.HasCanSign());
}

TEST_F(SignMgrTest, ItemRewardIsPaidAsGold) {
    Store().SetInt("SignInDay", 2);
    Store().SetInt("Gold", 5);
    InitAll();
    RecordMessages();
    SignMgr::Instance().TrySign(3);
    // The Item reward of 3 is added to the 5 gold already there, giving 8.
    EXPECT_EQ(Messages().back(), "GoldChange 3 8");
    EXPECT_EQ(Store().GetInt("Gold", 0), 8);
}

TEST_F(SignMgrTest, AfterTheLastDayNothingCanBeSigned) {
    // No date is stored, so the interval would allow a sign-in; it is the end of the table that
    // leaves nothing to sign.
    Store().SetInt("SignInDay", 4);
    InitAll();
    EXPECT_EQ(States(), "SSSS");
    EXPECT_FALSE(SignMgr::Instance().HasCanSign());
}

TEST_F(SignMgrTest, DateIsReadBackAcrossMonthAndYearEnds) {
    clock->today = 2023y / December / 31d;
    InitAll();
    SignMgr& sign = SignMgr::Instance();
    sign.TrySign(1);
    EXPECT_EQ(sign.LastSignedTime(), "2023-12-31");
    NextDays(1);
    sign.RefreshList();
    // One day lies between the two dates although day, month and year all differ, so the interval
    // has to come from whole dates.
    EXPECT_EQ(sign.dayInterval, 1);
    sign.TrySign(2);
    EXPECT_EQ(sign.LastSignedTime(), "2024-01-01");
}

TEST_F(SignMgrTest, UnreadableStoredDateIsYesterdayLoggedOnceAndKeptUntilTheNextSignIn) {
    const std::string foreign = "05.03.2024 00:00:00";
    Store().SetString("LastSignedTime", foreign);
    Store().SetInt("SignInDay", 1);
    InitAll();
    SignMgr& sign = SignMgr::Instance();
    // Init has already read the bad text; this refresh and the next read it again, yet only one
    // error line is expected.
    sign.RefreshList();
    sign.HasCanSign();
    EXPECT_EQ(sign.dayInterval, 1);
    EXPECT_EQ(States(), "SCLL");
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        Strings{"Stored \"LastSignedTime\" is not a date (YYYY-MM-DD): \"05.03.2024 00:00:00\"; taken as "
                "yesterday"});
    EXPECT_EQ(Store().GetString("LastSignedTime", ""), foreign) << "reading never overwrites it";

    // The sign-in replaces the unreadable text with today's date, and the error count stays at
    // one.
    sign.TrySign(2);
    EXPECT_EQ(Store().GetString("LastSignedTime", ""), "2024-03-05");
    EXPECT_EQ(States(), "SSLL");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// A stored text of any size makes a short line: quoted the way content is.
TEST_F(SignMgrTest, AHugeStoredDateIsQuotedShortInItsErrorLine) {
    // 1 << 20 is 1048576 characters. The line quotes the first 40, then "..." and the full size in
    // bytes.
    Store().SetString("LastSignedTime", std::string(1 << 20, '9'));
    InitAll();
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Stored \"LastSignedTime\" is not a date (YYYY-MM-DD): \"" + std::string(40, '9') +
                             "...\" (1048576 bytes); taken as yesterday");
}

TEST_F(SignMgrTest, DateOfAnotherKindCountsAsUnreadable) {
    // An integer under this key is not turned into a date, whatever its digits are. It counts as
    // yesterday, so day 1 is open.
    Store().SetInt("LastSignedTime", 20240305);
    InitAll();
    EXPECT_EQ(States(), "CLLL");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SignMgrTest, UnknownDayIsAnError) {
    InitAll();
    SignMgr::Instance().TrySign(99);
    // A day missing from the table is logged, whereas a known day that cannot be signed is ignored
    // without a line.
    EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"signInfo is null:99"});
    EXPECT_EQ(SignMgr::Instance().SignDay(), 0);
}

} // namespace
} // namespace game
