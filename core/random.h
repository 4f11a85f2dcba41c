// The game random generator: two 31-bit shift registers stepped 31 times per draw. Only the two
// registers are saved with a game; everything else follows from draws.
#pragma once

#include <cstdint>

constexpr uint32_t RANDOM_SEED_A = 0x54657687u;
constexpr uint32_t RANDOM_SEED_B = 0x72641663u;
constexpr int32_t RANDOM_HISTORY_SIZE = 100;
// The bits a register holds; a step never sets bit 31, and never turns a register with one of these set
// into 0.
constexpr uint32_t RANDOM_REGISTER_MASK = 0x7FFFFFFFu;

struct RandomState {
    uint32_t reg_a; // bit 31 always clear
    uint32_t reg_b;
    // The outputs of the last draw.
    int32_t random_a_15; // reg_a & 0x7FFF
    int32_t random_a_7;  // reg_a & 0x7F
    int32_t random_a_3;  // reg_a & 7
    int32_t random_b_15;
    int32_t random_b_7;
    int32_t random_b_3;
    // Earlier values of random_a_7; random_history_index is the slot the next draw writes.
    int32_t random_history[RANDOM_HISTORY_SIZE];
    int32_t random_history_index;
};

extern RandomState random_state;

// Seeds both registers (once per process, at window creation) and clears outputs and history.
void random_seed();
// One draw: the previous random_a_7 goes into the history, each register steps 31 times.
void random_generate();
// 100 draws that write the history slots 0 to 99 in order; the index is left at 0.
void random_fill_history();
// The two registers as saved with a game.
void random_registers_get(uint32_t *reg_a, uint32_t *reg_b);
// Restores saved registers. A register with no bit of its low 31 set would never change again, so such a
// value is refused (logged) and that register takes its seed instead; false when that happened.
bool random_registers_set(uint32_t reg_a, uint32_t reg_b);
