// Gold, grade and score: what each write stores and the messages it sends, in order.
#include "game/progress/CurrencyMgr.h"
#include "game/progress/GradeMgr.h"
#include "game/progress/ScoreMgr.h"

#include "game/progress/ProgressFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <limits>

namespace game {
namespace {

using Strings = std::vector<std::string>;

// Writes through the manager singletons and compares three things: the messages sent, the value
// the manager then holds, and the value in the store. Tests that need a starting state put it in
// the store first and call Init, which reads it. RecordMessages comes after that preparation, so
// the expected lists hold only what the writes under test send. Calling Init again on the same
// manager stands in for a new start of the game.
class CurrencyGradeScoreTest : public ProgressFixture {};

TEST_F(CurrencyGradeScoreTest, GoldWriteStoresAndSendsChangeThenNewGold) {
    Store().SetInt("Gold", 100);
    CurrencyMgr& gold = CurrencyMgr::Instance();
    gold.Init();
    RecordMessages();
    gold.SetGold(150);
    gold.SetGold(150);
    gold.SetGold(-20);
    // The first number is new minus old: 150 - 100 = 50, then 0, then -20 - 150 = -170. Writing
    // the same amount again still sends a message.
    EXPECT_EQ(Messages(), (Strings{"GoldChange 50 150", "GoldChange 0 150", "GoldChange -170 -20"}));
    EXPECT_EQ(Store().GetInt("Gold", 0), -20) << "no lower bound";
    EXPECT_EQ(gold.Gold(), -20);
}

TEST_F(CurrencyGradeScoreTest, ChangesAtTheEndsOfTheIntRangeDoNotWrap) {
    CurrencyMgr& gold = CurrencyMgr::Instance();
    // Written before recording starts, so that the list below holds just the jump from the lowest
    // to the highest value.
    gold.SetGold(std::numeric_limits<int32_t>::min());
    RecordMessages();
    gold.SetGold(std::numeric_limits<int32_t>::max());
    // The true difference is 4294967295, which does not fit in 32 bits, so the change is held at
    // the largest int.
    EXPECT_EQ(Messages(), Strings{"GoldChange 2147483647 2147483647"});
}

TEST_F(CurrencyGradeScoreTest, GradeInitWithNothingStored) {
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    EXPECT_EQ(grade.CurGrade(), 1);
    EXPECT_EQ(grade.MaxExp(), 200);
    EXPECT_EQ(grade.CurExp(), 0);
    Store().SetInt("Grade", 4);
    grade.Init();
    // The experience needed fits 100 * (grade + 1) for each grade tested in this file: 200, 300,
    // 400 and 500 for grades 1 to 4.
    EXPECT_EQ(grade.MaxExp(), 500);
}

// One write to SetCurExp from grade 1 with no experience, with the messages and state expected
// after it. PrintTo makes a failing case show its name instead of its raw bytes.
struct ExpCase {
    const char* name;
    int32_t write;
    Strings messages;
    int32_t grade, exp, maxExp;
    friend void PrintTo(const ExpCase& c, std::ostream* os) { *os << c.name; }
};

class ExpWriteTest : public ProgressFixture, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(ExpWriteTest, AtMostOneGradePerWriteAndGradeChangeBeforeExpChange) {
    const ExpCase& c = GetParam();
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    RecordMessages();
    grade.SetCurExp(c.write);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(grade.CurGrade(), c.grade);
    // Grade 1 is never written, so the read falls back to its default of 0.
    EXPECT_EQ(Store().GetInt("Grade", 0), c.grade == 1 ? 0 : c.grade) << "stored only when it changes";
    EXPECT_EQ(grade.CurExp(), c.exp);
    EXPECT_EQ(grade.MaxExp(), c.maxExp);
}

// ExpChange carries the raw change, then what is left after the grade-up, then the new grade's
// limit. FarAbove: 700 - 200 leaves 500, which is above the new limit of 300, but the grade still
// rises by just one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpWriteTest,
    ::testing::Values(ExpCase{"Below", 199, {"ExpChange 199 199 200"}, 1, 199, 200},
                      ExpCase{"Exactly", 200, {"GradeChange 1 2", "ExpChange 200 0 300"}, 2, 0, 300},
                      ExpCase{"Above", 250, {"GradeChange 1 2", "ExpChange 250 50 300"}, 2, 50, 300},
                      ExpCase{"FarAbove", 700, {"GradeChange 1 2", "ExpChange 700 500 300"}, 2, 500, 300}),
    [](const auto& info) { return info.param.name; });

TEST_F(CurrencyGradeScoreTest, CarriedExperienceRaisesTheNextGradeOnTheNextWrite) {
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    grade.SetCurExp(700);
    RecordMessages();
    // Adding nothing is still a write: the 500 left over meets the limit of 300, so grade 3 starts
    // with 200 of 400.
    grade.OnExpAdd(0);
    EXPECT_EQ(Messages(), (Strings{"GradeChange 1 3", "ExpChange 0 200 400"}));
    EXPECT_EQ(grade.CurGrade(), 3);
    EXPECT_EQ(Store().GetInt("Grade", 0), 3);
}

// The menu shows the experience toward the next grade: a new start finds it where the
// last run left it (what a grade-up carried over included); a damaged negative value reads as 0.
TEST_F(CurrencyGradeScoreTest, ExperienceIsKeptForTheNextStart) {
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    grade.SetCurExp(120);
    grade.Init();
    EXPECT_EQ(grade.CurExp(), 120);
    grade.SetCurExp(250); // grade 2 with 50 carried over
    grade.Init();
    EXPECT_EQ(grade.CurGrade(), 2);
    EXPECT_EQ(grade.CurExp(), 50);
    // The default of -1 tells a stored 50 from a missing key.
    EXPECT_EQ(Store().GetInt("GradeExp", -1), 50);
    Store().SetInt("GradeExp", -30);
    grade.Init();
    EXPECT_EQ(grade.CurExp(), 0);
}

TEST_F(CurrencyGradeScoreTest, ScoreIsNotStoredAndBestScoreIsStoredAsWritten) {
    Store().SetInt("BestScore", 50);
    ScoreMgr& score = ScoreMgr::Instance();
    score.Init();
    EXPECT_EQ(score.BestScore(), 50);
    RecordMessages();
    score.SetScore(30);
    score.SetScore(25);
    score.SetBestScore(10);
    // A best score has no message of its own type; it is announced as a changed task value.
    EXPECT_EQ(Messages(), (Strings{"ScoreChange 30 30", "ScoreChange -5 25", "TaskValueChange BestScore"}));
    EXPECT_EQ(score.BestScore(), 10) << "the setter does not compare with the old best";
    EXPECT_EQ(Store().GetInt("BestScore", 0), 10);
    EXPECT_FALSE(Store().HasKey("Score"));
}

} // namespace
} // namespace game
