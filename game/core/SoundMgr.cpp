/*
 * Builds two audio channels under its own object in Start and routes music and effects to them.
 * The channels are held as references and looked up on every call, so calls made before Start, or
 * after a channel is gone, do nothing audible.
 */
#include "game/core/SoundMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/core/LocalAssetMgr.h"

namespace game {

void SoundMgr::Start() {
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

// A rejected request leaves the recorded time alone, so steady requests still get through: with a
// playCD of 0.1, calls at 0, 0.04, 0.08 and 0.12 s play at 0 and 0.12. While game time stands
// still, a name just played stays blocked.
bool SoundMgr::AcceptPlay(const std::string& name) {
    const float now = engine::Time::time();
    auto [it, first] = playRecord.try_emplace(name, now);
    if (first) return true;
    if (now - it->second < playCD) return false;
    it->second = now;
    return true;
}

// The rate check runs before the load, so rejected repeats cost no clip lookup.
void SoundMgr::PlaySound(const std::string& name) {
    if (!AcceptPlay(name)) return;
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    // Before the first frame there is no channel yet: the request is only recorded.
    if (engine::AudioSource* effects = soundSource.Get(); clip && effects)
        effects->PlayOneShot(std::move(clip));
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
