// Window tests: the game fixture with the app package's window templates, sprites and
// font copied into the fixture's asset folder, the UI root of the app package loaded,
// and window classes that write each hook into a journal.
#pragma once

#include "support/GameFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/windowkit/BaseWindowWrapper.h"
#include "game/windowkit/UIRootTwoD.h"
#include "game/windowkit/WindowMgr.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

/// A window that notes every hook, and its activation, as "Hook:WindowName".
template <class T> class JournalingWindow : public game::BaseWindowWrapper<T> {
protected:
    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override { Note("OnPreOpen"); }
    void OnOpen() override { Note("OnOpen"); }
    void OnPreClose() override { Note("OnPreClose"); }
    void OnClose() override {
        Note("OnClose");
        game::BaseWindow::OnClose();
    }
    void InitMsg() override { Note("InitMsg"); }
    void ClearMsg() override { Note("ClearMsg"); }
    void OnEnable() override { Note("Activated"); }
    void OnDisable() override { Note("Deactivated"); }

private:
    void Note(const char* hook) { Hooks().push_back(std::string(hook) + ":" + T::kWindowName); }
};

#define JOURNALING_WINDOW(Name)                                                                              \
    class Name : public JournalingWindow<Name> {                                                             \
        GAME_WINDOW(Name)                                                                                    \
    };
JOURNALING_WINDOW(HookWindow)
JOURNALING_WINDOW(WinA)
JOURNALING_WINDOW(WinB)
JOURNALING_WINDOW(WinC)
JOURNALING_WINDOW(NoTemplateWindow)
#undef JOURNALING_WINDOW

/// Notes "Activated:label" and "Deactivated:label".
class ActiveProbe : public engine::Behaviour {
    ENGINE_COMPONENT(ActiveProbe)
public:
    std::string label = "probe";
    void OnEnable() override { Hooks().push_back("Activated:" + label); }
    void OnDisable() override { Hooks().push_back("Deactivated:" + label); }
};

class WindowFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Hooks().clear();
        using engine::ComponentRegistry;
        ComponentRegistry::Register<HookWindow>();
        ComponentRegistry::Register<WinA>();
        ComponentRegistry::Register<WinB>();
        ComponentRegistry::Register<WinC>();
        ComponentRegistry::Register<ActiveProbe>([](ActiveProbe& p, engine::FieldReader& r) { r.Read("label", p.label); });
        for (const char* folder : {"ui", "Atlas", "Fonts"})
            CopyAppAssets(folder);
        // The windows' texts and the shop items' looks: content of the windows, not tables.
        std::filesystem::create_directories(assets.Path() / "refdata");
        for (const char* file : {"refdata/text.json", "refdata/look.json"})
            std::filesystem::copy_file(std::filesystem::path(LIFTSHOT_ASSET_DIR) / file, assets.Path() / file,
                                       std::filesystem::copy_options::overwrite_existing);
        auto prefab = engine::Resources::Load<engine::PrefabAsset>("ui/Prefab/UIRoot");
        ASSERT_TRUE(prefab) << "the app package's UI root";
        engine::Object::Instantiate(prefab->Root());
        uiRoot = game::UIRootTwoD::Instance();
        ASSERT_TRUE(uiRoot);
        log.Clear();
    }

    /// Copies a folder of the app package into the fixture's asset folder.
    void CopyAppAssets(const std::string& folder) {
        std::filesystem::copy(std::filesystem::path(LIFTSHOT_ASSET_DIR) / folder, assets.Path() / folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    /// Writes "ui/Win_<name>" with the window component `name` and WindowInfo fields
    /// (a JSON fragment starting with a comma, or empty).
    void WriteWindow(const std::string& name, const std::string& info) {
        assets.Write("ui/Win_" + name + ".json", R"({"name": ")" + name + R"(", "components": [{"type": ")" +
                                                     name + R"("}, {"type": "WindowInfo")" + info + "}]}");
    }

    /// The canvas transform of a WindowType (0 Normal .. 3 System).
    engine::Transform* CanvasOf(int type) {
        engine::Canvas* c[] = {uiRoot->normalCanvas.Get(), uiRoot->modalCanvas.Get(), uiRoot->tipCanvas.Get(),
                               uiRoot->systemCanvas.Get()};
        return c[type]->transform();
    }
    game::WindowMgr& Windows() { return game::WindowMgr::Instance(); }
    /// Hook entries since the last call.
    std::vector<std::string> TakeHooks() {
        std::vector<std::string> out = std::move(Hooks());
        Hooks().clear();
        return out;
    }
    /// A fresh engine, asset folder contents kept (for tables of cases inside one test).
    void Restart() {
        TearDown();
        SetUp();
    }

    engine::Ref<game::UIRootTwoD> uiRoot;
};

} // namespace testsupport
