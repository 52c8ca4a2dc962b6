// The sound player: a looping music channel and a one-shot effect channel on two child
// objects of the start-up object, so both survive scene loads. Effects are rate-limited
// per clip name on game time.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonComponent.h"

#include <string>
#include <unordered_map>

namespace game {

class SoundMgr : public SingletonComponent<SoundMgr> {
    ENGINE_COMPONENT(SoundMgr)
public:
    SoundMgr() = default;

    /// Every clip under "Sound/" that the game plays (the music and the effects); the
    /// content check looks for each.
    static constexpr const char* kPlayedClips[] = {"bgm", "shoot", "pop", "balloon", "win", "lose"};

    /// Plays effects, one-shot and overlapping; none until the first frame.
    engine::Ref<engine::AudioSource> soundSource;
    /// Plays music, looping; none until the first frame.
    engine::Ref<engine::AudioSource> bgSource;
    /// Game time of the last accepted play of each effect.
    std::unordered_map<std::string, float> playRecord;
    /// Minimum game time in seconds between two plays of the same effect.
    float playCD = 0.1f;

    /// First frame: builds the children "musicBg" (music, looping) and "soundGo" (effects).
    void Start() override;

    /// Makes the clip "Sound/" + name the music and plays it from its beginning; a
    /// missing clip only logs the load's error.
    void PlayMusic(const std::string& name);
    /// Length in seconds of the music's current clip (0 without one).
    float GetMusicLength() const;
    /// Plays the effect once, at most once per playCD of game time per name. A request
    /// within that time changes nothing; an accepted one is recorded even when its clip
    /// turns out to be missing.
    void PlaySound(const std::string& name);
    /// Music volume: 0 when `close`, else `volume`.
    void SetMusicVol(float volume, bool close);
    /// Effect volume: 0 when `close`, else `volume`.
    void SetSoundVo(float volume, bool close);

    /// A cloned sound player plays through the clone's own channels.
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::AudioSource* MakeChannel(const char* name);
    bool AcceptPlay(const std::string& name);
};

} // namespace game
