// ClipLength: how long a WAV or OGG file plays, read without a mixer (runs without a
// device still know how long each sound lasts).
#pragma once

#include <filesystem>
#include <string>

namespace engine::detail {

/// Seconds of sound in the file; false, with `why` saying what is wrong, when it is not a
/// WAV (or, by its ".ogg" extension, an Ogg Vorbis) file that can be read.
bool ReadClipLength(const std::filesystem::path& file, float& seconds, std::string* why);

} // namespace engine::detail
