// The side panel of the city screen: buttons, title and minimap.
#pragma once

// Sets the side-panel x for the screen width.
void side_panel_set_position();
// Lays the city screen out for the display size after it changed: both panel edges, the city view's
// columns and rows for the panel as it stands, the camera's bounds and the camera kept inside them.
void city_screen_layout_refresh();
// Asks the side panel to redraw its minimap at the next frame.
void side_panel_minimap_request_redraw();
// Whether a minimap redraw was asked for since the last minimap pass; the request is taken (cleared).
bool side_panel_minimap_redraw_take();
// A new city message that does not pop up: the messages button flashes until clicked.
void side_panel_messages_button_flash();
