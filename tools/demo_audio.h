// Demo sound and video files for the data tree, and the helpers the tests build fixtures with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 16-bit PCM WAV file of interleaved samples.
std::vector<uint8_t> demo_wav_bytes(const std::vector<int16_t> &samples, int32_t rate, int32_t channels);
// The demo "music.txt": three tracks by population, an interlude after the second, for every set.
std::string demo_music_list_text();
// Whether the installed FFmpeg can encode MP3 (otherwise the ".mp3" demo files hold WAV data).
bool demo_mp3_encoding_available();
