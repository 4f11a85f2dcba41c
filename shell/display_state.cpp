// The display state shared by the renderer, the frame driver and the screenshot.
#include "shell/display_state.h"

DisplayState display_state;
