// The modal message box (screen 84) with its own message loop.
#pragma once

#include <cstdint>

constexpr int32_t MESSAGE_BOX_ANSWER_YES = 6;

// Shows the box with the button set and returns the button chosen (6 = yes).
int32_t message_box_run(const char *title, const char *text, int32_t button_set);
