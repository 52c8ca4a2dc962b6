/*
 * Checks that each game window's prefab exists, carries the component the window manager needs,
 * and has the controls its code looks up by path. Run goes through the window names and hands each
 * to CheckWindow, which loads the prefab and compares it with the rows of one static table.
 * Findings inside a prefab go through an InstanceMap built for that file; a missing file is
 * reported directly under its expected name. A window that cannot be found or loaded is left at
 * that point, and the run goes on with the next.
 */
#include "game/check/WindowChecks.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/check/CheckReport.h"
#include "game/check/InstanceMap.h"
#include "game/check/PrefabChecks.h"
#include "game/screens/ScreenComponents.h"
#include "game/windowkit/BaseWindow.h"
#include "game/windowkit/WindowInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace {

// What must be found at a path. Object asks only that the node exists; the others also ask for
// that component on it.
enum class Kind { Button, Text, Image, Rect, Object };

// One requirement: the path is relative to the window prefab's root. The pointers refer to string
// literals, so a row owns nothing.
struct Control {
    const char* window;
    const char* path;
    Kind kind;
};

// The child paths each window's code looks up, with what must be there.
const std::vector<Control>& Controls() {
    // Built once, on the first call. Rows of one window need not stand together, as MainWindow
    // shows, because the reader filters the whole table by name. When a window's code looks up a
    // new path, add a row here, or its absence goes unreported.
    static const std::vector<Control> table = {
        {"GameOverWindow", "BG/BtnGO", Kind::Button},
        {"GameOverWindow", "BG/BtnGO/Text", Kind::Text},
        {"GameOverWindow", "BG/Title", Kind::Text},
        {"GameOverWindow", "BG/ImgCry", Kind::Image},
        {"GameOverWindow", "BG/ImgSmile", Kind::Image},
        {"GameOverWindow", "BG/Reward", Kind::Text},
        {"GameOverWindow", "BG/Score", Kind::Text},
        {"GameOverWindow", "BG/Stars/Star1/Fill", Kind::Image},
        {"GameOverWindow", "BG/Stars/Star2/Fill", Kind::Image},
        {"GameOverWindow", "BG/Stars/Star3/Fill", Kind::Image},
        {"LoadingWindow", "BG/Bar/Fill", Kind::Rect},
        {"LoadingWindow", "BG/Percent", Kind::Text},
        {"MainWindow", "Menu/BtnShop", Kind::Button},
        {"MainWindow", "Menu/BtnSign", Kind::Button},
        {"MainWindow", "Menu/BtnSetting", Kind::Button},
        {"SettingWindow", "BG/Music/Toggle", Kind::Button},
        {"SettingWindow", "BG/Music/Toggle/Text", Kind::Text},
        {"SettingWindow", "BG/Vibration/Toggle", Kind::Button},
        {"SettingWindow", "BG/Vibration/Toggle/Text", Kind::Text},
        {"SettingWindow", "btnClose", Kind::Button},
        {"ShopWindow", "Panel/items", Kind::Object},
        {"ShopWindow", "Panel/items/item", Kind::Rect},
        {"ShopWindow", "Panel/items/item/preview/b0", Kind::Image},
        {"ShopWindow", "Panel/items/item/preview/b0/pattern", Kind::Image},
        {"ShopWindow", "Panel/items/item/preview/gun", Kind::Image},
        {"ShopWindow", "Panel/items/item/txtName", Kind::Text},
        {"ShopWindow", "Panel/items/item/inUse", Kind::Object},
        {"ShopWindow", "Panel/items/item/canUse", Kind::Object},
        {"ShopWindow", "Panel/items/item/lock", Kind::Button},
        {"ShopWindow", "Panel/items/item/lock/txtNeed", Kind::Text},
        {"ShopWindow", "Panel/gold/txtGold", Kind::Text},
        {"ShopWindow", "btnClose", Kind::Button},
        {"ShopWindow", "InfoPanel", Kind::Object},
        {"ShopWindow", "InfoPanel/Message/info", Kind::Text},
        {"ShopWindow", "InfoPanel/Message/process", Kind::Text},
        {"ShopWindow", "InfoPanel/Message/title", Kind::Text},
        {"ShopWindow", "InfoPanel/Message/condition", Kind::Text},
        {"ShopWindow", "InfoPanel/Message/preview/b0", Kind::Image},
        {"ShopWindow", "InfoPanel/Button/btnUnlock/Text", Kind::Text},
        {"ShopWindow", "InfoPanel/Button/btnOK", Kind::Button},
        {"ShopWindow", "InfoPanel/Button/btnUnlock", Kind::Button},
        {"SignWindow", "btnClose", Kind::Button},
        {"SignWindow", "panelDay", Kind::Object},
        {"SignWindow", "panelDay/dayPrefab", Kind::Rect},
        {"SignWindow", "panelDay/dayPrefab/btnCanGet", Kind::Button},
        {"SignWindow", "panelDay/dayPrefab/btnLock", Kind::Button},
        {"SignWindow", "panelDay/dayPrefab/imgGet", Kind::Image},
        {"SignWindow", "panelDay/dayPrefab/txtDay", Kind::Text},
        {"SignWindow", "panelDay/dayPrefab/txtReward", Kind::Text},
        {"SignWindow", "BG/gold/txtGold", Kind::Text},
        {"TaskWindow", "btnClose", Kind::Button},
        {"TaskWindow", "BG/tasks", Kind::Object},
        {"TaskWindow", "BG/tasks/task", Kind::Rect},
        {"TaskWindow", "BG/tasks/task/txtCondition", Kind::Text},
        {"TaskWindow", "BG/tasks/task/txtUnlocks", Kind::Text},
        {"TaskWindow", "BG/tasks/task/txtProgress", Kind::Text},
        {"TaskWindow", "BG/tasks/task/bar/fill", Kind::Rect},
        {"TaskWindow", "BG/tasks/task/done", Kind::Object},
        {"MainWindow", "Menu/BtnTask", Kind::Button},
        {"MainWindow", "Menu/BtnLevels", Kind::Button},
        {"MainWindow", "Menu/Stars/Text", Kind::Text},
        {"MainWindow", "Hud/Score", Kind::Text},
        {"MainWindow", "Hud/Popup", Kind::Text},
        {"MainWindow", "Hud/CoinFly", Kind::Image},
        {"LevelListWindow", "btnClose", Kind::Button},
        {"LevelListWindow", "BG/btnPrev", Kind::Button},
        {"LevelListWindow", "BG/btnNext", Kind::Button},
        {"LevelListWindow", "BG/txtPage", Kind::Text},
        {"LevelListWindow", "BG/stars/Text", Kind::Text},
        {"LevelListWindow", "BG/levels", Kind::Object},
        {"LevelListWindow", "BG/levels/level", Kind::Button},
        {"LevelListWindow", "BG/levels/level/txtLevel", Kind::Text},
        {"LevelListWindow", "BG/levels/level/stars/s1/fill", Kind::Image},
        {"LevelListWindow", "BG/levels/level/stars/s2/fill", Kind::Image},
        {"LevelListWindow", "BG/levels/level/stars/s3/fill", Kind::Image},
    };
    return table;
}

