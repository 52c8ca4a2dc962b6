/*
 * Shows what PlayScore has gathered as figures and coins moving over the play overlay. Find fills
 * two fixed pools of clones; each Refresh then empties PlayScore's lists into free or reused
 * clones and moves the busy ones along. Start and goal are both kept in the overlay's canvas
 * units, so a flight is a plain blend between two points.
 */
#include "game/screens/HitPopups.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/battle/PlayScore.h"
#include "game/core/Util.h"

#include <algorithm>

namespace game {
namespace {
// Does nothing for an empty reference or when the state is already right, so it can be called
// every frame.
void Show(const engine::Ref<engine::RectTransform>& r, bool shown) {
    if (engine::RectTransform* rect = r.Get(); rect && rect->gameObject()->activeSelf() != shown)
        rect->gameObject()->SetActive(shown);
}
// Fast at first, then slowing: 0.5 gives 0.75.
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}
} // namespace

void HitPopups::Find(engine::GameObject* window) {
    // Must be found before MakeClones runs, which hangs the clones under it and makes none without
    // it.
    hud = Util::GetChildControl<engine::RectTransform>(window, "Hud");
    goldCoin = Util::GetChildControl<engine::RectTransform>(window, "Hud/Gold/Coin");
    MakeClones(window, "Hud/Popup", kPopups, popups);
    MakeClones(window, "Hud/CoinFly", kCoins, coins);
}

// The template is switched off and serves only as the source of copies. If it is missing the pool
// stays empty, which Take checks before using it.
void HitPopups::MakeClones(engine::GameObject* window, const char* path, int count, std::vector<Flying>& into) {
    auto* templ = Util::GetChildControl<engine::RectTransform>(window, path);
    if (!templ || !hud) return;
    templ->gameObject()->SetActive(false);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* clone = engine::Object::Instantiate(templ->gameObject(), hud->transform());
        Flying f;
        f.rect = clone->GetComponent<engine::RectTransform>();
        f.text = clone->GetComponent<engine::Text>();
        into.push_back(f);
    }
}

void HitPopups::OnLevelStart() {
    for (auto* pool : {&popups, &coins})
        for (Flying& f : *pool) {
            f.busy = false;
            Show(f.rect, false);
        }
    // Taken and thrown away, so that earnings left from the level before do not pop up on this
    // one.
    PlayScore::Instance().TakePopups();
    PlayScore::Instance().TakeCoinFlights();
}

std::string HitPopups::PopupText(int points, int combo) {
    std::string text = "+" + std::to_string(points);
    if (combo > 1) text += " x" + std::to_string(combo);
    return text;
}

void HitPopups::Refresh(float unscaledDeltaTime) {
    Take();
    for (Flying& f : popups) Step(f, unscaledDeltaTime, false);
    for (Flying& f : coins) Step(f, unscaledDeltaTime, true);
}

// Hands out the clones in turn, busy or not: the ninth figure takes over the first clone. The pool
// must not be empty because of the modulo, and its address decides which counter moves on.
HitPopups::Flying& HitPopups::NextFree(std::vector<Flying>& pool) {
    size_t& next = &pool == &popups ? nextPopup : nextCoin;
    Flying& f = pool[next % pool.size()];
    ++next;
    return f;
}

void HitPopups::Take() {
    PlayScore& score = PlayScore::Instance();
    for (const PlayScore::Popup& p : score.TakePopups()) {
        const std::optional<engine::Vector2> at = OverlayPointOf(p.at);
        // The entry has already left PlayScore's list, so a hit that cannot be placed is dropped,
        // not shown later.
        if (!at || popups.empty()) continue;
        // Figures of hits close together start a little apart, so they do not lie on each other.
        const engine::Vector2 apart(static_cast<float>(static_cast<int>(nextPopup % 3) - 1) * 40.0f,
                                    static_cast<float>(nextPopup % 2) * 26.0f);
        // Moves nextPopup on, so it has to follow the offset above, which is worked out from the
        // old value: 0 gives (-40, 0), 1 gives (0, 26), 2 gives (40, 0).
        Flying& f = NextFree(popups);
        // Keeps the clone's controls and replaces everything else, so a clone taken in mid-flight
        // starts afresh.
        f = Flying{f.rect, f.text, *at + apart, *at + apart + engine::Vector2(0, kPopupRise), 0, 0, kPopupSeconds, true};
        if (engine::Text* t = f.text.Get()) t->text = PopupText(p.points, p.combo);
    }
    const std::optional<engine::Vector2> gold = GoldPoint();
    for (const PlayScore::CoinFlight& c : score.TakeCoinFlights()) {
        const std::optional<engine::Vector2> at = OverlayPointOf(c.at + engine::Vector3(0, 1, 0));
        if (!at || !gold || coins.empty()) continue;
        for (int i = 0; i < kCoinsPerKnockout; ++i) {
            Flying& f = NextFree(coins);
            // The three coins start at -26, 0 and 26 units and leave after 0, 0.08 and 0.16 s, so
            // the last one lands at 0.76 s.
            const engine::Vector2 spread(static_cast<float>(i - 1) * 26.0f, 0);
            f = Flying{f.rect, f.text, *at + spread, *gold, 0, kCoinGap * static_cast<float>(i), kCoinSeconds, true};
        }
    }
}

