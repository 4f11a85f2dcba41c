// Resets of the interface and the camera shared by start-up and new games.
#pragma once

void ui_and_camera_reset();
