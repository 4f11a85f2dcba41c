// The sound manager: user-interface effects, ambient sound, music and speech; the sound engine's
// streams and the per-frame ambient sound services.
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

class MusicPlayer
{
  public:
    // One step of the player; the frame calls it only while the music channel is silent.
    void update();
};

extern SoundEngine sound_engine;
extern MusicPlayer music_player;
// Non-zero when the sound engine started; nothing plays while it is 0.
extern int32_t sound_engine_up;
// Fade-out requests per channel; sound_stream_fade_step clears a channel's request at the bottom.
extern int32_t stream_fade_request[SOUND_CHANNEL_COUNT];
// The ambient channels' counter (reset by the victory step).
extern int32_t ambient_channel_counter;

void ambient_channels_update();
// New game and after a load: the ambient channel table built and every channel silent.
void ambient_channels_init();
void ambient_channels_reset();
void ambient_loop_update();
void city_ambient_effect_random();
// Volume - 5 on the channel's stream; stops it at the bottom and clears its fade request.
void sound_stream_fade_step(int32_t channel);
// Opens the audio device and fills the sound tables; false when no device opens (the program then
// runs silent).
bool sound_startup();
void sound_shutdown();
// Stops the music, ambient and speech streams (the window was minimised).
void sound_streams_stop();
// Plays user-interface effect n (0..18) once; nothing when sound or effects are off.
void sound_play_effect(int32_t n);
// Plays the figure sound of a kind (0..29) and action (0..4, 2 hit, 3 death), panned by the figure's place
// on screen.
void sound_play_figure_action(int32_t figure_id, int32_t kind, int32_t action);
