#include "game/core/SaveNotice.h"

#include "engine/core/CoreContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void SaveNotice::Watch() {
    engine::CoreContext& rt = engine::CoreContext::Current();
    if (!rt.HasStore()) return;
    // Through Instance: the store may outlive this manager in a test that resets the managers.
    rt.Store().SetSavingListener([](bool saving, const std::string& why) {
        if (HasInstance()) Instance().OnSavingChanged(saving, why);
    });
    // A store that opened on a full disk saves nothing from the start.
    if (!rt.Store().Saving()) OnSavingChanged(false, rt.Store().NotSavingReason());
}

bool SaveNotice::Shown() const { return notice.Get() && notice->activeSelf(); }

void SaveNotice::OnSavingChanged(bool saving, const std::string& why) {
    if (saving) {
        engine::Log::Info(kSavedAgain);
        if (engine::GameObject* go = notice.Get()) go->SetActive(false);
        return;
    }
    engine::Log::Error(std::string(kNotSaved) + why);
    if (!engine::CoreContext::Current().options.headless) Show();
}

// Built in code: the notice must not depend on content, and it lets every press through.
void SaveNotice::Show() {
    if (engine::GameObject* go = notice.Get()) {
        go->SetActive(true);
        return;
    }
    engine::GameObject* root = engine::GameObject::Create("SaveNotice");
    root->AddComponent<engine::Canvas>()->sortingOrder = 31000; // above the windows, below the error window
    engine::SceneManager::DontDestroyOnLoad(root);

    engine::GameObject* strip = engine::GameObject::Create("Strip");
    strip->transform()->SetParent(root->transform(), false);
    auto* rect = strip->AddComponent<engine::RectTransform>();
    // Along the bottom edge, below the gun: the top holds the gold, the level and the menu.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->sizeDelta = {0, 36};
    rect->anchoredPosition = {0, 18};
    auto* shade = strip->AddComponent<engine::Image>();
    shade->color = engine::Color(0.6f, 0.12f, 0.1f, 0.9f);
    shade->raycastTarget = false;

    engine::GameObject* label = engine::GameObject::Create("Text");
    label->transform()->SetParent(strip->transform(), false);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {0, 0};
    auto* text = label->AddComponent<engine::Text>();
    text->text = kNoticeText;
    text->fontSize = 20;
    text->color = engine::Color(1, 1, 1, 1);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    notice = root;
}

} // namespace game
