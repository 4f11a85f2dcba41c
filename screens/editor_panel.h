// The map editor's side panel, status box and scenario menu.
#pragma once

#include "scenario/editor_screens.h"

#include <cstdint>

// The variant of the current editor tool; its name is text (48, subtool).
extern int32_t editor_subtool;

// Opens the map editor on a new empty map of the size class (0..5): the city screen in editor mode with
// the map tools.
void editor_start(int32_t size_class);
// The city screen's background in editor mode: the city view under the dialogs, the editor panel and the
// minimap.
void editor_side_panel_background_draw();
// Tab buttons: the sub-mode from the button's parameter, and no build type chosen.
void editor_submode_choose();
// Tool buttons only redraw; the radio button stays pressed.
void editor_tool_button();
// The black box under the tabs: the tool and its variant, then which special points are still missing.
void editor_status_box_draw();
