// The sound manager: user-interface effects, ambient sound, music and speech.
#pragma once

#include <cstdint>

constexpr int32_t SOUND_CHANNEL_MUSIC = 0;
constexpr int32_t SOUND_CHANNEL_SPEECH = 1;
constexpr int32_t SOUND_CHANNEL_AMBIENT = 2;
constexpr int32_t SOUND_CHANNEL_COUNT = 3;

class SoundEngine
{
  public:
    int32_t play_stream(const char *path, int32_t channel, int32_t loop_count);
    void stop_stream(int32_t channel);
    bool stream_playing(int32_t channel);
};

extern SoundEngine sound_engine;
// Non-zero when the sound engine started; nothing plays while it is 0.
extern int32_t sound_engine_up;

// Plays user-interface effect n (0..18) once; nothing when sound or effects are off.
void sound_play_effect(int32_t n);
