// The side panel of the city screen.
#pragma once

// Sets the side-panel x for the screen width.
void side_panel_set_position();
