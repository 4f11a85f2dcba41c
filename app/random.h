// The game random generator: two 31-bit shift registers stepped 31 times per draw.
#pragma once

#include <cstdint>

extern uint32_t random_register_a;
extern uint32_t random_register_b;
extern int32_t random_a_15; // low 15 bits of register A after the last draw

// One draw: history slot, 31 steps of each register, the six outputs.
void random_generate();
