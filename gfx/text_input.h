// Text input fields.
#pragma once

#include <cstdint>

// Set by the Enter key in the current field; read and cleared by the screens.
extern int32_t text_input_enter_flag;

// Makes the field current (0: none).
void text_input_select(int32_t field);
void text_input_char(int32_t character);
void text_input_backspace();
void text_input_enter();
void text_input_delete();
void text_input_cursor_end();
void text_input_cursor_home();
void text_input_cursor_left();
void text_input_cursor_right();
void text_input_toggle_insert();
