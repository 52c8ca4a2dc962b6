// The windows of the app package drawn in Chinese (under Xvfb), upright and sideways: the
// label font lacks the Chinese characters, and the fallback font draws them, so a Chinese
// caption shows as many ink pixels as a real word does. With LIFTSHOT_SHOT_DIR set, every
// window is also written there in both languages, as PNGs to look at.
#include "game/screens/ProgressScreenFixture.h"
#include "support/Windowed.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/core/GameStateMgr.h"
#include "game/core/SettingsMgr.h"
#include "game/core/Util.h"
#include "game/progress/GradeMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"
#include "game/screens/TaskWindow.h"
#include "game/startup/GameFlow.h"
#include "game/tables/D2TableMgr.h"
#include "game/tables/GameText.h"

#include <fstream>
#include <sstream>
#include <string>

using namespace engine;
using namespace testsupport;

namespace {

// Loads the app's own tables, starts the game up to the main menu and photographs one window after
// another in a chosen language. The dark pixels of the settings title are counted in each language
// and compared, which shows whether the Chinese characters were really drawn. The window size is a
// template parameter, so the same walk runs upright and sideways. The game-over shot comes last
// because it takes the game out of the main menu.
template <class R> void LoadAppTable(game::RefMap<int32_t, R>& map, const std::string& name) {
    // Binary mode passes the bytes on without newline translation. A file that cannot be opened
    // gives an empty text to the parser, not an error at this point.
    std::ifstream in(std::string(LIFTSHOT_ASSET_DIR) + "/refdata/" + name + ".txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    game::D2TableMgr::LoadByTable(map, game::D2TableMgr::LoadTableByText(name, text.str(), 2, 3));
}

// The base depends on W and H, so inherited members have to be named through this-> to be found.
template <int W, int H> class ChineseLook : public Windowed<ProgressScreenFixture, W, H> {
protected:
    void SetUp() override {
        Windowed<ProgressScreenFixture, W, H>::SetUp();
        // A skip in the base's SetUp only returns from that function, so it has to be checked here
        // before anything is started.
        if (this->IsSkipped()) return;
        // The tables are filled before StartProgress, so that it works on the app's rows.
        LoadAppTable(game::RefSign::cacheMap, "sign");
        LoadAppTable(game::RefShop::cacheMap, "shop");
        LoadAppTable(game::RefTask::cacheMap, "task");
        this->StartProgress();
        this->StartUpLevels();
        ASSERT_TRUE(this->StepUntilState(game::GameState::Main));
        game::GradeMgr::Instance().SetCurExp(150);
        this->StepSeconds(0.5f);
    }
    // The name carries language and size, for example "settings-zh-540x960.png", so the shots of
    // the two fixtures do not overwrite each other.
    std::string Shot(const std::string& what, const std::string& language) const {
        return what + "-" + language + "-" + std::to_string(W) + "x" + std::to_string(H) + ".png";
    }
    /// Dark pixels inside a label's rectangle in the last capture: the ink of its text.
    int Ink(const Text* label) const {
        Vector3 c[4];
        label->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
        int ink = 0;
        // The rectangle is cut to the capture: a label partly outside counts only its visible
        // part, and one fully outside gives 0.
        for (int y = std::max(0, int(c[0].y)); y < std::min(H, int(c[2].y)); ++y)
            for (int x = std::max(0, int(c[0].x)); x < std::min(W, int(c[2].x)); ++x) {
                const Pixel p = this->At(x, y);
                // The comparison adds 1 or 0. Channels of 80 each sum to 240 and count as ink; 90
                // each sum to 270 and do not.
                ink += p.r + p.g + p.b < 250;
            }
        return ink;
    }
    /// Every window, captured in the interface language; the ink of the settings title.
    int CaptureAll(const std::string& language) {
        game::GameText::Instance().SetLanguage(language);
        // Frames are stepped after the language change so that the menu is redrawn before it is
        // captured.
        this->StepFrames(2);
        this->Capture(Shot("main-menu", language).c_str());
        auto* settings = this->template Open<game::SettingWindow>();
        this->Capture(Shot("settings", language).c_str());
        // Ink reads the last capture, so it has to run while that is still the settings shot,
        // before the next window is captured.
        const int ink = Ink(game::Util::GetChildControl<Text>(settings->gameObject(), "BG/Title"));
        game::WindowMgr::Instance().CloseWindow<game::SettingWindow>();
        // Gives the closed window time to go before the next one is opened and captured; the same
        // wait follows the other windows.
        this->StepSeconds(0.4f);
        auto* shop = this->template Open<game::ShopWindow>();
        this->Capture(Shot("shop", language).c_str());
        // Opens the item view over the shop; at() throws if the list holds fewer than four items.
        shop->itemProxyList.at(3)->btnLock->Press();
        this->StepFrames(1);
        this->Capture(Shot("shop-item", language).c_str());
        // The item view is closed before its shop window, so the second language starts again from
        // the same menu.
        shop->infoView->OnCloseClick();
        game::WindowMgr::Instance().CloseWindow<game::ShopWindow>();
        this->StepSeconds(0.4f);
        this->template Open<game::SignWindow>();
        this->Capture(Shot("sign", language).c_str());
        game::WindowMgr::Instance().CloseWindow<game::SignWindow>();
        this->StepSeconds(0.4f);
        this->template Open<game::TaskWindow>();
        this->Capture(Shot("tasks", language).c_str());
        game::WindowMgr::Instance().CloseWindow<game::TaskWindow>();
        this->StepSeconds(0.4f);
        return ink;
    }
    void CaptureLevelUp(const std::string& language) {
        game::GameText::Instance().SetLanguage(language);
        // The result goes to the window before the switch that opens it, as at the end of a real
        // level.
        game::GameFlow::ShowResult(true);
        game::GameStateMgr::Instance().SwitchState(game::GameState::GameOver);
        this->StepSeconds(1);
        this->Capture(Shot("gameover-levelup", language).c_str());
    }
};

using ChineseLookPortrait = ChineseLook<540, 960>;
using ChineseLookLandscape = ChineseLook<960, 540>;

} // namespace

TEST_F(ChineseLookPortrait, ChineseCaptionsAreDrawnLikeEnglishOnes) {
    const int english = CaptureAll("en");
    const int chinese = CaptureAll("zh");
    EXPECT_GT(english, 500) << "the title SETTINGS is drawn";
    // The bound is relative because the title is two characters against eight letters: with 600
    // dark pixels in English, more than 150 are needed in Chinese.
    EXPECT_GT(chinese, english / 4) << "the title 设置 is drawn too, from the fallback font";
    CaptureLevelUp("zh");
}

TEST_F(ChineseLookLandscape, ChineseCaptionsAreDrawnLikeEnglishOnes) {
    const int english = CaptureAll("en");
    const int chinese = CaptureAll("zh");
    // The bound is lower than in the upright test; the relation between the two languages is the
    // same.
    EXPECT_GT(english, 150);
    EXPECT_GT(chinese, english / 4);
    // The upright test takes this shot in Chinese and this one in English, so the two tests
    // together cover both languages.
    CaptureLevelUp("en");
}
