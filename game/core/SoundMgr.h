// The sound player: a looping music channel and a one-shot effect channel on two child
// objects of the start-up object, so both survive scene loads. Effects are rate-limited
// per clip name on game time.
#pragma once

#include "game/core/SingletonComponent.h"

#include <string>
#include <unordered_map>

namespace game {

class SoundMgr : public SingletonComponent<SoundMgr> {
    ENGINE_COMPONENT(SoundMgr)
public:
    SoundMgr() = default;

    /// Game time of the last accepted play of each effect.
    std::unordered_map<std::string, float> playRecord;
    /// Minimum game time in seconds between two plays of the same effect.
    float playCD = 0.1f;

    /// First frame: builds the children "musicBg" (music, looping) and "soundGo" (effects).
    void Start() override;

private:
    engine::Ref<engine::GameObject> musicBg;
    engine::Ref<engine::GameObject> soundGo;
    engine::GameObject* MakeChannel(const char* name);
};

} // namespace game
