// The current screen and the request for its full redraw, written by every screen change.
#pragma once

#include <cstdint>

constexpr int32_t SCREEN_COUNT = 86;
constexpr uint8_t SCREEN_CITY = 1;

// 0..85.
extern uint8_t current_screen_id;
// Non-zero asks the next background pass to redraw the screen's static picture.
extern uint8_t screen_redraw_request;
