#include "engine/audio/detail/ClipLength.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::detail {

namespace {

bool ReadOggLength(const std::string& file, float& seconds, std::string* why) {
    int error = 0;
    stb_vorbis* stream = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
    if (!stream) {
        if (why) *why = "not a readable Ogg Vorbis file (decoder error " + std::to_string(error) + ")";
        return false;
    }
    seconds = stb_vorbis_stream_length_in_seconds(stream);
    stb_vorbis_close(stream);
    return true;
}

bool ReadWavLength(const std::string& file, float& seconds, std::string* why) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &data, &bytes)) {
        if (why) *why = SDL_GetError();
        return false;
    }
    SDL_FreeWAV(data);
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    seconds = bytesPerFrame > 0 && format.freq > 0 ? static_cast<float>(bytes) / (bytesPerFrame * format.freq)
                                                   : 0.0f;
    return true;
}

} // namespace

bool ReadClipLength(const std::filesystem::path& file, float& seconds, std::string* why) {
    seconds = 0;
    if (file.extension() == ".ogg") return ReadOggLength(file.string(), seconds, why);
    return ReadWavLength(file.string(), seconds, why);
}

} // namespace engine::detail
