/*
 * Ends a run that cannot continue, once per runtime. The first call remembers the runtime's
 * serial, then either quits at once (headless) or builds an error window whose button quits with
 * the same code. Later calls find the serial already stored and stop after logging. A new runtime
 * with another serial does not match it, so nothing has to be reset between runs.
 */
#include "game/core/RunStop.h"

#include "engine/core/GameObject.h"
#include "engine/core/CoreContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// The runtime (by its serial) that has been stopped, so that a new run starts afresh.
uint64_t gStoppedStore = 0;

uint64_t RunSerial() { return engine::CoreContext::Current().objects.Serial(); }

// Anchors at one shared point make `size` the actual size, as for the panel's texts and button;
// anchors {0, 0} to {1, 1} with size 0 stretch the rect over its whole parent, as for the shade
// and the button's caption.
GameObject* Rect(GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                 Vector2 pos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    rect->anchoredPosition = pos;
    return go;
}

engine::Text* Label(GameObject* go, const std::string& text, int size) {
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = engine::Color(1, 1, 1, 1);
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Text takes no pointer hits, so the caption lying over the Quit button does not get in the
    // way of its clicks.
    label->raycastTarget = false;
    return label;
}

// Above every window of the game, kept across scene loads.
void ShowErrorWindow(const std::string& why) {
    GameObject* root = GameObject::Create("ErrorWindow");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 32000; // one unit per pixel: the panel fits portrait and landscape alike
    engine::SceneManager::DontDestroyOnLoad(root);

    GameObject* shade = Rect(root, "Shade", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    shade->AddComponent<engine::Image>()->color = engine::Color(0.08f, 0.08f, 0.1f, 0.96f);
    Label(Rect(root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {480, 60}, {0, 150}), "The game cannot go on", 30);
    Label(Rect(root, "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {480, 160}, {0, 10}), why, 20);

    GameObject* quit = Rect(root, "Quit", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 72}, {0, -150});
    quit->AddComponent<engine::Image>()->color = engine::Color(0.85f, 0.25f, 0.2f, 1);
    quit->AddComponent<engine::Button>()->onClick.AddListener(
        [] { engine::CoreContext::Current().Quit(RunStop::kExitCode); });
    Label(Rect(quit, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Quit", 28);
}

} // namespace

void RunStop::CannotGoOn(const std::string& why) {
    engine::Log::Error("The game cannot go on: " + why);
    if (Stopped()) return;
    // Marked before the run is ended or the window is built, so a further failure from here on
    // cannot build a second window.
    gStoppedStore = RunSerial();
    engine::CoreContext& rt = engine::CoreContext::Current();
    if (rt.options.headless) {
        rt.Quit(kExitCode);
        return;
    }
    ShowErrorWindow(why);
}

// TryCurrent comes first because RunSerial needs a current context; without one the answer is
// false.
bool RunStop::Stopped() { return engine::CoreContext::TryCurrent() && gStoppedStore == RunSerial(); }

} // namespace game
