// The frame clock.
#include "shell/frame.h"

int32_t frame_time_ms;
int32_t view_scrolling;
