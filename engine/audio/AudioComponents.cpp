/*
 * Connects sound files and the AudioSource component to the content system. Clips are decoded by
 * the current context's AudioSystem, so a context must be current when one is loaded.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CoreContext.h"

namespace engine {

namespace {

std::shared_ptr<Asset> LoadClip(const std::filesystem::path& file) {
    return CoreContext::Current().GetOrAdd<AudioSystem>().LoadClip(file);
}

void ReadSource(AudioSource& s, FieldReader& r) {
    std::string path;
    if (r.Read("clip", path)) {
        // The untyped load keeps two mistakes apart: a path with no asset, and a path whose asset
        // is something else.
        std::shared_ptr<Asset> asset = Resources::Load(path);
        auto clip = std::dynamic_pointer_cast<AudioClip>(asset);
        if (!asset) r.Fail("field \"clip\": no sound at \"" + path + "\"");
        if (!clip) r.Fail("field \"clip\": \"" + path + "\" is not a sound");
        s.SetClip(clip);
    }
    r.Read("loop", s.loop);
    r.Read("playOnAwake", s.playOnAwake);
    if (r.Read("panStereo", s.panStereo) && (s.panStereo < -1 || s.panStereo > 1))
        r.Fail("field \"panStereo\" must be between -1 and 1");
    // Starts from the present volume, which stays if the field is absent. The range is checked
    // before SetVolume, which would quietly clamp 1.5 to 1.
    float volume = s.volume();
    if (r.Read("volume", volume)) {
        if (volume < 0 || volume > 1) r.Fail("field \"volume\" must be between 0 and 1");
        s.SetVolume(volume);
    }
    bool flag = false;
    if (r.Read("mute", flag)) s.SetMute(flag);
    if (r.Read("enabled", flag)) s.SetEnabled(flag);
}

} // namespace

void RegisterAudioComponents() {
    AssetDatabase::RegisterFileLoader(".wav", LoadClip);
    AssetDatabase::RegisterFileLoader(".ogg", LoadClip);
    ComponentRegistry::Register<AudioSource>(ReadSource);
}

} // namespace engine
