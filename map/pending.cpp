// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "map/build_menu.h"

GenericButton build_menu_list_buttons[BUILD_MENU_LIST_BUTTONS];
