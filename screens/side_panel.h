// The side panel of the city screen: buttons, title and minimap.
#pragma once

// Asks the side panel to redraw its minimap at the next frame.
void side_panel_minimap_request_redraw();
