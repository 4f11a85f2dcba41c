// The screen state machine: the current screen id and the request to redraw its static picture.
#pragma once

#include <cstdint>

// 0..85. A screen change is always the pair: set current_screen_id, then screen_redraw_request = 1.
extern uint8_t current_screen_id;
// Non-zero: the next background pass redraws the screen's static picture.
extern uint8_t screen_redraw_request;
