// The tutorial's introductions: each of the first campaign missions opens its own once; the advisors the
// current mission allows.
#include "scenario/tutorial.h"

#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission_start.h"

#include <algorithm>

namespace
{

constexpr int32_t FIRST_INTRO_ROW = 12;
constexpr int32_t LAST_TUTORIAL_MISSION = 10;
constexpr int32_t ADVISOR_FIRST = 1;
constexpr int32_t ADVISOR_LAST = 14;

} // namespace

void tutorial_mission_intro_check()
{
    if (settings_record.custom_map_flag)
        return;
    for (int32_t row = FIRST_INTRO_ROW; row < MISSION_UNLOCK_ROWS; row++)
        if (!tutorial_flags[row] && mission_unlock_table[row].mission == settings_record.campaign_mission)
            tutorial_stage_unlock(row);
    advisor_availability_update();
}

void advisor_availability_update()
{
    const int32_t mission = settings_record.campaign_mission;
    if (mission > LAST_TUTORIAL_MISSION || settings_record.custom_map_flag) {
        std::fill(advisor_available_flags, advisor_available_flags + ADVISOR_FLAGS, 1);
        return;
    }
    for (int32_t row = 0; row < MISSION_UNLOCK_ROWS; row++) {
        const MissionUnlock &unlock = mission_unlock_table[row];
        if (unlock.mission != mission)
            continue;
        for (int32_t k = 0; k < unlock.advisor_count; k++)
            advisor_available_flags[unlock.advisors[k]] = tutorial_flags[row] ? 1 : 0;
    }
}

bool advisor_next_available(int32_t &n)
{
    if (n < ADVISOR_FIRST || n > ADVISOR_LAST)
        return false;
    if (advisor_available_flags[n])
        return true;
    for (int32_t step = n % ADVISOR_LAST + 1; step != n; step = step % ADVISOR_LAST + 1)
        if (advisor_available_flags[step]) {
            n = step;
            return true;
        }
    return false;
}
