// Tutorial stages of the first campaign missions.
#pragma once

#include <cstdint>

constexpr int TUTORIAL_STAGE_COUNT = 23;

// One flag per stage, set when the stage is unlocked. Saved with a game.
extern uint8_t tutorial_flags[TUTORIAL_STAGE_COUNT];

// Marks a stage done: the build menu offers its buildings (the build buttons that gained items are
// marked new), the advisors follow, the stage's message is posted; stage 9 starts the 12-month countdown to
// stage 10. A stage outside 0..22 is ignored.
void tutorial_stage_unlock(int32_t stage);
// Every frame on the city screen: the introduction of the current campaign mission, once.
void tutorial_mission_intro_check();
// The advisors the current mission allows: all of them after mission 10 and on custom maps; else each
// advisor a row of the mission lists is open exactly when that row's stage is.
void advisor_availability_update();
// Advisor n when open, else the next open one after it (14 wraps to 1), put into n; false, n unchanged,
// when none is open.
bool advisor_next_available(int32_t &n);
// The rows of the mission unlock table: the mission a row belongs to (-1 for a row outside 0..22), and its
// building types (the count; the list through types).
int32_t mission_unlock_row_mission(int32_t row);
int32_t mission_unlock_row_types(int32_t row, const int32_t **types);
