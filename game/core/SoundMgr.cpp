/*
 * Plays music and effects over two audio sources that Start puts on child objects. An effect
 * request first passes the rate limit in AcceptPlay, then NextClip picks the clip, and Play sends
 * it to the effect channel with its pan. Pitched copies are made on first use and kept by clip
 * name. Until Start has run both channel references are empty, so the code that uses them checks
 * first.
 */
#include "game/core/SoundMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/CoreContext.h"
#include "engine/core/RandomMap.h"
#include "engine/render/Camera.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/core/LocalAssetMgr.h"

#include <algorithm>
#include <iterator>

namespace game {

namespace {
// Mixed into the run's seed so that the sound's draws are not the game's own sequence.
constexpr uint64_t kSoundSeed = 0x50554e44ull;
} // namespace

void SoundMgr::Start() {
    const engine::CoreContext* rt = engine::CoreContext::TryCurrent();
    // The same run seed repeats the same pitch picks; without a context the run's seed counts as
    // 1.
    soundRandom.seed((rt ? rt->options.seed : 1) ^ kSoundSeed);
    bgSource = MakeChannel("musicBg");
    bgSource->loop = true;
    soundSource = MakeChannel("soundGo");
}

engine::AudioSource* SoundMgr::MakeChannel(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // At the parent's own position: the local pose is kept, not the world one.
    go->transform()->SetParent(transform(), false);
    return go->AddComponent<engine::AudioSource>();
}

void SoundMgr::PlayMusic(const std::string& name) {
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    engine::AudioSource* music = bgSource.Get();
    if (!clip || !music) return;
    music->SetClip(std::move(clip));
    music->Play();
}

float SoundMgr::GetMusicLength() const {
    const engine::AudioSource* music = bgSource.Get();
    return music && music->clip() ? music->clip()->length() : 0.0f;
}

bool SoundMgr::AcceptPlay(const std::string& name) {
    const float now = engine::Time::time();
    // Leaves an existing entry alone and returns it. With playCD 0.1 and a play at 2.00, a request
    // at 2.05 is refused and the record stays 2.00, so one at 2.11 passes: refused requests do not
    // lengthen the wait.
    auto [it, first] = playRecord.try_emplace(name, now);
    if (first) return true;
    if (now - it->second < playCD) return false;
    it->second = now;
    return true;
}

void SoundMgr::PlaySound(const std::string& name) {
    Play(name, 0);
}

void SoundMgr::PlaySoundAt(const std::string& name, const engine::Vector3& where) {
    Play(name, PanFor(where));
}

float SoundMgr::PanFor(const engine::Vector3& where) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return 0;
    const engine::Vector3 seen = cam->WorldToViewportPoint(where);
    // Written as a negation so that a not-a-number depth also plays centred.
    if (!(seen.z > 0)) return 0;
    // Viewport x of 0.75 gives 0.5 and a pan of 0.35; a place off screen at 1.4 gives 1.8, clamped
    // to 1, and a pan of 0.7.
    return std::clamp((seen.x - 0.5f) * 2.0f, -1.0f, 1.0f) * kPanWidth;
}

void SoundMgr::Play(const std::string& name, float pan) {
    if (!AcceptPlay(name)) return;
    auto clip = NextClip(name);
    // Before the first frame there is no channel yet: the request is only recorded.
    engine::AudioSource* effects = soundSource.Get();
    if (!clip || !effects) return;
    // The pan belongs to the channel, so it is set for each play, 0 included; otherwise a centred
    // sound would keep the pan of the one before.
    effects->panStereo = pan;
    effects->PlayOneShot(std::move(clip));
}

std::shared_ptr<engine::AudioClip> SoundMgr::NextClip(const std::string& name) {
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip || std::find(std::begin(kVariedClips), std::end(kVariedClips), name) == std::end(kVariedClips))
        return clip;
    Variants& v = VariantsOf(name, std::move(clip));
    const int count = static_cast<int>(v.pitches.size());
    if (count < 2) return v.base;
    // One of the others than the last: a draw over count - 1, stepping over the last.
    int pick = static_cast<int>(engine::UniformInt(soundRandom, 0, v.last < 0 ? count - 1 : count - 2));
    // With five pitches and last = 2 the draw is 0 to 3: 0 and 1 stay, 2 and 3 become 3 and 4, so
    // the other four are equally likely.
    if (v.last >= 0 && pick >= v.last) ++pick;
    v.last = pick;
    return v.pitches[static_cast<size_t>(pick)];
}

SoundMgr::Variants& SoundMgr::VariantsOf(const std::string& name, std::shared_ptr<engine::AudioClip> base) {
    Variants& v = variants[name];
    // A different clip object under the same name rebuilds the pitches and forgets the last pick.
    // Holding the base keeps its address from being reused, so equal pointers do mean the same
    // clip.
    if (v.base == base) return v;
    v = Variants{base, {}, -1};
    auto& audio = engine::CoreContext::Current().GetOrAdd<engine::AudioSystem>();
    for (float semitones : kPitches)
        v.pitches.push_back(semitones == 0 ? base : audio.PitchShifted(*base, semitones));
    return v;
}

void SoundMgr::SetMusicVol(float volume, bool close) {
    if (engine::AudioSource* music = bgSource.Get()) music->SetVolume(close ? 0.0f : volume);
}

void SoundMgr::SetSoundVo(float volume, bool close) {
    if (engine::AudioSource* effects = soundSource.Get()) effects->SetVolume(close ? 0.0f : volume);
}

void SoundMgr::RemapReferences(const engine::CloneMap& map) {
    map.Remap(soundSource);
    map.Remap(bgSource);
}

} // namespace game
