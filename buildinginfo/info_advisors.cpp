// The advisor shortcuts at the bottom of a building's page: which advisors a building offers, chosen at
// opening, and the row of portraits that opens them.

#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "monument/monument_models.h"
#include "monument/monument_slots.h"
#include "records/building.h"
#include "records/scenario_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/scenario_events.h"
#include "screens/advisor_frame.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "sim/building_model.h"
#include "sim/farm.h"

#include <cstring>

// Works out which advisors a building's page offers and keeps them reachable from a row of
// portraits. advisor_flags_compute turns the shown building's type, labour, house trouble,
// requests and goals into flags. The draw and handle passes then walk those flags in the same
// order, drop advisors that are not available, and place the rest side by side. Each advisor has
// its own one-button table, so any single portrait can be drawn or tested at any place. The tables
// are filled during static initialisation, before any page runs.
SpriteButton advisor_shortcut_tables[BUILDING_INFO_ADVISORS][1];

namespace
{

// Sprite offsets of the portraits in group 375 by advisor; the fleet advisor shares the military one.
constexpr int16_t PORTRAIT_OFFSETS[BUILDING_INFO_ADVISORS] = {0,  0,  3,  3,  6,  9,  12, 15,
                                                              18, 21, 24, 27, 30, 33, 36};

void help_message_10()
{
    message_show(10, 0, 0);
}

// The constructor of tables_init fills the tables. Advisors 1..14 share the callback advisor_open,
// so the u stored in each entry is what tells them apart.
struct TablesInit {
    TablesInit()
    {
        advisor_shortcut_tables[0][0] = {
            0, 0, 18, 27, SPRITE_MOMENTARY, 403, 0, help_message_10, button_none, 1, 0, 0, 0, 0, 0};
        for (int32_t u = 1; u < BUILDING_INFO_ADVISORS; u++) {
            SpriteButton &b = advisor_shortcut_tables[u][0];
            // clang-format off
            b = {0, 0, 27, 27, SPRITE_MOMENTARY, ADVISOR_SHORTCUT_GROUP, PORTRAIT_OFFSETS[u], advisor_open,
                 button_none, 1, 0, 0, 0, u, 0};
            // clang-format on
        }
    }
} tables_init;

// Both ends count: in(37, 30, 37) is true.
bool in(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

// One of the first five open requests asks for a resource in lo..hi.
bool request_asks(int32_t lo, int32_t hi)
{
    // -1 starts the search. Each call then continues from the event found last, and a negative
    // result means no active request is left.
    int32_t event = -1;
    for (int32_t n = 0; n < 5; n++) {
        event = scenario_events_next_active_request(event);
        if (event < 0)
            return false;
        if (in(scenario_request_item(event), lo, hi))
            return true;
    }
    return false;
}

// The monuments advisor for a resource the mission's stock goals name.
void goal_test(int32_t flags[BUILDING_INFO_ADVISORS], int32_t resource)
{
    // Resources outside this list never set the flag, whatever their goal. The count test in the
    // loop comes before goods_goal is indexed.
    static const int32_t goal_resources[] = {1, 8, 10, 13, 15, 17, 18, 19, 20, 23, 24, 25, 26, 28, 30};
    for (int32_t r : goal_resources)
        if (r == resource && r < SCENARIO_RESOURCE_COUNT && scenario_record.goods_goal[r] > 0)
            flags[14] = 1;
}

// The range test must come first, as it guards the index into advisor_available_flags. It also
// keeps entry 0 out of the row.
bool available(int32_t u)
{
    return u >= 1 && u < BUILDING_INFO_ADVISORS && advisor_available_flags[u];
}

// The row starts 40 pixels above the window's bottom edge: with y 32 and 20 tiles it is at 32 +
// 320 - 40 = 312.
int32_t buttons_y()
{
    return building_info.y + 16 * building_info.height_tiles - 40;
}

} // namespace

// Takes a reason code already raised to 30 or more and gives one advisor, or 0 when the code names
// none, as 42 does.
int32_t house_reason_advisor(int32_t code)
{
    switch (code) {
    case 30:
    case 62:
        return 13;
    case 31:
    case 32:
    case 48:
    case 53:
    case 54:
    case 55:
    case 56:
        return 8;
    case 39:
    case 40:
    case 41:
    case 49:
    case 57:
    case 59:
        return 6;
    case 44:
    case 45:
    case 46:
        return 9;
    case 50:
    case 51:
    case 52:
        return 11;
    default:
        return in(code, 33, 38) ? 10 : 0;
    }
}

// building_info.building_id must be set before the call. The long chain takes one branch by type,
// while the tests after it stand alone and may add to its result. Flags are only ever raised after
// the clearing, so setting one twice does no harm. Whether an advisor is available is left to the
// draw and handle passes.
void advisor_flags_compute(int32_t flags[BUILDING_INFO_ADVISORS])
{
    std::memset(flags, 0, BUILDING_INFO_ADVISORS * sizeof(int32_t));
    const Building &b = building_get(building_info.building_id);
    const int32_t t = b.type;
    const bool shrt = b.workers < building_model_get(t).laborers;
    auto set = [&](int32_t u) { flags[u] = 1; };
    auto short_labour = [&] {
        if (shrt)
            set(1);
    };
    if (in(t, 30, 37)) {
        short_labour();
        set(10);
    } else if (t == 38 || t == 39 || in(t, 41, 43) || t == 82 || t == 83 || t == 136 || t == 138) {
        set(13);
    } else if (t == 40 || t == 44 || t == 45 || t == 169) {
        set(2);
    } else if (t == 46 || t == 47 || t == 49 || t == 180 || t == 206) {
        set(8);
        short_labour();
    } else if (t == 51 || t == 53) {
        set(9);
        short_labour();
    } else if (t == 55 || t == 81 || t == 167 || t == 184) {
        set(13);
        short_labour();
    } else if (t == 70 || t == 76 || t == 190 || t == 194) {
        set(7);
        short_labour();
    } else if (t == 71) {
        short_labour();
        set(7);
        // This type counts requests for resources 1..8 only; type 72 below counts 1..30.
        if (request_asks(1, 8))
            set(4);
    } else if (t == 72) {
        short_labour();
        set(6);
        if (request_asks(1, 30))
            set(4);
    } else if (t == 74 || t == 181 || t == 182) {
        short_labour();
        set(3);
    } else if (t == 75 || in(t, 109, 111) || t == 113 || t == 114 || t == 162 || t == 192 || t == 195) {
        set(6);
        short_labour();
        goal_test(flags, b.output_resource);
    } else if (in(t, 77, 79)) {
        set(4);
        short_labour();
    } else if (t == 86 || t == 87 || t == 161 || in(t, 187, 189)) {
        set(12);
        set(5);
        short_labour();
    } else if (t == 90) {
        short_labour();
    } else if (t == 92) {
        set(8);
    } else if (t == 94 || t == 95 || t == 171 || t == 173 || t == 202) {
        set(2);
        short_labour();
        goal_test(flags, b.output_resource);
    } else if (t == 106 || t == 107 || t == 108) {
        short_labour();
        // Type 106 asks about good 24, 107 about 25 and 108 about 20. The goal test below can
        // raise the same flag 14 on its own.
        if (monument_goal_needs_good(t == 106 ? 24 : t == 107 ? 25 : 20, false))
            set(14);
        goal_test(flags, b.output_resource);
    } else if (t == 112 || t == 205) {
        set(2);
        set(6);
        short_labour();
        goal_test(flags, b.output_resource);
    } else if (t == 115) {
        set(7);
        short_labour();
        goal_test(flags, b.output_resource);
    } else if (in(t, 177, 179)) {
        short_labour();
        set(14);
    } else if (t == 183 || t == 207 || t == 208 || t == 210 || t == 213 || t == 222) {
        set(14);
    } else if (t == 199) {
        short_labour();
        if (monument_any_slot_model_flagged())
            set(14);
    } else if (t == 203) {
        set(6);
        set(9);
        short_labour();
        goal_test(flags, b.output_resource);
    } else if (t == 204) {
        short_labour();
        if (monument_goal_needs_good(12, false))
            set(14);
    } else if (t == 216 || t == 221) {
        short_labour();
        if (monument_goal_needs_good(t == 216 ? 26 : 30, false))
            set(14);
        goal_test(flags, b.output_resource);
    }

    if (in(t, 10, 29)) {
        goal_test(flags, b.output_resource);
        int32_t r = b.evolve_reason;
        // Reasons below 30 are moved up into the code range of house_reason_advisor: 3 becomes 33
        // and gives advisor 10, while 62 stays and gives 13. Codes from 68 on skip the table and
        // give advisor 6.
        if (r < 30)
            r += 30;
        if (r < 68) {
            const int32_t u = house_reason_advisor(r);
            if (u != 0)
                set(u);
        } else {
            set(6);
        }
        set(7);
    }
    // Farms are recognised by building id, apart from the type chain, so a farm keeps what a
    // branch above has set.
    if (building_is_farm(building_info.building_id)) {
        set(7);
        short_labour();
    }
    if (in(t, 140, 149))
        set(11);
    if (in(t, 60, 69) || t == 209) {
        set(11);
        short_labour();
    }
}

void advisor_shortcuts_draw()
{
    sprite_buttons_redraw_all = 1;
    // k counts only the portraits drawn, so the row has no gaps: advisors 1, 7 and 10 stand at 40,
    // 67 and 94 pixels from the window's left edge.
    int32_t k = 0;
    for (int32_t u = 0; u < BUILDING_INFO_ADVISORS; u++) {
        if (!building_info.advisor_flags[u] || !available(u))
            continue;
        sprite_buttons_draw(building_info.x + 40 + 27 * k, buttons_y(), advisor_shortcut_tables[u], 1);
        k++;
    }
    display_state.present_now_request = 0;
}

// Must skip and count exactly as advisor_shortcuts_draw does, or clicks would land on another
// portrait. The first button that takes the mouse ends the walk.
bool advisor_shortcuts_handle()
{
    sprite_buttons_redraw_all = 1;
    int32_t k = 0;
    for (int32_t u = 0; u < BUILDING_INFO_ADVISORS; u++) {
        if (!building_info.advisor_flags[u] || !available(u))
            continue;
        const int32_t x = building_info.x + 40 + 27 * k;
        // The hover number is 40 + u, so it names the advisor and not the place in the row:
        // advisor 7 gives 47 wherever it stands.
        sprite_buttons_hover_index(x, buttons_y(), advisor_shortcut_tables[u], 1, 40 + u);
        if (sprite_buttons_handle_mouse(x, buttons_y(), advisor_shortcut_tables[u], 1) != 0)
            return true;
        k++;
    }
    display_state.present_now_request = 0;
    return false;
}

// For a page that places one portrait itself: advisor_flags is not consulted, only availability.
void advisor_button_draw(int32_t u, int32_t x, int32_t y)
{
    if (!available(u))
        return;
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(x, y, advisor_shortcut_tables[u], 1);
}

// Needs the same u, x and y as the matching advisor_button_draw. An unavailable advisor neither
// hovers nor clicks.
bool advisor_button_handle(int32_t u, int32_t x, int32_t y)
{
    if (!available(u))
        return false;
    sprite_buttons_hover_index(x, y, advisor_shortcut_tables[u], 1, 40 + u);
    return sprite_buttons_handle_mouse(x, y, advisor_shortcut_tables[u], 1) != 0;
}
