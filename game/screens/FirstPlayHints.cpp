#include "game/screens/FirstPlayHints.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/LocalSave.h"
#include "game/core/PauseMgr.h"
#include "game/core/Util.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// The finger's way, in canvas units from the lower middle of the screen.
const engine::Vector2 kFrom(-130, 0);
const engine::Vector2 kTo(130, 90);
// A switch counts as in view this far inside the screen's edges, in pixels.
constexpr float kViewMargin = 40;
// The ring's caption keeps this far from the screen's sides, in canvas units.
constexpr float kCaptionMargin = 16;
} // namespace

void FirstPlayHints::Find(engine::GameObject* window) {
    if (auto* t = Util::GetChildControl<engine::Transform>(window, "Tutorial/Drag")) drag = t->gameObject();
    finger = Util::GetChildControl<engine::RectTransform>(window, "Tutorial/Drag/Finger");
    if (auto* t = Util::GetChildControl<engine::Transform>(window, "Tutorial/Drag/Finger/Touch")) touch = t->gameObject();
    trap = Util::GetChildControl<engine::RectTransform>(window, "Tutorial/Trap");
    trapText = Util::GetChildControl<engine::RectTransform>(window, "Tutorial/Trap/Text");
}

bool FirstPlayHints::Learnt(std::string_view key) {
    return LocalSave::GetInt(key, 0) == 1;
}

void FirstPlayHints::Learn(std::string_view key) {
    if (!Learnt(key)) LocalSave::SetInt(key, 1);
}

// A fresh save has never left its first level: the level counter that never wraps is 1.
void FirstPlayHints::OnLevelStart() {
    dragLesson = !Learnt(DRAG_DONE) && LevelMgr::Instance().LogLevel() <= 1;
    balloonsAtStart = BulltMgr::Instance().balloonsAttached;
    clock = 0;
    switches.clear();
    marked = {};
    if (!Learnt(TRAP_DONE))
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Trap"))
            switches.emplace_back(go->transform());
    Refresh(0);
}

void FirstPlayHints::OnTrapShot() {
    Learn(TRAP_DONE);
    switches.clear();
    marked = {};
    RefreshTrap(0);
}

void FirstPlayHints::Refresh(float unscaledDeltaTime) {
    RefreshDrag(unscaledDeltaTime);
    RefreshTrap(unscaledDeltaTime);
}

void FirstPlayHints::RefreshDrag(float unscaledDeltaTime) {
    // The first balloon the player attaches is the lesson learnt.
    if (dragLesson && BulltMgr::Instance().balloonsAttached > balloonsAtStart) {
        dragLesson = false;
        Learn(DRAG_DONE);
    }
    const PlayerMgr& player = PlayerMgr::Instance();
    const bool show = dragLesson && !player.isGameOver && !engine::Input::GetMouseButton(0);
    engine::GameObject* d = drag.Get();
    if (d && d->activeSelf() != show) d->SetActive(show);
    if (!show) {
        clock = 0; // the next showing starts with a press
        return;
    }
    clock = std::fmod(clock + unscaledDeltaTime, kFingerLoop);
    const FingerPose pose = FingerAt(clock);
    if (engine::RectTransform* f = finger.Get()) {
        f->anchoredPosition = kFrom + (kTo - kFrom) * pose.along;
        f->transform()->SetLocalScale(engine::Vector3(pose.pressing ? 0.92f : 1.0f));
    }
    if (engine::GameObject* t = touch.Get(); t && t->activeSelf() != pose.pressing) t->SetActive(pose.pressing);
}

// 0.35 s to press, 1.2 s of drag (eased), 0.35 s to lift, then a rest back at the start.
FirstPlayHints::FingerPose FirstPlayHints::FingerAt(float t) {
    constexpr float kPress = 0.35f, kDrag = 1.2f, kLift = 0.35f;
    if (t < kPress) return {0, t > kPress * 0.5f};
    if (t < kPress + kDrag) {
        const float u = (t - kPress) / kDrag;
        return {u * u * (3 - 2 * u), true};
    }
    if (t < kPress + kDrag + kLift) return {1, false};
    return {0, false};
}

// The ring sits on the switch; its caption slides along so it stays whole on the screen.
void FirstPlayHints::Place(engine::RectTransform& ring, engine::Vector2 screenPoint, float screenWidth) {
    const engine::Canvas* canvas = ring.GetComponentInParent<engine::Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    ring.anchoredPosition = screenPoint / scale;
    engine::RectTransform* caption = trapText.Get();
    if (!caption) return;
    const float half = caption->sizeDelta.x / 2 + kCaptionMargin;
    const float width = screenWidth / scale;
    const float x = ring.anchoredPosition.x;
    caption->anchoredPosition.x = half * 2 < width ? std::clamp(0.0f, half - x, width - half - x) : 0.0f;
}

void FirstPlayHints::RefreshTrap(float unscaledDeltaTime) {
    engine::RectTransform* ring = trap.Get();
    marked = {};
    engine::Camera* camera = engine::Camera::main();
    const PlayerMgr& player = PlayerMgr::Instance();
    // While the level waits for its first press the finger (and the menu) have the screen.
    const bool playing = !PauseMgr::Instance().Holds(PauseReason::WaitingForStart) && !player.isGameOver;
    if (camera && playing) {
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        for (const auto& ref : switches) {
            engine::Transform* s = ref.Get();
            if (!s || !s->gameObject()->activeInHierarchy()) continue;
            const engine::Vector3 p = camera->WorldToScreenPoint(s->position());
            if (p.z <= 0 || p.x < kViewMargin || p.x > w - kViewMargin || p.y < kViewMargin || p.y > h - kViewMargin)
                continue;
            marked = ref;
            if (ring) Place(*ring, engine::Vector2(p.x, p.y), w);
            break;
        }
    }
    if (!ring) return;
    const bool show = marked.Get() != nullptr;
    if (ring->gameObject()->activeSelf() != show) ring->gameObject()->SetActive(show);
    // A slow beat draws the eye to the switch.
    pulse = show ? std::fmod(pulse + unscaledDeltaTime, 1.0f) : 0;
    ring->transform()->SetLocalScale(engine::Vector3(1 + 0.08f * std::sin(pulse * 6.2831853f)));
}

} // namespace game
