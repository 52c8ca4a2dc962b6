// The interface language: the device's locale picks it until the player chooses one in the
// settings; the choice is stored, every text shown follows it at once (fixed captions and
// the ones windows write), and the next start speaks it again.
#include "game/screens/ProgressScreenFixture.h"

#include "engine/platform/SystemLocale.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsMgr.h"
#include "game/core/Util.h"
#include "game/screens/MainWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/tables/GameText.h"

#include <map>

using namespace engine;
using namespace testsupport;
using game::GameState;
using game::GameText;
using game::SettingsMgr;
using game::SettingWindow;

// The variables are tried in the order LC_ALL, LC_MESSAGES, LANG. An empty value counts as unset,
// so an empty LC_ALL lets zh_TW.UTF-8 through from LC_MESSAGES. "C" does count as set: it ends the
// search with an empty locale, so the LANG of zh_CN behind it is not reached and the language is
// "en".
TEST(SystemLocaleTest, TheFirstSetLocaleVariableDecidesAndOnlyChineseGivesChinese) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* locale;
        const char* language;
    } cases[] = {
        {{{"LC_ALL", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "zh_CN.UTF-8", "zh"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "zh_TW.UTF-8"}, {"LANG", "en_GB"}}, "zh_TW.UTF-8", "zh"},
        {{{"LANG", "en_US.UTF-8"}}, "en_US.UTF-8", "en"},
        {{{"LANG", "de_DE@euro"}}, "de_DE@euro", "en"},
        {{{"LC_ALL", "C"}, {"LANG", "zh_CN"}}, "", "en"},
        {{{"LANG", "zh-Hans"}}, "zh-Hans", "zh"},
        {{}, "", "en"},
    };
    for (const Case& c : cases) {
        // Takes the place of the process environment, so the cases don't depend on the machine. A
        // missing name gives nullptr, which keeps unset apart from set but empty.
        const std::string locale = SystemLocale::FromVariables([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(locale, c.locale);
        EXPECT_EQ(SettingsMgr::LanguageOfLocale(locale), c.language) << c.locale;
    }
}

namespace {

class LanguageSwitchTest : public ProgressScreenFixture {
protected:
    // The main window's button and captions are used by the helpers below, so the game has to
    // reach Main before a test body runs.
    void SetUp() override {
        ProgressScreenFixture::SetUp();
        StartProgress();
        StartUpLevels();
        ASSERT_TRUE(StepUntilState(GameState::Main));
        StepSeconds(0.5f);
    }
    SettingWindow* OpenSettings() {
        Tap(game::MainWindow::Instance()->btnSetting.Get());
        StepSeconds(0.4f);
        return SettingWindow::Instance();
    }
    // The code must match exactly; nullptr means that the window offers no such language.
    const Button* LanguageButton(SettingWindow* w, const std::string& code) {
        for (const auto& l : w->languageButtons)
            if (l.code == code) return l.button.Get();
        return nullptr;
    }
    // The path is relative to the main window's object. "(none)" turns a missing caption into a
    // failed comparison instead of a null dereference.
    static std::string Caption(const char* path) {
        auto* t = game::Util::GetChildControl<Text>(game::MainWindow::Instance()->gameObject(), path);
        return t ? t->text : "(none)";
    }
};

} // namespace

TEST_F(LanguageSwitchTest, ChoosingChineseShowsEveryTextInChineseAtOnceAndIsKeptForTheNextStart) {
    SettingWindow* w = OpenSettings();
    // An assertion, so that the test stops here rather than tapping a button that was not built.
    ASSERT_EQ(w->languageButtons.size(), 2u);
    EXPECT_EQ(Caption("Menu/BtnShop/Label"), "Shop");
    EXPECT_EQ(w->txtMusic->text, "ON");

    Tap(LanguageButton(w, "zh"));
    StepFrames(1);
    EXPECT_EQ(Store().GetString("Language"), "zh");
    EXPECT_EQ(GameText::Instance().language, "zh");
    EXPECT_EQ(Caption("Menu/BtnShop/Label"), "商店") << "a fixed caption follows";
    EXPECT_EQ(Caption("Hud/Level"), "第1关") << "a caption the window writes follows";
    EXPECT_EQ(w->txtMusic->text, "开");
    auto* title = game::Util::GetChildControl<Text>(w->gameObject(), "BG/Title");
    EXPECT_EQ(title->text, "设置") << "the open window's own caption too";

    // The next start speaks the stored language, whatever the device says.
    GameText::Instance().SetLanguage("en");
    // GameText was just put on English directly, so getting "zh" back shows that InitLanguage sets
    // the language anew from the stored choice.
    game::Launch::InitLanguage();
    EXPECT_EQ(GameText::Instance().language, "zh");

    Tap(LanguageButton(w, "en"));
    StepFrames(1);
    EXPECT_EQ(Store().GetString("Language"), "en");
    EXPECT_EQ(Caption("Menu/BtnShop/Label"), "Shop");
    EXPECT_EQ(w->txtMusic->text, "ON");
}

TEST_F(LanguageSwitchTest, AStoredLanguageWithoutTextsIsReportedAndTheDevicesIsUsed) {
    // Stored after SetUp has started the game, so Language() must consult the store when called to
    // notice it.
    Store().SetString("Language", "fr");
    // Computed from the machine's own locale, so the expectation holds wherever the test runs.
    const std::string device = SettingsMgr::LanguageOfLocale(SystemLocale::Current());
    EXPECT_EQ(SettingsMgr::Instance().Language(), device);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "The stored interface language \"fr\" is not one the game has texts "
                                           "for; the device's language is used"));
    EXPECT_FALSE(SettingsMgr::Instance().SetLanguage("fr"));
    // Still "fr" also means that the fallback in Language() did not write the device's language to
    // the store.
    EXPECT_EQ(Store().GetString("Language"), "fr") << "nothing stored over it by a refused choice";
}
