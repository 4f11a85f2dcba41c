// The mouse state of the frame and the back-buffer helpers of the input layer.
#pragma once

// Clears the left and right release edges of this frame, so that a release already seen does not act again.
void mouse_clear_release_edges();
// The whole back buffer to 0.
void backbuffer_clear();
