// The sound manager: user-interface effects, ambient sound, music and speech.
#pragma once

#include <cstdint>

// Plays user-interface effect n (0..18) once; nothing when sound or effects are off.
void sound_play_effect(int32_t n);

// Opens the audio device and fills the sound tables; false when no device opens (the program then runs
// silent).
bool sound_startup();
void sound_shutdown();
// Stops the music, ambient and speech streams (the window was minimised).
void sound_streams_stop();
