// Text input fields.
#pragma once

#include <cstdint>

// Set by the Enter key in the current field; read and cleared by the screens.
extern int32_t text_input_enter_flag;

// Makes the field current (0: none).
void text_input_select(int32_t field);
