// The game screens' keyboard services: Alt-key commands, advisors and the legion key.
#pragma once

#include <cstdint>

// The advisor shown (1..14; 0 none).
extern int32_t advisor_current;

// Offered every window message first: on the city screen Alt+1 and Alt+2 take screenshots, Ctrl+Alt+C
// opens the command window and Ctrl+Alt+F marks the campaign won. True when the key was taken.
bool city_alt_key_command(int32_t message, int32_t wparam);
// Opens advisor n, or closes it when it is the one shown.
void advisor_key(int32_t advisor);
// Selects the next usable legion after the last one selected and centres the view on it.
void legion_select_next_key();
