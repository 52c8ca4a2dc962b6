// The attribution relay: the text form of its parameter, the one empty entry that
// stands for no parameters, and the developer key, which is checked but never shown.
#include "game/analytics/AttributionMgr.h"

#include "game/analytics/AnalyticsFixture.h"
#include "game/analytics/SocialEventMgr.h"

#include <gtest/gtest.h>
#include <ostream>

namespace game {
namespace {

using engine::LogLevel;

// Sends events through the attribution relay and checks what the SDK layer received, as one-line
// summaries from Calls() and as parsed JSON from Journal(). Missing values, missing names and a
// missing map must all end in the same single entry, while real values arrive as text. The key
// tests put a settings file, an environment variable or both in place before Init, then compare
// warnings and search the log and journal for the key. Whatever the state of the key or the
// settings file, the events must still be recorded.
class AttributionMgrTest : public AnalyticsFixture {};

struct AbsentCase {
    const char* name;
    // Absent in two ways: an empty optional, or an optional that holds JSON null. Both must be
    // treated as no value.
    std::optional<nlohmann::json> obj;
    std::optional<std::string> param;
    friend void PrintTo(const AbsentCase& c, std::ostream* os) { *os << c.name; }
};

class AttributionAbsentTest : public AnalyticsFixture, public ::testing::WithParamInterface<AbsentCase> {};

TEST_P(AttributionAbsentTest, NoParametersSendOneEntryWithEmptyKeyAndValue) {
    AttributionMgr::Instance().Log_Event("e", GetParam().obj, GetParam().param);
    // The name "p" from the first two cases must not show up here: a name without a value is
    // dropped, just as a value without a name is.
    EXPECT_EQ(Calls(), std::vector<std::string>{R"(attribution SendEvent e {"":""})"});
}

INSTANTIATE_TEST_SUITE_P(Cases, AttributionAbsentTest,
                         ::testing::Values(AbsentCase{"NoValue", std::nullopt, "p"},
                                           AbsentCase{"NullValue", nullptr, "p"},
                                           AbsentCase{"NoName", 2, std::nullopt},
                                           AbsentCase{"Neither", std::nullopt, std::nullopt}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AttributionMgrTest, AMapGoesThroughAsGivenAndNoneBecomesTheEmptyEntry) {
    AttributionMgr& mgr = AttributionMgr::Instance();
    mgr.Log_Event("m", AttributionParams{{"k", "v"}, {"l", "w"}});
    // Here the whole map is absent, not one value, and the result is the same as for a missing
    // value or name.
    mgr.TrackEvent("n", std::nullopt);
    EXPECT_EQ(Calls(), (std::vector<std::string>{R"(attribution SendEvent m {"k":"v","l":"w"})",
                                                 R"(attribution SendEvent n {"":""})"}));
}

TEST_F(AttributionMgrTest, LevelIsIntegerForSocialAndDecimalTextForAttribution) {
    SocialEventMgr::Instance().Init();
    // Without this frame the social SDK would not be initialised yet, the social event would wait
    // in its queue, and the journal indexes below would shift.
    StepFrames(1);
    const int level = 2;
    SocialEventMgr::Instance().Log_Social_Event("开始", level, "开始");
    AttributionMgr::Instance().Log_Event("开始", level, "开始");
    AttributionMgr::Instance().Log_Event("t", "abc", "t");

    std::vector<nlohmann::json> lines = Journal();
    ASSERT_EQ(lines.size(), 4u);
    const nlohmann::json& social = lines[1]["params"]["开始"];
    // Checked apart from the value because nlohmann::json compares numbers across types: 2.0 would
    // also equal 2.
    EXPECT_TRUE(social.is_number_integer());
    EXPECT_EQ(social, 2);
    EXPECT_EQ(lines[2]["sdk"], "attribution");
    EXPECT_EQ(lines[2]["params"]["开始"], "2");
    EXPECT_EQ(lines[3]["params"]["t"], "abc") << "a text value is sent as it is, not quoted";
}

const std::string kValid = "Ab3dE5gH7jK9mN1pQ3sT5v";      // 22 letters and digits
const std::string kOtherValid = "ZZ3dE5gH7jK9mN1pQ3sT5w"; // 22 letters and digits
const std::string kMissing =
    "AttributionSdk: no developer key is set (\"attributionDevKey\" in settings.json or "
    "LIFTSHOT_ATTRIBUTION_DEV_KEY); events are recorded without one";
const std::string kMalformed =
    "AttributionSdk: the developer key is malformed (expected 22 letters or digits); events are recorded "
    "without one";

struct KeyCase {
    const char* name;
    std::optional<std::string> fileKey;
    std::optional<std::string> envKey;
    // The complete list of expected warnings; empty when the key in use is well formed.
    std::vector<std::string> warnings;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class DevKeyTest : public AnalyticsFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DevKeyTest, KeyIsCheckedOnceAndNeverShownAndEventsAreRecorded) {
    const KeyCase& c = GetParam();
    // File and environment are both set before Init, so the key is already there when the relay
    // starts.
    if (c.fileKey) saves.Write("settings.json", nlohmann::json{{"attributionDevKey", *c.fileKey}}.dump());
    if (c.envKey) setenv("LIFTSHOT_ATTRIBUTION_DEV_KEY", c.envKey->c_str(), 1);

    AttributionMgr::Instance().Init();
    AttributionMgr::Instance().Log_Event("开始", 1, "开始");
    // A second event after Init gives a repeated key check the chance to log a second warning,
    // which the exact list below would reject.
    AttributionMgr::Instance().Log_Event("失败", std::nullopt, std::nullopt);

    EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // The same three calls are expected in each case, so a missing or malformed key neither drops
    // nor changes an event.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"attribution Start -", R"(attribution SendEvent 开始 {"开始":"1"})",
                                        R"(attribution SendEvent 失败 {"":""})"}));
    std::string journal = JournalText();
    // Both sources are searched for, including the one that lost, since a message about a rejected
    // key could quote either.
    for (const auto& key : {c.fileKey, c.envKey}) {
        // An empty key would be found at position 0 of every line and fail the search for no
        // reason.
        if (!key || key->empty()) continue;
        for (const std::string& line : log.AllTexts())
            EXPECT_EQ(line.find(*key), std::string::npos) << line;
        EXPECT_EQ(journal.find(*key), std::string::npos);
    }
}

