// Tutorial stages of the first campaign missions.
#pragma once

#include <cstdint>

constexpr int TUTORIAL_STAGE_COUNT = 23;

// One flag per stage, set when the stage is unlocked. Saved with a game.
extern uint8_t tutorial_flags[TUTORIAL_STAGE_COUNT];

// Marks a stage done and posts its message.
void tutorial_stage_unlock(int32_t stage);
