// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/display.h"
#include "app/screen_dispatch.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/city_hotkeys.h"
#include "screens/continue_menu.h"
#include "screens/dialogs.h"
#include "screens/display_options.h"
#include "screens/empire_screens.h"
#include "screens/loading_picture.h"
#include "screens/main_menu.h"
#include "screens/message_dialog.h"
#include "screens/numeric_entry.h"
#include "screens/side_panel.h"
#include "screens/tooltip.h"
#include "screens/view_rotation.h"
#include "sim/pending_trace.h"

void legion_select_next_key() {}