// EnvironmentWinsOverValidFile expects a warning although the file holds a good key: the
// 21-character environment value is chosen first and then rejected, with no fall back to the file.
// NotAlphanumeric replaces the last character, so its length is still 22 and only the character
// check can reject it. TooShort and TooLong have 21 and 23 characters and test the length alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevKeyTest,
    ::testing::Values(KeyCase{"ValidInFile", kValid, std::nullopt, {}},
                      KeyCase{"ValidInEnvironment", std::nullopt, kValid, {}},
                      KeyCase{"EnvironmentWinsOverMalformedFile", "bad-key", kValid, {}},
                      KeyCase{
                          "EnvironmentWinsOverValidFile", kOtherValid, kValid.substr(0, 21), {kMalformed}},
                      KeyCase{"TooShort", kValid.substr(0, 21), std::nullopt, {kMalformed}},
                      KeyCase{"TooLong", kValid + "x", std::nullopt, {kMalformed}},
                      KeyCase{"NotAlphanumeric", kValid.substr(0, 21) + "-", std::nullopt, {kMalformed}},
                      KeyCase{"EmptyInFile", "", std::nullopt, {kMissing}},
                      KeyCase{"Missing", std::nullopt, std::nullopt, {kMissing}}),
    [](const auto& info) { return info.param.name; });

TEST_F(AttributionMgrTest, MalformedSettingsFileIsOneErrorWithoutItsTextAndIsKept) {
    // The closing brace is left out, so parsing fails although the key inside is complete and well
    // formed. A parser's own error text may quote its input, which is how the key could reach the
    // log.
    const std::string text = "{\"attributionDevKey\": \"" + kValid + "\"";
    auto file = saves.Write("settings.json", text);
    AttributionMgr::Instance().Init();
    AttributionMgr::Instance().Log_Event("e", 1, "e");

    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Analytics settings: " + file.string() +
                                       " is not a readable JSON object; using the defaults"});
    // With the defaults in use the key counts as missing, not malformed, even though the broken
    // file contains a valid one.
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{kMissing});
    for (const std::string& line : log.AllTexts())
        EXPECT_EQ(line.find(kValid), std::string::npos);
    // The start call and the event.
    EXPECT_EQ(Journal().size(), 2u);
    // Read in binary so that the comparison is byte for byte.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text)
        << "the settings file is never rewritten";
}

} // namespace
} // namespace game
