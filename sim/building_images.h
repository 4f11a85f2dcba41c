// Pictures of buildings that depend on the view orientation.
#pragma once

// Rewrites the picture of every building whose picture depends on the view orientation.
void building_images_refresh_all();
