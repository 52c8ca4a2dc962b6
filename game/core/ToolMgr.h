// Small helpers of the framework: random choices, exponential damping, blinking an
// object, calling a function after a delay, minutes-and-seconds text and language names.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "game/core/RandomSource.h"
#include "game/core/Singleton.h"
#include "game/core/SystemLanguage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace game {

class ToolMgr : public Singleton<ToolMgr> {
public:
    /// Empty: error line and 0. One element: it. Otherwise a draw from element 0 up to and
    /// including element 1; later elements are ignored.
    int RandomRange(const std::vector<int>& list);

    /// Removes and returns a uniformly chosen element; empty list: error line and T{}.
    template <class T> T RandomAndRemove(std::vector<T>& list) {
        if (list.empty()) return ListIsNull<T>();
        auto index = static_cast<size_t>(Range(0, static_cast<int>(list.size())));
        T picked = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return picked;
    }

    /// An element chosen with probability proportional to its weight (a weight of 0 is
    /// never chosen). Empty list: error line and T{}; one element: it; lists of different
    /// lengths: error line and element 0; total weight 0 or less: T{}.
    template <class T> T RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weights) {
        if (list.empty()) return ListIsNull<T>();
        if (list.size() == 1) return list[0];
        if (list.size() != weights.size()) {
            engine::Log::Error("list and weight count is unique");
            return list[0];
        }
        int64_t total = 0;
        for (int w : weights)
            total += w;
        if (total <= 0) return T{};
        const int64_t r = RandomSource::Instance().Range(0, total);
        int64_t sum = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            sum += weights[i];
            if (r < sum) return list[i];
        }
        return T{};
    }

    /// Sum of the elements (0 for none), wrapping like the platform's 32-bit integers.
    int SumList(const std::vector<int>& list);

    /// Moves `current` towards `target` by |target - current| * DampenFactor + elapsed * minStep,
    /// never past the target.
    static float Dampen(float current, float target, float dampening, float elapsed, float minStep);
    /// 1 - e^(-dampening * elapsed), in single precision.
    static float DampenFactor(float dampening, float elapsed);
    /// Uniform integer in [min, max).
    static int Range(int min, int max);
    /// Uniform integer in [min, max].
    static int RangeWithMax(int min, int max);
    /// A draw over [0, 1] is at least 0.5.
    static bool RangeTrueOrFalse();

    /// Blinks the object flashNum + 1 times (0.05 s hidden, 0.05 s shown, game time) on
    /// the routine host; it ends visible.
    void FlashGo(engine::GameObject* go, int flashNum);
    static engine::Routine COFlashGo(engine::Ref<engine::GameObject> go, int flashNum);
    /// Calls `callback` once after `delay` seconds of game time, on the routine host.
    void DelayCallBack(std::function<void()> callback, float delay);
    static engine::Routine CoDelayCallBack(std::function<void()> callback, float delay);

    /// "mm:ss" of a duration (75 s: "01:15", 3600 s: "60:00"); "--:--" for exactly 0
    /// unless containZero. Negative and not-a-number durations count as 0 s.
    std::string GetTimeDesc(float seconds, bool containZero);
    /// The language's own name for itself; "English" for languages not listed.
    std::string GetLangDesc(SystemLanguage language);

    /// Puts the sprite "Atlas/<atlasName>/<spriteName>" (or none, after an error line) on
    /// the image; with setNative the image takes the sprite's own size. No image: nothing.
    static void SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                          bool setNative);

    void Init() {}
    void Clear() {}

private:
    friend class Singleton<ToolMgr>;
    ToolMgr() = default;
    template <class T> static T ListIsNull() {
        engine::Log::Error("getrandom list is null");
        return T{};
    }
};

} // namespace game
