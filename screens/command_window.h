// The command window (screen 85) and its table of 27 developer commands.
#pragma once

#include <cstdint>

constexpr int32_t COMMAND_ROWS = 27;
constexpr int32_t COMMAND_TEXT_SIZE = 101; // at most 100 characters are matched

// 1: only rows whose allowed flag is set can match. Nothing changes it.
extern uint8_t command_rows_restricted;
// Commands match only while set; the first Enter sets it, the window's button clears it. Not saved.
extern uint8_t commands_enabled;
extern int32_t command_window_hovered;
extern int32_t command_return_screen;
// Read by the hippos' handler; not saved.
extern uint8_t command_hippo_flag;

// The row the text names, -1 while commands are disabled, COMMAND_ROWS when none matches.
int32_t command_match(const char *text);
// Runs the row (raising the city's command counter); false for a row outside the table.
bool command_run(int32_t row);

void command_force_win();
void command_add_money();
void command_toggle_hippo_flag();
void command_spawn_hippos();