// Tests the node itself, not its children, so a button whose text sits on a child needs a second
// row for that child, as "BG/BtnGO" and "BG/BtnGO/Text" have. A new Kind needs a case here and in
// KindName; without one it would count as absent everywhere.
bool Has(const engine::GameObject& go, Kind kind) {
    switch (kind) {
    case Kind::Button: return go.GetComponent<engine::Button>() != nullptr;
    case Kind::Text: return go.GetComponent<engine::Text>() != nullptr;
    case Kind::Image: return go.GetComponent<engine::Image>() != nullptr;
    case Kind::Rect: return go.GetComponent<engine::RectTransform>() != nullptr;
    case Kind::Object: return true;
    }
    return false;
}

// The wording used in the report, as in: no rect transform at "BG/Bar/Fill".
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Button: return "button";
    case Kind::Text: return "text";
    case Kind::Image: return "image";
    case Kind::Rect: return "rect transform";
    case Kind::Object: return "object";
    }
    return "";
}

void CheckWindow(CheckReport& report, const std::filesystem::path& root, const std::string& window) {
    // "ShopWindow" becomes "ui/Win_ShopWindow", so the prefab's file name has to follow the window
    // name exactly.
    const std::string path = "ui/Win_" + window;
    const std::string file = InstanceMap::FileOf(root, path);
    if (file.empty()) {
        // FileOf gave an empty string, so the expected file name is put together by hand. There is
        // no node to name either, hence the empty path.
        report.Add(path + ".json", "", "missing: the window manager cannot open " + window);
        return;
    }
    auto prefab = engine::Resources::Load<engine::PrefabAsset>(path);
    if (!prefab || !prefab->Root()) return; // the loader has reported why
    const engine::GameObject& go = *prefab->Root();
    // Built from the file rather than the loaded object, so that a finding can be traced to the
    // prefab that defines the node.
    const InstanceMap map(root, file);
    const BaseWindow* component = go.GetComponent<BaseWindow>();
    // The type name is compared as well, because a component of another window class would also be
    // found as a BaseWindow. The null test has to come first.
    if (!component || window != component->TypeName())
        report.AddMapped(map, go.name, "no " + window + " component: the window manager cannot open it");
    const WindowInfo* info = go.GetComponent<WindowInfo>();
    // A missing WindowInfo and a group out of range exclude each other; groups 0 and 4 themselves
    // are accepted.
    if (!info) report.AddMapped(map, go.name, "no WindowInfo: the window opens with the defaults");
    else if (info->group < 0 || info->group > 4)
        report.AddMapped(map, go.name, "group " + std::to_string(info->group) + " is outside 0 to 4: state changes never close it");
    for (const Control& c : Controls()) {
        // Compares the text, not the pointers, since `window` is a std::string.
        if (window != c.window) continue;
        const engine::Transform* t = go.transform()->Find(c.path);
        // A missing node and a node without the right component give the same message. It is
        // reported on the window's root with the wanted path quoted, because the node itself may
        // not exist. The null test must stay in front of Has, which takes a reference.
        if (!t || !Has(*t->gameObject(), c.kind))
            report.AddMapped(map, go.name, "no " + std::string(KindName(c.kind)) + " at \"" + c.path + "\"");
    }
}

} // namespace

void WindowChecks::Run(CheckReport& report, const std::filesystem::path& root) {
    for (std::string_view window : GameWindowNames()) CheckWindow(report, root, std::string(window));
    // These shared pieces are only checked for having a file; they are not loaded, and nothing
    // inside them is looked at.
    for (const char* piece : {"ui/Prefab/WindowMask", "ui/Prefab/WindowClose"})
        if (InstanceMap::FileOf(root, piece).empty())
            report.Add(std::string(piece) + ".json", "", "missing: windows open without it");
}

} // namespace game