void HitPopups::Step(Flying& f, float dt, bool isCoin) {
    engine::RectTransform* rect = f.rect.Get();
    if (!f.busy || !rect) return;
    f.age += dt;
    // Negative while the coin still waits its turn, which keeps it hidden below; 1 or more ends
    // the flight and frees the clone.
    const float t = (f.age - f.wait) / f.seconds;
    if (t >= 1) {
        f.busy = false;
        Show(f.rect, false);
        return;
    }
    Show(f.rect, t >= 0);
    const float at = std::clamp(t, 0.0f, 1.0f);
    // Figures rise and slow down; coins speed up toward the counter and shrink into it.
    const float k = isCoin ? at * at : EaseOut(at);
    // Halfway through its time a coin has covered a quarter of the path, a figure three quarters.
    rect->anchoredPosition = f.from + (f.to - f.from) * k;
    // A coin shrinks to 0.6 of its size by the end; a figure grows from 0.7 to full size in the
    // first 15% of its time.
    const float size = isCoin ? 1.0f - 0.4f * at : (at < 0.15f ? 0.7f + 2.0f * at : 1.0f);
    rect->transform()->SetLocalScale(engine::Vector3(size, size, 1));
    if (engine::Text* text = f.text.Get()) {
        engine::Color c = text->color;
        // Opaque up to 60% of the time, then fading: half clear at 80%. Setting it each step also
        // makes a reused figure opaque again.
        c.a = at < 0.6f ? 1.0f : 1.0f - (at - 0.6f) / 0.4f;
        text->color = c;
    }
}

std::optional<engine::Vector2> HitPopups::OverlayPointOf(const engine::Vector3& world) const {
    const engine::Camera* cam = engine::Camera::main();
    const engine::RectTransform* overlay = hud.Get();
    if (!cam || !overlay) return std::nullopt;
    const engine::Vector3 screen = cam->WorldToScreenPoint(world);
    if (screen.z <= 0) return std::nullopt;
    engine::Vector3 corners[4];
    overlay->GetWorldCorners(corners);
    const float pixels = corners[2].x - corners[0].x;
    const float units = overlay->rect().width;
    if (pixels <= 0 || units <= 0) return std::nullopt;
    // Screen pixels per canvas unit. An overlay 1920 pixels wide and 960 units across gives 2, so
    // a point 400 pixels right of its corner lies at 200 units. The width's scale serves for the
    // height too.
    const float scale = pixels / units;
    return engine::Vector2((screen.x - corners[0].x) / scale, (screen.y - corners[0].y) / scale);
}

// The middle of the counter's coin, in the same units and from the same corner as OverlayPointOf.
// Take asks for it anew each frame, so new flights follow a changed layout.
std::optional<engine::Vector2> HitPopups::GoldPoint() const {
    const engine::RectTransform* coin = goldCoin.Get();
    const engine::RectTransform* overlay = hud.Get();
    if (!coin || !overlay) return std::nullopt;
    engine::Vector3 c[4], o[4];
    coin->GetWorldCorners(c);
    overlay->GetWorldCorners(o);
    const float pixels = o[2].x - o[0].x;
    const float units = overlay->rect().width;
    if (pixels <= 0 || units <= 0) return std::nullopt;
    const float scale = pixels / units;
    return engine::Vector2(((c[0].x + c[2].x) / 2 - o[0].x) / scale, ((c[0].y + c[2].y) / 2 - o[0].y) / scale);
}

} // namespace game
