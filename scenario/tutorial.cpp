// The tutorial's introductions: each of the first campaign missions opens its own once; the advisors the
// current mission allows.
#include "scenario/tutorial.h"

#include "map/build_menu.h"
#include "records/building_types.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission_start.h"
#include "shell/screen_dispatch.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"

#include <algorithm>

namespace
{

// Opens parts of the game in steps as rows of the mission unlock table are flagged done. A row
// number is the shared index into tutorial_flags, mission_unlock_table and STAGE_TYPES, so the
// three must stay aligned. Unlocking sets the flag first, then refreshes the build menu and the
// advisor flags, and posts the message last. The introduction check sends rows from 12 on through
// the same unlock path.
constexpr int32_t FIRST_INTRO_ROW = 12;
constexpr int32_t LAST_TUTORIAL_MISSION = 10;
constexpr int32_t ADVISOR_FIRST = 1;
constexpr int32_t ADVISOR_LAST = 14;
constexpr int32_t COUNTDOWN_STAGE = 9;
constexpr int32_t COUNTDOWN_MONTHS = 12;

// Menu groups that open a sub-menu, named in the stages' lists like building types.
constexpr int32_t GROUP_EXTRACTORS = 3;
constexpr int32_t GROUP_WATER_CROSSING = 52;
constexpr int32_t GROUP_BEAUTIFICATION = 91;
constexpr int32_t GROUP_SMALL_TEMPLES = 96;
constexpr int32_t GROUP_SHRINES = 150;
constexpr int32_t STATUE_FIRST = 41;
constexpr int32_t BUILD_NOTHING = 0;

// The buildings each tutorial stage opens (rows 12..22, the introductions, open none).
const int32_t STAGE_0[] = {BUILD_FIREHOUSE};
const int32_t STAGE_1[] = {BUILD_HUNTING_LODGE, BUILD_GRANARY, BUILD_MARKET};
const int32_t STAGE_2[] = {BUILD_LARGE_WELL};
const int32_t STAGE_3[] = {BUILD_ENG_POST};
const int32_t STAGE_4[] = {GROUP_SHRINES, GROUP_SMALL_TEMPLES, BUILD_FESTIVAL, BUILD_NOTHING};
const int32_t STAGE_5[] = {BUILD_JUGGLER, BUILD_JUGGLING_TRAIN};
const int32_t STAGE_6[] = {BUILD_APOTHECARY, BUILD_PHYSICIAN};
const int32_t STAGE_7[] = {BUILD_CLAY_PIT, GROUP_EXTRACTORS, BUILD_POTTERY_WORKSHOP, BUILD_WAREHOUSE};
const int32_t STAGE_9[] = {BUILD_SMALL_PARK, STATUE_FIRST,         STATUE_FIRST + 1,
                           STATUE_FIRST + 2, BUILD_PLAZA,          GROUP_BEAUTIFICATION,
                           BUILD_FERRY,      GROUP_WATER_CROSSING, BUILD_NO_ACCESS};
const int32_t STAGE_10[] = {BUILD_LUMBER_MILL, BUILD_SHIPYARD,   BUILD_DENTIST,          BUILD_BARLEY_FARM,
                            BUILD_BREWERY,     BUILD_REED_FARM,  BUILD_PAPYRUS_WORKSHOP, BUILD_SCHOOL,
                            BUILD_LIBRARY,     BUILD_FLAX_FARM,  BUILD_LINEN_WORKSHOP,   BUILD_MORTUARY,
                            BUILD_FORUM1,      BUILD_COURTHOUSE, BUILD_BRICK_MAKER,      BUILD_WARSHIP_WHARF};

struct StageTypes {
    const int32_t *types;
    int32_t count;
};
// Takes the count from the array's type, so it follows the list when entries are added or removed.
template <size_t N> constexpr StageTypes list(const int32_t (&t)[N])
{
    return {t, static_cast<int32_t>(N)};
}
// Position is the only tie between a list and its row. Row 8 is held open by an empty entry, and
// rows past 10 have no initializer, so they are zeroed to a null list with count 0.
const StageTypes STAGE_TYPES[MISSION_UNLOCK_ROWS] = {
    list(STAGE_0), list(STAGE_1),  list(STAGE_2),
    list(STAGE_3), list(STAGE_4),  list(STAGE_5),
    list(STAGE_6), list(STAGE_7),  {},
    list(STAGE_9), list(STAGE_10),
};

bool row_valid(int32_t row)
{
    return row >= 0 && row < MISSION_UNLOCK_ROWS;
}

// Items the category of build button k offers now.
int32_t offered_in_button(int32_t k)
{
    const int32_t category = build_menu_button_categories[k];
    int32_t count = 0;
    // Starting from -1, each item found is the point to search on from, until a negative result
    // ends the walk.
    for (int32_t i = build_menu_next_enabled(category, -1); i >= 0; i = build_menu_next_enabled(category, i))
        count++;
    return count;
}

} // namespace

