// Registers the audio module's content: WAV and OGG clips, and AudioSource.
#pragma once

namespace engine {

void RegisterAudioComponents();

} // namespace engine
