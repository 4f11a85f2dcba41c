// The sound engine as the shell starts, stops and uses it.
#pragma once

#include <cstdint>

// Opens the audio device and fills the sound tables; false when no device opens (the program then
// runs silent).
bool sound_startup();
void sound_shutdown();
// Stops the music, ambient and speech streams (the window was minimised).
void sound_streams_stop();
// Plays a user-interface effect 0..18 once.
void sound_play_effect(int32_t effect);
