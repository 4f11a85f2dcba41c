// The lists of the screens that the Page and arrow keys move.
#pragma once

#include <cstdint>

// Whether the screen shows a list whose selection the Up and Down keys move.
bool screen_has_key_list(int32_t screen);
// Page Up (-1) and Page Down (1): scroll the screen's list one step.
void screen_list_page(int32_t screen, int32_t direction);
// Up (-1) and Down (1): move the selection of the screen's list one row.
void screen_list_step(int32_t screen, int32_t direction);
