// The keep-this-display-mode screen opened after a resolution switch by key.
#pragma once

#include <cstdint>

// Asks whether to keep the mode just switched to when it is above the confirmed one; an unanswered
// question goes back to previous_mode, the mode in use before the switch.
void display_mode_confirm_open(int32_t previous_mode);
