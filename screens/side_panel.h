// The side panel of the city screen: buttons, title and minimap.
#pragma once

#include <cstdint>

// Sets the side-panel x for the screen width.
void side_panel_set_position();
// Set by the periodic refresh requests of the day schedule; the next minimap draw of an expanded panel
// draws (even when not forced) and clears it.
extern int32_t side_panel_minimap_refresh;
// Asks the side panel to redraw its minimap at the next frame.
void side_panel_minimap_request_redraw();
// A new city message that does not pop up: the messages button flashes until clicked.
void side_panel_messages_button_flash();
