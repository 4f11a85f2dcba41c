// The numeric entry popup (screen 14); the digit comes from button_param1.
#pragma once

void numeric_entry_digit();
void numeric_entry_ok();
void numeric_entry_cancel();
