// The keep-this-display-mode screen opened after a resolution switch by key.
#pragma once

void display_mode_confirm_open();
