// The view rotation controls of the city screen.
#pragma once

// Turns the city view by button_param1: 1 to the previous orientation, 2 to the next, 0 back to 0.
void view_rotate_button();
