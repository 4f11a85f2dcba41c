// The sound manager: user-interface effects, ambient sound, music and speech.
#pragma once

#include <cstdint>

// Plays user-interface effect n (0..18) once; nothing when sound or effects are off.
void sound_play_effect(int32_t n);