// A stage that is already open is not filtered out here: a second call would post the message
// again and, for stage 9, restart the countdown. Callers test the flag first, as
// tutorial_mission_intro_check does.
void tutorial_stage_unlock(int32_t stage)
{
    if (!row_valid(stage))
        return;
    // Must come before the refreshes below, because advisor_availability_update reads this flag to
    // open the row's advisors.
    tutorial_flags[stage] = 1;
    // Counted before the menu is rebuilt, since new items are found by comparing with the counts
    // afterwards.
    int32_t before[BUILD_MENU_BUTTONS];
    for (int32_t k = 0; k < BUILD_MENU_BUTTONS; k++)
        before[k] = offered_in_button(k);
    build_menu_update_availability();
    build_menu_refresh();
    // Only a larger count marks a button: 3 items becoming 5 does, one item replaced by another
    // does not. Marks already set stay.
    for (int32_t k = 0; k < BUILD_MENU_BUTTONS; k++)
        if (offered_in_button(k) > before[k])
            build_menu_new_items[k] = 1;
    advisor_availability_update();
    if (current_screen_id == SCREEN_ID_CITY)
        screen_redraw_request = 1;
    city_message_popup_request = 1; // an important message: it pops up
    city_message_post(mission_unlock_table[stage].message, 0, 0, nullptr);
    if (stage == COUNTDOWN_STAGE)
        tutorial_countdown = COUNTDOWN_MONTHS;
}

int32_t mission_unlock_row_mission(int32_t row)
{
    return row_valid(row) ? mission_unlock_table[row].mission : -1;
}

int32_t mission_unlock_row_types(int32_t row, const int32_t **types)
{
    // A row without buildings is answered like an invalid one, so a caller can loop over the count
    // without testing the pointer.
    if (!row_valid(row) || STAGE_TYPES[row].count == 0) {
        *types = nullptr;
        return 0;
    }
    *types = STAGE_TYPES[row].types;
    return STAGE_TYPES[row].count;
}

void tutorial_mission_intro_check()
{
    if (settings_record.custom_map_flag)
        return;
    // The flag that tutorial_stage_unlock sets keeps a row from opening again on the next frame.
    for (int32_t row = FIRST_INTRO_ROW; row < MISSION_UNLOCK_ROWS; row++)
        if (!tutorial_flags[row] && mission_unlock_table[row].mission == settings_record.campaign_mission)
            tutorial_stage_unlock(row);
    // Runs even when no introduction was opened, so the advisor flags follow the current mission
    // and stage flags.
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
        // Advisors that no row of this mission lists keep their earlier value. One listed by two
        // rows takes the state of the later row.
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
    // The step stays within 1..14: from 13 the search visits 14, then 1 up to 12, and stops on
    // returning to 13, so it ends even when no advisor is open.
    for (int32_t step = n % ADVISOR_LAST + 1; step != n; step = step % ADVISOR_LAST + 1)
        if (advisor_available_flags[step]) {
            n = step;
            return true;
        }
    return false;
}
