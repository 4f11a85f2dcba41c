// The control tables the screen table uses: buttons, menu bar, confirm popup, message box, layouts.
#pragma once

#include "gfx/buttons.h"
#include "gfx/confirm_popup.h"
#include "gfx/layout_overrides.h"
#include "gfx/menu_bar.h"
#include "gfx/message_box.h"

// The two menu bars, game and editor; their tables come with the menu bar entries of the screens.
extern MenuBarEntry menu_bar_game[MENU_BAR_ENTRY_COUNT];
extern MenuBarEntry menu_bar_editor[MENU_BAR_ENTRY_COUNT];
