// The day clock and its reset.
#include "sim/game_clock.h"

#include "cityview/city_view_anim.h"
#include "records/building.h"

// Keeps the date counters that the tick schedule advances and that the reset puts back together;
// only the year has a start value other than 0.
int32_t game_tick_number;
int32_t game_day;
int32_t game_month;
int32_t game_year = GAME_START_YEAR;
int32_t game_total_days;
int32_t tutorial_countdown;

void game_clock_reset()
{
    game_tick_number = 0;
    game_day = 0;
    game_month = 0;
    game_total_days = 0;
    game_year = GAME_START_YEAR;
    highest_building_id_ever = 0;
    tutorial_countdown = TUTORIAL_MONUMENT_COUNTDOWN_START;
    city_view_figure_anim_counter_reset();
}
