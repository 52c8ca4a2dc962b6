/*
 * Fills a table of mixer function pointers, either from functions linked into the program or by
 * opening a shared library and looking each one up by name. In the second case LoadMixer asks its
 * cache first, then opens the library and has BindAll fill a fresh table through Bind. Only a
 * complete table is cached and returned, so callers can use its entries without checking them for
 * null.
 */
#include "engine/audio/detail/MixerLibrary.h"

#include <SDL_loadso.h>

#include <map>
#include <memory>

namespace engine::detail {

#if defined(__EMSCRIPTEN__)
// The browser build links the mixer into the game (a page loads no libraries at run time):
// the table holds the linked functions, and every file name gives it.

const char* DefaultMixerLibrary() {
    return "(linked)";
}

const MixerApi* LoadMixer(const std::string&, std::string*) {
    // The entries are matched by position, so they must follow the field order of MixerApi.
    // Swapping two of the same signature, such as Mix_HaltChannel and Mix_Playing, would still
    // compile.
    static const MixerApi linked{&Mix_Init,       &Mix_OpenAudio,        &Mix_CloseAudio,  &Mix_QuerySpec,
                                 &Mix_AllocateChannels, &Mix_LoadWAV_RW, &Mix_FreeChunk,
                                 &Mix_PlayChannelTimed, &Mix_HaltChannel, &Mix_Volume,     &Mix_Playing,
                                 &Mix_QuickLoad_RAW,    &Mix_SetPanning, &Mix_SetPostMix};
    return &linked;
}

#else

#ifndef LIFTSHOT_MIXER_LIBRARY
#error "LIFTSHOT_MIXER_LIBRARY must name the mixer's shared library (CMakeLists.txt sets it)"
#endif

namespace {

// F is deduced from the field passed in, so the looked-up address is cast to exactly that field's
// type.
template <class F> bool Bind(void* library, const char* name, F& slot, std::string* why) {
    slot = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!slot && why) *why = std::string("no ") + name + " in it";
    return slot != nullptr;
}

// The chain stops at the first missing function: `why` names that one, and the fields after it
// stay null.
bool BindAll(void* library, MixerApi& api, std::string* why) {
    return Bind(library, "Mix_Init", api.init, why) && Bind(library, "Mix_OpenAudio", api.openAudio, why) &&
           Bind(library, "Mix_CloseAudio", api.closeAudio, why) &&
           Bind(library, "Mix_QuerySpec", api.querySpec, why) &&
           Bind(library, "Mix_AllocateChannels", api.allocateChannels, why) &&
           Bind(library, "Mix_LoadWAV_RW", api.loadWavRw, why) &&
           Bind(library, "Mix_FreeChunk", api.freeChunk, why) &&
           Bind(library, "Mix_PlayChannelTimed", api.playChannelTimed, why) &&
           Bind(library, "Mix_HaltChannel", api.haltChannel, why) &&
           Bind(library, "Mix_Volume", api.volume, why) && Bind(library, "Mix_Playing", api.playing, why) &&
           Bind(library, "Mix_QuickLoad_RAW", api.quickLoadRaw, why) &&
           Bind(library, "Mix_SetPanning", api.setPanning, why) &&
           Bind(library, "Mix_SetPostMix", api.setPostMix, why);
}

} // namespace

const char* DefaultMixerLibrary() {
    return LIFTSHOT_MIXER_LIBRARY;
}

const MixerApi* LoadMixer(const std::string& file, std::string* why) {
    // Loaded libraries by file name; never unloaded (see the header).
    static std::map<std::string, std::unique_ptr<MixerApi>> loaded;
    // Failures are not remembered, so a later call for the same file tries again.
    if (auto it = loaded.find(file); it != loaded.end()) return it->second.get();
    void* library = SDL_LoadObject(file.c_str());
    if (!library) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    auto api = std::make_unique<MixerApi>();
    if (!BindAll(library, *api, why)) {
        SDL_UnloadObject(library);
        return nullptr;
    }
    // The table sits on the heap, so its address stays valid as the map grows.
    return loaded.emplace(file, std::move(api)).first->second.get();
}

#endif

} // namespace engine::detail
