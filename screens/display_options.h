// The keep-this-display-mode screen opened after a resolution switch by key.
#pragma once

#include <cstdint>

// Asks whether to keep the mode just switched to when it is above the confirmed one; an unanswered
// question goes back to 640 x 480.
void display_mode_confirm_open();
