// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "screens/city_chrome.h"
#include "screens/view_rotation.h"

int32_t top_bar_redraw_request;

void view_rotate_button() {}
