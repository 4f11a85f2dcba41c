// The text input of the current text field.
#pragma once

#include <cstdint>

void text_input_char(int32_t character);
void text_input_backspace();
void text_input_enter();
void text_input_delete();
void text_input_cursor_end();
void text_input_cursor_home();
void text_input_cursor_left();
void text_input_cursor_right();
void text_input_toggle_insert();
