/*
 * Gives game code small helpers for drawing numbers, stepping values, timed effects and display
 * text, without keeping state here. Draws go to RandomSource. FlashGo and DelayCallBack hand
 * coroutines to CoDelegator, which runs them past the caller's return. Dampen combines
 * DampenFactor with MoveTowards, and GetTimeDesc joins two ZeroPadded numbers.
 */
#include "game/core/ToolMgr.h"

#include "engine/ui/Image.h"
#include "game/core/CoDelegator.h"
#include "game/core/LocalAssetMgr.h"

#include <climits>
#include <cmath>
#include <utility>

namespace game {
namespace {
// The single-precision e of the damping formula.
constexpr float kE = 2.7182817f;
// Half a blink: hidden this long, then shown this long.
constexpr float kFlashHalfPeriod = 0.05f;

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself ends the approach exactly: from 9 to 10 with a step of 6 gives
    // 10, not 15.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

std::string ZeroPadded(int value, bool pad) {
    std::string text = pad ? "0" : "";
    return text.append(std::to_string(value));
}
} // namespace

int ToolMgr::RandomRange(const std::vector<int>& list) {
    if (list.empty()) return ListIsNull<int>();
    if (list.size() == 1) return list[0];
    // The upper bound of the draw is exclusive, hence the + 1: {3, 7} draws from [3, 8). Widening
    // first keeps INT_MAX + 1 from overflowing.
    return static_cast<int>(RandomSource::Instance().Range(list[0], static_cast<int64_t>(list[1]) + 1));
}

int ToolMgr::SumList(const std::vector<int>& list) {
    // Unsigned addition wraps by definition where signed overflow would be undefined: INT_MAX and
    // 1 sum to INT_MIN.
    uint32_t sum = 0;
    for (int v : list)
        sum += static_cast<uint32_t>(v);
    return static_cast<int>(sum);
}

float ToolMgr::DampenFactor(float dampening, float elapsed) {
    // The share of the distance to cover, 0 when no time has passed and nearing 1 as it grows. Two
    // steps of half the time leave the same remainder as one whole step, so the frame rate does
    // not change the curve.
    return 1.0f - std::pow(kE, -dampening * elapsed);
}

float ToolMgr::Dampen(float current, float target, float dampening, float elapsed, float minStep) {
    // From 0 to 10 with dampening 2, 0.5 s and minStep 1, the factor is about 0.632 and the step
    // about 6.32 + 0.5 = 6.82. The minStep part keeps the last stretch from shrinking forever.
    const float step = std::fabs(target - current) * DampenFactor(dampening, elapsed) + elapsed * minStep;
    return MoveTowards(current, target, step);
}

int ToolMgr::Range(int min, int max) {
    return static_cast<int>(RandomSource::Instance().Range(min, max));
}

int ToolMgr::RangeWithMax(int min, int max) {
    return static_cast<int>(RandomSource::Instance().Range(min, static_cast<int64_t>(max) + 1));
}

bool ToolMgr::RangeTrueOrFalse() {
    return RandomSource::Instance().Value() >= 0.5f;
}

void ToolMgr::FlashGo(engine::GameObject* go, int flashNum) {
    CoDelegator::StartRoutine(COFlashGo(go, flashNum));
}

engine::Routine ToolMgr::COFlashGo(engine::Ref<engine::GameObject> go, int flashNum) {
    // The bound is inclusive: flashNum 2 blinks three times in 0.3 s, and a negative number not at
    // all.
    for (int count = 0; count <= flashNum; ++count) {
        if (!go) co_return;
        go->SetActive(false);
        co_await engine::WaitForSeconds{kFlashHalfPeriod};
        // Tested again after the wait, since the object may be gone by the time the routine
        // resumes.
        if (!go) co_return;
        go->SetActive(true);
        co_await engine::WaitForSeconds{kFlashHalfPeriod};
    }
}

void ToolMgr::DelayCallBack(std::function<void()> callback, float delay) {
    CoDelegator::StartRoutine(CoDelayCallBack(std::move(callback), delay));
}

engine::Routine ToolMgr::CoDelayCallBack(std::function<void()> callback, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (callback) {
        // Moving the function into a local releases what it captured as soon as the call is over,
        // rather than when the routine's frame is destroyed.
        auto once = std::move(callback);
        callback = nullptr;
        once();
    }
}

std::string ToolMgr::GetTimeDesc(float seconds, bool containZero) {
    if (seconds == 0 && !containZero) return "--:--";
    // Dropping the fraction of a value outside the int range would be undefined.
    int s = 0;
    // As a float INT_MAX rounds up to 2147483648, so each value that passes this test is below it
    // and fits an int. Not-a-number fails both comparisons and leaves s at 0.
    if (seconds >= static_cast<float>(INT_MAX))
        s = INT_MAX;
    else if (seconds > 0)
        s = static_cast<int>(seconds);
    const int minutes = s / 60;
    const int rest = s % 60;
    // Below 600 s the minutes have one digit and need the zero: 75 s gives 1 and 15, so "01:15".
    // Minutes are not split into hours.
    return ZeroPadded(minutes, s < 600) + ":" + ZeroPadded(rest, rest <= 9);
}

void ToolMgr::SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                        bool setNative) {
    if (!image) return;
    auto sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite) engine::Log::Error("setsprite is null" + atlasName + "/" + spriteName);
    // A missing sprite is assigned too, so the image does not keep showing the previous one. This
    // comes before SetNativeSize, which takes its size from the sprite.
    image->sprite = sprite;
    if (setNative) image->SetNativeSize();
}

std::string ToolMgr::GetLangDesc(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Chinese:
        return "中文";
    case SystemLanguage::Dutch:
        return "Nederlands";
    case SystemLanguage::French:
        return "Français";
    case SystemLanguage::German:
        return "Deutsch";
    case SystemLanguage::Greek:
        return "Ελληνικά";
    case SystemLanguage::Italian:
        return "Italiano";
    case SystemLanguage::Japanese:
        return "日本語";
    case SystemLanguage::Korean:
        return "한국의";
    case SystemLanguage::Portuguese:
        return "Português (BR)";
    case SystemLanguage::Romanian:
        return "Português (PT)";
    case SystemLanguage::Russian:
        return "Русский";
    case SystemLanguage::SerboCroatian:
        return "Español (AL)";
    case SystemLanguage::Spanish:
        return "Español (ES)";
    case SystemLanguage::Turkish:
        return "Türk";
    case SystemLanguage::Ukrainian:
        return "Українська";
    default:
        return "English";
    }
}

} // namespace game
