// The sound player: a looping music channel and a one-shot effect channel on two child
// objects of the start-up object, so both survive scene loads. Effects are rate-limited
// per clip name on game time. An effect that happens somewhere in the level plays from
// where it is on screen, between the speakers; the busiest effects come in a few pitches,
// picked by a generator of the sound's own so that the game's random draws stay as they are.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonComponent.h"

#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

class SoundMgr : public SingletonComponent<SoundMgr> {
    ENGINE_COMPONENT(SoundMgr)
public:
    SoundMgr() = default;

    /// Every clip under "Sound/" that the game plays (the music and the effects); the
    /// content check looks for each.
    static constexpr const char* kPlayedClips[] = {"bgm", "shoot", "pop", "balloon", "win", "lose"};
    /// The effects heard many times a level, each played at one of kPitches (semitones),
    /// never the same one twice running.
    static constexpr const char* kVariedClips[] = {"shoot", "pop", "balloon"};
    static constexpr float kPitches[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    /// How far towards a speaker an effect at the screen's edge plays (1: that speaker only).
    static constexpr float kPanWidth = 0.7f;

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
    /// PlaySound for an effect that happens at `where` in the world: it plays from where
    /// the main camera shows that place, left to right (centred without a camera, or
    /// behind it). PlaySound itself plays centred, as for the screens' sounds.
    void PlaySoundAt(const std::string& name, const engine::Vector3& where);
    /// The pan of a sound at `where`: its place across the main camera's view.
    static float PanFor(const engine::Vector3& where);
    /// The clip the next play of the effect sounds: for a varied effect one of its pitches
    /// (not the last one played), else the clip itself; none when the clip is missing
    /// (the load has logged its error).
    std::shared_ptr<engine::AudioClip> NextClip(const std::string& name);
    /// Music volume: 0 when `close`, else `volume`.
    void SetMusicVol(float volume, bool close);
    /// Effect volume: 0 when `close`, else `volume`.
    void SetSoundVo(float volume, bool close);

    /// A cloned sound player plays through the clone's own channels.
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // A varied effect's pitches, made from the clip they were made from.
    struct Variants {
        std::shared_ptr<engine::AudioClip> base;
        std::vector<std::shared_ptr<engine::AudioClip>> pitches;
        int last = -1;
    };
    engine::AudioSource* MakeChannel(const char* name);
    bool AcceptPlay(const std::string& name);
    void Play(const std::string& name, float pan);
    Variants& VariantsOf(const std::string& name, std::shared_ptr<engine::AudioClip> base);

    std::unordered_map<std::string, Variants> variants;
    std::mt19937_64 soundRandom; // seeded from the run's seed on the first frame
};

} // namespace game
