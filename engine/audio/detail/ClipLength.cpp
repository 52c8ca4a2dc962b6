/*
 * Works out how many seconds a sound file lasts without opening an audio device. Files ending in
 * ".ogg" go to stb_vorbis and all others are treated as WAV. For those the chunk headers are tried
 * first, since they give the length without loading the samples. Whatever that quick path declines
 * is decoded by SDL, which supplies the answer or the error text.
 */
#include "engine/audio/detail/ClipLength.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>

namespace engine::detail {

namespace {

// Builds the value from the last byte down, so the result does not depend on the host's byte
// order. The bytes 52 49 46 46 become 0x46464952.
uint32_t Little(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// The length of a plain PCM or float WAV file from its "fmt " and "data" chunks, without
// reading the sound (the music loop is more than a megabyte). None for anything else
// (compressed formats, odd layouts, damage): the full decode then judges the file.
std::optional<float> PlainWavLength(const std::string& file) {
    // Opening at the end makes tellg return the file size. If the open fails, the first read fails
    // too and no length is returned.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    unsigned char head[12];
    if (!in.seekg(0).read(reinterpret_cast<char*>(head), 12) || Little(head, 4) != 0x46464952 /* RIFF */ ||
        Little(head + 8, 4) != 0x45564157 /* WAVE */)
        return std::nullopt;
    uint32_t tag = 0, channels = 0, rate = 0, align = 0, bits = 0;
    // Chunks follow the 12-byte file header; the loop goes on only while a whole 8-byte chunk
    // header still fits.
    for (std::streamoff at = 12; at + 8 <= size;) {
        unsigned char chunk[8];
        if (!in.seekg(at).read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
        const uint32_t id = Little(chunk, 4), length = Little(chunk + 4, 4);
        if (id == 0x20746d66 /* "fmt " */) {
            unsigned char f[26] = {};
            // The first 16 bytes hold the basic format; 26 are needed to reach the sub-format at
            // offset 24. The buffer is zeroed because the shorter read leaves its tail unset.
            if (length < 16 || !in.read(reinterpret_cast<char*>(f), length >= 26 ? 26 : 16))
                return std::nullopt;
            tag = Little(f, 2);
            if (tag == 0xFFFE && length >= 26) tag = Little(f + 24, 2); // extensible: its sub-format
            channels = Little(f + 2, 2), rate = Little(f + 4, 4), align = Little(f + 12, 2),
            bits = Little(f + 14, 2);
        } else if (id == 0x61746164 /* "data" */) {
            const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool real = tag == 3 && bits == 32;
            // A "data" chunk before any "fmt " fails here too, as the tag is still 0. Passing
            // guarantees a nonzero align and rate for the divisions below; 16-bit stereo must have
            // an align of 4.
            if (!(pcm || real) || channels < 1 || channels > 8 || rate == 0 || align != channels * bits / 8)
                return std::nullopt;
            // A cut-off file holds less than its header says; what is there plays.
            const std::streamoff held = std::min<std::streamoff>(length, size - at - 8);
            // The integer division drops an incomplete last frame: 88200 bytes at 4 per frame are
            // 22050 frames, or one second at 22050 Hz.
            return static_cast<float>(static_cast<double>(held / align) / rate);
        }
        // Chunks are padded to an even size that the length field leaves out: a length of 5 moves
        // on by 8 + 5 + 1 = 14 bytes.
        at += 8 + length + (length & 1);
    }
    return std::nullopt;
}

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
    if (std::optional<float> plain = PlainWavLength(file)) {
        seconds = *plain;
        return true;
    }
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &data, &bytes)) {
        if (why) *why = SDL_GetError();
        return false;
    }
    // Only the byte count matters here, so the samples are released at once.
    SDL_FreeWAV(data);
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    seconds = bytesPerFrame > 0 && format.freq > 0 ? static_cast<float>(bytes) / (bytesPerFrame * format.freq)
                                                   : 0.0f;
    return true;
}

} // namespace

bool ReadClipLength(const std::filesystem::path& file, float& seconds, std::string* why) {
    // Set first so that a failed read leaves 0 and not an old value.
    seconds = 0;
    // The comparison is case-sensitive, so ".OGG" would take the WAV path.
    if (file.extension() == ".ogg") return ReadOggLength(file.string(), seconds, why);
    return ReadWavLength(file.string(), seconds, why);
}

} // namespace engine::detail
