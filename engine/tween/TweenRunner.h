// TweenRunner: the subsystem that owns and advances every tween, once per frame after
// LateUpdate (the PostLateUpdate hook).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TweenRunner : public Subsystem {
public:
    TweenRunner();
    ~TweenRunner() override;

    /// Writes the tween's value for an eased progress in [0, 1]; false when the target is gone.
    using Apply = std::function<bool(float easedProgress)>;
    /// Adds a tween of `duration` seconds on `target` and returns its id.
    uint64_t Add(const Object* target, float duration, Apply apply);

    struct Record;
    /// The live record of an id, or nullptr.
    Record* Find(uint64_t id);
    void Kill(uint64_t id, bool complete);
    int KillTarget(const Object* target, bool complete);
    int ActiveCount() const;
    void SetUpdate(uint64_t id, bool unscaled);
    void SetEase(uint64_t id, Ease ease);
    void SetDelay(uint64_t id, float seconds);
    void SetOnComplete(uint64_t id, std::function<void()> callback);

    void PostLateUpdate() override;

    /// The runner of the current runtime, or nullptr when there is none.
    static TweenRunner* Current();

private:
    void Finish(Record& r);
    void Advance(Record& r, float scaledDt, float unscaledDt);
    std::vector<std::unique_ptr<Record>> tweens;
    uint64_t nextId = 1;
};

} // namespace engine
