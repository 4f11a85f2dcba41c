// The scripted way of the whole-program runs from the title picture to a demo map started from the
// new-game list, one step a frame: a click on the title leads to the main menu, the new-game list is
// filled there and the named map started from it. Called from a frame hook until it answers true, in the
// frame in which the map's first screen is current.
#pragma once

#include "gfx/button_params.h"
#include "platform/platform.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/new_game.h"
#include "shell/screen_dispatch.h"
#include "tests/support/city_pointer.h"

#include <cstdint>
#include <string>

struct NewGameScript {
    int32_t step = 0;
    int32_t title_clicks = 0;
};

inline bool new_game_script_step(NewGameScript &s, const char *map)
{
    switch (s.step) {
    case 0: // the title picture: a press and a release of the left button, one a frame
        if (current_screen_id == 60) {
            city_mouse_input(s.title_clicks++ % 2 == 0 ? PLAT_TEST_MOUSE_DOWN : PLAT_TEST_MOUSE_UP, 1, 320,
                             240);
        } else if (current_screen_id == 0) {
            new_game_campaign_mode = 0;
            new_game_list_fill();
            current_screen_id = 61;
            screen_redraw_request = 1;
            s.step++;
        }
        return false;
    case 1: // the new-game list: the map
        if (current_screen_id != 61)
            return false;
        for (int32_t row = 0; row < new_game_scenario_list.count; row++)
            if (std::string(map) == scenario_list_name(row)) {
                button_param1 = row;
                new_game_row_select();
            }
        new_game_start();
        s.step++;
        return false;
    default: // on until the map's first screen shows
        return current_screen_id != 0 && current_screen_id != 60 && current_screen_id != 61;
    }
}
