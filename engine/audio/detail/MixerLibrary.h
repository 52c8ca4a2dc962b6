// MixerLibrary: the sound mixer library, loaded at run time when a device first opens
// rather than linked, so that a run without a device maps none of it (the mixer brings
// its codecs and synthesisers: some twenty shared libraries). The functions the audio
// system uses are looked up once into a table; the library then stays loaded to the end
// of the process, as a linked one would, because clips free their sounds through it.
// The browser build links the mixer instead (a page loads no libraries): there the table
// holds the linked functions.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::detail {

/// The mixer functions the audio system calls (those every 2.x mixer has).
struct MixerApi {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;
    decltype(&Mix_SetPostMix) setPostMix = nullptr;
};

/// The file name the build found the mixer under (its run-time name, as the dynamic
/// loader looks it up).
const char* DefaultMixerLibrary();

/// The mixer in `file`, loaded on the first call for that file and kept; none, with `why`
/// saying what is missing, when the file cannot be loaded or lacks one of the functions.
const MixerApi* LoadMixer(const std::string& file, std::string* why);

} // namespace engine::detail
