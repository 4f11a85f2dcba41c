// The scenario editor's settings dialogs: button tables, click rules, range-checked pads, new-map entries.
#include "screens/editor_dialogs.h"

#include "cityview/map_atlas.h"
#include "core/log.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/confirm_popup.h"
#include "monument/monument_models.h"
#include "records/flood_state.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/editor_screens.h"
#include "scenario/empire_objects.h"
#include "screens/dialogs.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

#include <algorithm>
#include <iterator>

// clang-format off
const int32_t editor_trade_list[EDITOR_TRADE_LIST_SIZE] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    21, 22, 23, 24, 25, 26, 28, 29, 30,
};
// clang-format on

namespace
{
// By position in the trade list.
// clang-format off
constexpr TradePrice editor_default_prices[EDITOR_TRADE_LIST_SIZE] = {
    {0, 0},
    {28, 21},   {47, 35},   {33, 25},   {33, 25},   {33, 25},   {33, 25},   {42, 33},   {44, 34},
    {21, 16},   {325, 275}, {38, 29},   {150, 120}, {140, 105}, {48, 37},   {185, 140}, {54, 42},
    {210, 160}, {120, 92},  {310, 150}, {225, 170}, {0, 0},     {31, 23},   {200, 165}, {38, 29},
    {46, 35},   {60, 45},                                                   // 25, 26
    {375, 315}, {240, 185}, {40, 32},                                       // 28, 29, 30
};
// clang-format on
static_assert(std::size(editor_default_prices) == EDITOR_TRADE_LIST_SIZE);

// Ranges are looked up by field number, so a new EditorPadField needs its row at the same position
// in the table. Leaving one out shifts the later ranges, and the tail is filled with {0, 0}, which
// accepts nothing but 0.
struct PadRange {
    int32_t min;
    int32_t max;
};
// Inclusive ranges of what a pad may store, by EditorPadField. The start year is checked by magnitude;
// its sign comes from the era button.
// clang-format off
constexpr PadRange pad_ranges[PAD_FIELD_COUNT] = {
    {0, 99999},   // PAD_INITIAL_FUNDS
    {0, 99999},   // PAD_RESCUE_FUNDS
    {0, 500},     // PAD_MILESTONE_0
    {0, 500},     // PAD_MILESTONE_1
    {0, 500},     // PAD_MILESTONE_2
    {0, 100},     // PAD_DEBT_INTEREST
    {0, 9999},    // PAD_START_YEAR
    {0, 255},     // PAD_OPEN_PLAY_NUMBER
    {0, 9999},    // PAD_HOUSES_COUNT
    {0, 100},     // PAD_RATING_GOAL_0 culture
    {0, 100},     // PAD_RATING_GOAL_1 prosperity
    {0, 100},     // PAD_RATING_GOAL_2 monument
    {0, 100},     // PAD_RATING_GOAL_3 kingdom
    {1, 500},     // PAD_TIME_LIMIT_YEARS
    {1, 500},     // PAD_SURVIVAL_YEARS
    {0, 99999},   // PAD_POPULATION_GOAL
    {0, 3200},    // PAD_GOODS_GOAL
    {0, 9999},    // PAD_TRADE_BUY
    {0, 9999},    // PAD_TRADE_SELL
};
// clang-format on
static_assert(std::size(pad_ranges) == PAD_FIELD_COUNT);

// Target and typed value of the open pad. The OK callback takes no arguments, so editor_pad_open
// leaves field and index here for pad_ok to read; one set serves one pad at a time.
int32_t pad_scratch;
int32_t pad_field;
int32_t pad_index;

int32_t new_map_size;
int32_t atlas_region_typed;

bool obtainable(int32_t resource)
{
    return empire_resource_available(resource);
}

// Row 0 and rows outside the table read as not allowed, so a rule can ask about any row number
// without its own bounds check.
bool flag(int32_t row)
{
    return row > 0 && row < SCENARIO_ALLOWED_BUILDINGS && scenario_record.allowed_buildings[row] != 0;
}

// Runs when the pad is confirmed. The result of the store is dropped: a refused value just leaves
// the record as it was.
void pad_ok()
{
    editor_pad_store(pad_field, pad_index, pad_scratch);
}

// Position 0 stands for resource 0, which has no price buttons, so valid positions run from 1 to
// 29.
bool trade_position_valid(int32_t i)
{
    return i >= 1 && i < EDITOR_TRADE_LIST_SIZE;
}

// A material of 0 is an unused entry and is skipped, so a model that lists no materials counts as
// available.
bool monument_materials_available(int32_t model)
{
    const MonumentModel &m = monument_model_get(model);
    for (int16_t r : m.materials)
        if (r != 0 && !obtainable(r))
            return false;
    return true;
}
} // namespace

void trade_prices_reset_defaults()
{
    // The two tables are indexed differently: defaults by list position, trade_prices by resource.
    // Position 27 therefore writes {375, 315} to resource 28, and resource 27 is never touched.
    for (int32_t i = 0; i < EDITOR_TRADE_LIST_SIZE; i++)
        trade_prices[editor_trade_list[i]] = editor_default_prices[i];
    screen_redraw_request = 1;
}

int32_t flood_start_next(int32_t start)
{
    // Steps of 15 from 150 to 255, then round again. 150 gives 10 - 9 = 1, so 165; 255 gives 17 -
    // 9 = 8, which is past 7 and restarts at 150. A value below the range, such as 0, also lands
    // on 150.
    int32_t a = start / 15 - 9;
    if (a < 0 || a > 7)
        a = 0;
    return 15 * a + 150;
}

int32_t flood_duration_next(int32_t duration)
{
    // Steps of 30: 30, 60, 90, 120. After 120 the step would be 5, which becomes 2, so the cycle
    // continues at 60; 30 comes up only when the old duration is below 30, for example 0.
    int32_t a = duration / 30 + 1;
    if (a > 4)
        a = 2;
    return 30 * std::max(a, 1);
}

int32_t flood_quality_next(int32_t quality)
{
    // Steps of 20 with 100 still included: 80 gives 100, and 100 gives 120, which wraps to 0. A
    // value off the grid such as 90 wraps to 0 as well.
    const int32_t q = quality + 20;
    return q > 100 ? 0 : q;
}

bool editor_pad_store(int32_t field, int32_t index, int32_t value)
{
    // The field number indexes pad_ranges below, so it has to be checked first.
    if (field < 0 || field >= PAD_FIELD_COUNT)
        return false;
    const PadRange range = pad_ranges[field];
    // Years before the era are negative, and only their size is limited: -2500 is tested as 2500
    // against 0 to 9999 but stored with its sign. Negative values of other fields fail the lower
    // bound.
    const int32_t magnitude = field == PAD_START_YEAR && value < 0 ? -value : value;
    // The refusal comes before anything is written, so a bad value changes no field and asks for
    // no redraw.
    if (magnitude < range.min || magnitude > range.max) {
        log_writef("editor: value %d refused, allowed %d to %d", value, range.min, range.max);
        return false;
    }
    ScenarioRecord &s = scenario_record;
    switch (field) {
    case PAD_INITIAL_FUNDS:
        s.funds = value;
        break;
    case PAD_RESCUE_FUNDS:
        s.rescue_funds = value;
        break;
    case PAD_MILESTONE_0:
    case PAD_MILESTONE_1:
    case PAD_MILESTONE_2:
        // The offset from the first milestone is the array index, PAD_MILESTONE_1 giving 1. The
        // three enumerators must stay consecutive and in order; the same holds for the four rating
        // goals below.
        s.milestone_years[field - PAD_MILESTONE_0] = value;
        break;
    case PAD_DEBT_INTEREST:
        s.debt_interest = value;
        break;
    case PAD_START_YEAR:
        // The narrowing loses nothing because the range check has already capped the size at 9999.
        // Widening that range past 32767 would need a wider field.
        s.start_year = static_cast<int16_t>(value);
        break;
    case PAD_OPEN_PLAY_NUMBER:
        // The upper limit of 255 in the range table is what keeps this cast exact.
        s.goal_panel_number = static_cast<uint8_t>(value);
        break;
    case PAD_HOUSES_COUNT:
        s.goal_houses_count = value;
        break;
    case PAD_RATING_GOAL_0:
    case PAD_RATING_GOAL_1:
    case PAD_RATING_GOAL_2:
    case PAD_RATING_GOAL_3:
        s.rating_goals[field - PAD_RATING_GOAL_0] = value;
        break;
    case PAD_TIME_LIMIT_YEARS:
        s.time_limit_years = value;
        break;
    case PAD_SURVIVAL_YEARS:
        s.survival_years = value;
        break;
    case PAD_POPULATION_GOAL:
        s.goal_population = value;
        break;
    case PAD_GOODS_GOAL:
        // Goods goals start at resource 1, since 0 means no resource in monument_goal_resource.
        // Prices below do accept index 0 and have their own upper bound.
        if (index <= 0 || index >= SCENARIO_RESOURCE_COUNT)
            return false;
        s.goods_goal[index] = value;
        break;
    case PAD_TRADE_BUY:
    case PAD_TRADE_SELL:
        if (index < 0 || index >= RESOURCE_COUNT)
            return false;
        (field == PAD_TRADE_BUY ? trade_prices[index].buy : trade_prices[index].sell) = value;
        break;
    default:
        return false;
    }
    // Reached only after a successful store, as each refusal has returned by now.
    screen_redraw_request = 1;
    return true;
}

void editor_pad_open(int32_t x, int32_t y, int32_t field, int32_t index)
{
    // The target must be noted before the pad opens, because pad_ok looks it up later. Nothing is
    // validated here; a bad field or index is refused when the value is stored.
    pad_field = field;
    pad_index = index;
    // The pad keeps the sign of its target, so a typed start year keeps the era of the old one.
    pad_scratch = field == PAD_START_YEAR ? scenario_record.start_year : 0;
    // The pad is given the address of the scratch value and not of the record, so the record stays
    // untouched until the range check passes. The scratch is a file-level variable because it must
    // outlive this call.
    numeric_entry_open_int(x, y, &pad_scratch, pad_ok);
}

// ---- allowed buildings ------------------------------------------------------------------------------

int32_t allowed_building_refusal(int32_t row, bool on_click)
{
    // Conditional rows have a separate popup for each occasion: with resource 17 unobtainable, row
    // 22 answers 48 to a click and 54 on re-validation. Rows not listed carry no condition.
    switch (row) {
    case 22:
        return obtainable(17) ? 0 : on_click ? 48 : 54;
    case 14:
        return obtainable(15) ? 0 : on_click ? 50 : 56;
    case 16:
        return obtainable(23) ? 0 : on_click ? 52 : 58;
    case 17:
        return obtainable(23) ? 0 : on_click ? 52 : 60;
    case 41:
        return obtainable(29) ? 0 : on_click ? 62 : 64;
    case 42:
        return obtainable(on_click ? 20 : 28) ? 0 : on_click ? 66 : 68;
    // Row 36 is required first and is reported first. With it set, either row 41 or resource 10 is
    // enough; if both are missing the answer is 84 on either occasion.
    case 37:
        if (!flag(36))
            return on_click ? 70 : 72;
        return flag(41) || obtainable(10) ? 0 : 84;
    case 38:
        return flag(36) ? 0 : on_click ? 70 : 74;
    // Built like row 37: row 36 first, then row 42 or resource 28, with 86 when neither is there.
    case 39:
        if (!flag(36))
            return on_click ? 70 : 76;
        return flag(42) || obtainable(28) ? 0 : 86;
    case 40:
        return flag(36) ? 0 : on_click ? 70 : 78;
    default:
        return 0;
    }
}

void allowed_building_toggle()
{
    const int32_t k = button_param1;
    // The range matches the 44 buttons built in Dialog27Init and must hold before the reference
    // below is taken.
    if (k < 1 || k > 44)
        return;
    int16_t &f = scenario_record.allowed_buildings[k];
    const int32_t popup = allowed_building_refusal(k, true);
    if (popup) {
        // A refused click also clears the row, so a flag set while its condition still held does
        // not survive a click after the condition is gone.
        f = 0;
        confirm_popup_open(popup, button_none, 1);
    } else {
        // Flags are normalised to 0 or 1; a set flag of another nonzero value goes to 0.
        f = f == 0 ? 1 : 0;
    }
    screen_redraw_request = 1;
}

int32_t allowed_buildings_revalidate()
{
    // Rows 41 and 42 come before 37 and 39, whose rules read those two flags. If resource 29 is
    // lost while 36, 41 and 37 are set and resource 10 is unobtainable, one call clears 41 with
    // popup 64 and a later call clears 37 with 84.
    static constexpr int32_t order[] = {22, 14, 16, 17, 41, 42, 37, 38, 39, 40};
    // One popup at a time: the next failing row waits until this one is closed.
    if (current_screen_id == SCREEN_CONFIRM_POPUP)
        return 0;
    for (int32_t k : order) {
        if (!flag(k))
            continue;
        const int32_t popup = allowed_building_refusal(k, false);
        if (!popup)
            continue;
        // Clearing the flag is what lets the next call move on; otherwise it would stop at this
        // row again and reopen the same popup. One call handles one row, so the caller has to
        // repeat it until it returns 0 with no popup open.
        scenario_record.allowed_buildings[k] = 0;
        confirm_popup_open(popup, button_none, 1);
        return k;
    }
    return 0;
}

// ---- goals ------------------------------------------------------------------------------------------

void time_limit_toggle()
{
    ScenarioRecord &s = scenario_record;
    // Switching off leaves survival alone, so both can be off, but switching on clears the other
    // and both are never left on by these toggles. The stored years are kept either way.
    if (s.time_limit_enabled) {
        s.time_limit_enabled = 0;
    } else {
        s.time_limit_enabled = 1;
        s.survival_enabled = 0;
    }
    screen_redraw_request = 1;
}

void survival_toggle()
{
    ScenarioRecord &s = scenario_record;
    // Mirror of time_limit_toggle; a change to the exclusion has to be made in both.
    if (s.survival_enabled) {
        s.survival_enabled = 0;
    } else {
        s.survival_enabled = 1;
        s.time_limit_enabled = 0;
    }
    screen_redraw_request = 1;
}

// ---- gods -------------------------------------------------------------------------------------------

void god_presence_cycle()
{
    const int32_t g = button_param1;
    if (g < 0 || g >= SCENARIO_GOD_COUNT)
        return;
    int16_t &p = scenario_record.gods_known[g];
    // Cycles 0, 1, 2 and back to 0: from 2 the sum 3 is over the limit.
    p = p + 1 > 2 ? 0 : static_cast<int16_t>(p + 1);
    // A god at 0 may not keep its large temple permission. god_complex_toggle enforces the same
    // rule from its side, so the pair stays consistent whichever button is used.
    if (p == 0)
        scenario_record.large_temples_allowed[g] = 0;
    screen_redraw_request = 1;
}

void god_complex_toggle()
{
    const int32_t g = button_param1;
    if (g < 0 || g >= SCENARIO_GOD_COUNT)
        return;
    int16_t &c = scenario_record.large_temples_allowed[g];
    // With the god at 0 a click can only clear the permission. Otherwise 0 and 1 swap, and any
    // other stored value is left as it is.
    if (scenario_record.gods_known[g] == 0)
        c = 0;
    else if (c == 0 || c == 1)
        c = static_cast<int16_t>(1 - c);
    screen_redraw_request = 1;
}

// ---- monuments --------------------------------------------------------------------------------------

int32_t monument_slot_offer(int32_t slot, int32_t *out, int32_t capacity)
{
    // A capacity of at least 1 is needed because entry 0 is written without a further check.
    if (capacity <= 0 || slot < 0 || slot >= MONUMENT_SLOTS)
        return 0;
    // For each slot, the two other slots; slot 1 is compared with 0 and 2.
    const int32_t others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    const MonumentModel &a = monument_model_get(scenario_record.monuments[others[slot][0]]);
    const MonumentModel &b = monument_model_get(scenario_record.monuments[others[slot][1]]);
    // An empty slot holds 0, and model 0 can still be fetched, so these flags keep its family out
    // of the comparison below.
    const bool a_set = scenario_record.monuments[others[slot][0]] != 0;
    const bool b_set = scenario_record.monuments[others[slot][1]] != 0;
    int32_t n = 0;
    out[n++] = 0;
    // The list stops quietly when out is full, so a small capacity cuts off the higher model
    // numbers.
    for (int32_t m = 1; m < MONUMENT_MODEL_COUNT && n < capacity; m++) {
        if (!monument_materials_available(m))
            continue;
        const MonumentModel &row = monument_model_get(m);
        // Finds another slot that already holds a model of this family; the first one wins if both
        // do. With no match the model is offered on its materials alone.
        const MonumentModel *o = a_set && a.family == row.family   ? &a
                                 : b_set && b.family == row.family ? &b
                                                                   : nullptr;
        if (o) {
            // In family 2, a neighbour of kind 1 or 4 rules out the whole family, even the same
            // kind. With a neighbour of kind 3 the check below still lets kind 3 through.
            if (row.family == 2 && (o->kind == 1 || o->kind == 4))
                continue;
            if (o->kind != row.kind)
                continue;
        }
        out[n++] = m;
    }
    return n;
}

// Counts the goals set on resources other than except, so that changing a goal does not count it
// against itself. Passing a number that is no resource, such as -1, counts them all.
int32_t monument_goal_count(int32_t except)
{
    int32_t n = 0;
    for (int32_t r = 0; r < SCENARIO_RESOURCE_COUNT; r++)
        if (r != except && scenario_record.goods_goal[r] > 0)
            n++;
    return n;
}

// Finds the goal at zero-based place n in resource order. With goals on resources 8 and 13, n = 1
// gives 13 and n = 2 gives 0 for none.
int32_t monument_goal_resource(int32_t n)
{
    int32_t seen = 0;
    for (int32_t r = 1; r < SCENARIO_RESOURCE_COUNT; r++) {
        if (scenario_record.goods_goal[r] <= 0)
            continue;
        if (seen == n)
            return r;
        seen++;
    }
    return 0;
}

int32_t monument_goal_refusal(int32_t r)
{
    // The range test stands first so the later calls see a real resource. Resource 28 also needs
    // row 42 allowed, and resource 10 needs row 41.
    const bool ok = r > 0 && r < SCENARIO_RESOURCE_COUNT && obtainable(r) && (r != 28 || flag(42)) &&
                    (r != 10 || flag(41));
    // This 28 is a popup number and has nothing to do with resource 28 above.
    if (!ok)
        return 28;
    // The goal being edited is left out of the count: with five goals set, one of the five counts
    // 4 and may change, while a new resource counts 5 and is refused.
    return monument_goal_count(r) >= 5 ? 26 : 0;
}

void monument_slots_validate()
{
    // Clearing has to come before sorting, so that emptied slots sink to the end. Slots {0, 5, 9}
    // become {9, 5, 0}, or {5, 0, 0} if the materials of 9 are gone.
    int16_t *slots = scenario_record.monuments;
    for (int32_t i = 0; i < MONUMENT_SLOTS; i++)
        if (slots[i] != 0 && !monument_materials_available(slots[i]))
            slots[i] = 0;
    std::sort(slots, slots + MONUMENT_SLOTS, [](int16_t x, int16_t y) { return x > y; });
}

// ---- scenario menu and menu bar -----------------------------------------------------------------------

void scenario_picture_step()
{
    int16_t &p = scenario_record.picture;
    // Parameter 1 steps back and any other value steps forward. Pictures run from 0 to 18, so back
    // from 0 gives 18 and forward from 18 gives 0.
    p = static_cast<int16_t>(button_param1 == 1 ? p - 1 : p + 1);
    if (p < 0)
        p = 18;
    else if (p > 18)
        p = 0;
    screen_redraw_request = 1;
}

void editor_new_map_choose()
{
    // The prices go back to their defaults once a size is picked; closing the list keeps them.
    select_list_popup_open(50, 50, 7, 33, 0, nullptr, nullptr, &new_map_size, 2, 4, 0,
                           trade_prices_reset_defaults, 0, 0);
}

void editor_atlas_region_choose()
{
    numeric_entry_open(200, 100, 4, nullptr, nullptr, &atlas_region_typed, 1);
}

void editor_atlas_region_write()
{
    map_atlas_write(map_view_record.region);
}

// ---- button callbacks -------------------------------------------------------------------------------

namespace
{
int32_t dx()
{
    return display_dialog_x();
}
int32_t dy()
{
    return display_dialog_y();
}

void player_rank_choose()
{
    select_list_popup_open(20, 40, 11, 32, 0, nullptr, &scenario_record.rank, nullptr, 0, 2, 0, nullptr, 0,
                           0);
}
void start_year_open()
{
    screen_change(22);
}
void scenario_funds_enter()
{
    editor_pad_open(dx() + 140, dy() + 56, PAD_INITIAL_FUNDS, 0);
}
void scenario_rescue_funds_enter()
{
    editor_pad_open(dx() + 140, dy() + 56, PAD_RESCUE_FUNDS, 0);
}
// Only an exact 1 turns off; any other value, 2 included, becomes 1. flip differs there and turns
// 2 into 0.
void toggle_to_one(int32_t &v)
{
    v = v == 1 ? 0 : 1;
    screen_redraw_request = 1;
}
void scenario_market_food_toggle()
{
    toggle_to_one(scenario_record.granary_flag);
}
void scenario_flotsam_toggle()
{
    scenario_record.flotsam_enabled = scenario_record.flotsam_enabled == 1 ? 0 : 1;
    screen_redraw_request = 1;
}
void milestone_years_enter()
{
    // Without the bound, parameter 3 would reach PAD_DEBT_INTEREST, the next enumerator, and the
    // typed number would be stored as interest.
    if (button_param1 >= 0 && button_param1 < 3)
        editor_pad_open(300, 100, PAD_MILESTONE_0 + button_param1, 0);
}
void scenario_debt_interest_enter()
{
    editor_pad_open(dx() + 140, dy() + 56, PAD_DEBT_INTEREST, 0);
}
void ruler_name_choose()
{
    select_list_popup_open(20, 40, 63, 151, 0, nullptr, nullptr, &scenario_record.king_name, 0, 4, 0, nullptr,
                           0, 0);
}
void player_title_choose()
{
    select_list_popup_open(20, 40, 31, 152, 0, nullptr, nullptr, &scenario_record.player_title, 0, 4, 0,
                           nullptr, 0, 0);
}

void start_year_sign_toggle()
{
    // Only the sign changes, so the magnitude stays within its range and no check is needed. Year
    // 0 has no sign and stays 0.
    scenario_record.start_year = static_cast<int16_t>(-scenario_record.start_year);
    screen_redraw_request = 1;
}
void start_year_enter()
{
    editor_pad_open(240, 180, PAD_START_YEAR, 0);
}

void flood_start_cycle()
{
    flood_state.next_start = flood_start_next(flood_state.next_start);
    screen_redraw_request = 1;
}
void flood_duration_cycle()
{
    flood_state.next_duration = flood_duration_next(flood_state.next_duration);
    screen_redraw_request = 1;
}
void flood_quality_cycle()
{
    flood_state.next_quality = flood_quality_next(flood_state.next_quality);
    screen_redraw_request = 1;
}

// Any nonzero value counts as on and becomes 0.
void flip(int32_t &v)
{
    v = v == 0 ? 1 : 0;
    screen_redraw_request = 1;
}
void open_play_toggle()
{
    scenario_record.open_play = scenario_record.open_play == 0 ? 1 : 0;
    screen_redraw_request = 1;
}
void open_play_number_enter()
{
    editor_pad_open(300, 200, PAD_OPEN_PLAY_NUMBER, 0);
}
void houses_goal_count_enter()
{
    editor_pad_open(300, 200, PAD_HOUSES_COUNT, 0);
}
void houses_goal_level_choose()
{
    select_list_popup_open(300, 100, 20, 29, 0, nullptr, nullptr, &scenario_record.goal_houses_level, 0, 4, 0,
                           nullptr, 0, 0);
}
void rating_goal_toggle()
{
    if (button_param1 < 0 || button_param1 > 3)
        return;
    uint8_t &e = scenario_record.rating_goals_enabled[button_param1];
    e = e == 0 ? 1 : 0;
    screen_redraw_request = 1;
}
void rating_goal_enter()
{
    // Parameter 4 would turn into PAD_TIME_LIMIT_YEARS, so the bound keeps the pad on the four
    // ratings.
    if (button_param1 >= 0 && button_param1 <= 3)
        editor_pad_open(300, 200, PAD_RATING_GOAL_0 + button_param1, 0);
}
void monuments_goal_open()
{
    screen_change(75);
}
void time_limit_years_enter()
{
    editor_pad_open(300, 200, PAD_TIME_LIMIT_YEARS, 0);
}
void survival_years_enter()
{
    editor_pad_open(300, 200, PAD_SURVIVAL_YEARS, 0);
}
void population_goal_toggle()
{
    flip(scenario_record.goal_population_enabled);
}
void population_goal_enter()
{
    editor_pad_open(300, 200, PAD_POPULATION_GOAL, 0);
}

// Room for the none entry plus models 1 to MONUMENT_MODEL_COUNT - 1, so an offer is never cut
// short here.
int32_t offered_models[MONUMENT_MODEL_COUNT];
void monument_slot_choose()
{
    const int32_t p = button_param1;
    if (p < 0 || p >= MONUMENT_SLOTS)
        return;
    const int32_t n = monument_slot_offer(p, offered_models, MONUMENT_MODEL_COUNT);
    // The offer skips models, so a list row is not a model number. The values have to be in place
    // before the popup is opened on them.
    std::copy(offered_models, offered_models + n, select_list_values);
    const int32_t w = display_state.width;
    // Positions are chosen for widths 640 and 800; any other width takes the last pair, 302 and
    // 284.
    const int32_t x = w == 640 ? 110 : w == 800 ? 190 : 302;
    const int32_t y = w == 640 ? 140 : w == 800 ? 200 : 284;
    select_list_popup_open(x, y, n, 198, 0, nullptr, &scenario_record.monuments[p], nullptr, 0, 2, 1, nullptr,
                           1, (n + 1) / 2);
}
void monument_goal_enter()
{
    const int32_t r = button_param1;
    // The conditions are checked before the pad opens because editor_pad_store tests only the
    // index and the amount, not whether the resource is obtainable or how many goals exist.
    const int32_t popup = monument_goal_refusal(r);
    if (popup)
        confirm_popup_open(popup, button_none, 1);
    else
        editor_pad_open(300, 200, PAD_GOODS_GOAL, r);
}

void trade_price_enter()
{
    // The second parameter is a position in the trade list, while the first picks the price: 0 for
    // buying, anything else for selling.
    const int32_t i = button_param2;
    if (!trade_position_valid(i))
        return;
    // From here on the resource number is used, since trade_prices is indexed by it; position 27
    // becomes resource 28.
    const int32_t r = editor_trade_list[i];
    // A price matters only if some city buys or sells the resource; when none does, popup 46
    // appears in place of the pad.
    if (!empire_resource_sold_anywhere(r) && !empire_resource_bought_anywhere(r)) {
        confirm_popup_open(46, button_none, 1);
        return;
    }
    editor_pad_open(dx() + 45, dy() + 45, button_param1 == 0 ? PAD_TRADE_BUY : PAD_TRADE_SELL, r);
}

} // namespace

// clang-format off
GenericButton editor_dialog_37_buttons[12] = {
    editor_button(300, 40, 450, 70, player_rank_choose),
    editor_button(300, 80, 450, 110, start_year_open),
    editor_button(300, 120, 450, 150, scenario_funds_enter),
    editor_button(300, 160, 450, 190, scenario_rescue_funds_enter),
    editor_button(300, 200, 450, 230, scenario_market_food_toggle),
    editor_button(300, 240, 450, 270, scenario_flotsam_toggle),
    editor_button(300, 280, 450, 310, milestone_years_enter, 0),
    editor_button(300, 320, 450, 350, milestone_years_enter, 1),
    editor_button(300, 360, 450, 390, milestone_years_enter, 2),
    editor_button(300, 400, 450, 430, scenario_debt_interest_enter),
    editor_button(300, 440, 450, 470, ruler_name_choose),
    editor_button(300, 480, 450, 510, player_title_choose),
};

GenericButton editor_dialog_22_buttons[2] = {
    editor_button(30, 56, 130, 86, start_year_sign_toggle),
    editor_button(150, 56, 270, 86, start_year_enter),
};

GenericButton editor_dialog_25_buttons[3] = {
    editor_button(220, 75, 420, 105, flood_start_cycle),
    editor_button(220, 130, 420, 160, flood_duration_cycle),
    editor_button(220, 185, 420, 215, flood_quality_cycle),
};

// Most rows pair a switch on the left with its value on the right; the houses row has a count and
// a level. Rating 2 opens the monuments screen where the other ratings open a pad.
GenericButton editor_dialog_28_buttons[18] = {
    editor_button(300, 60, 380, 90, open_play_toggle),
    editor_button(400, 60, 580, 90, open_play_number_enter),
    editor_button(300, 100, 380, 130, houses_goal_count_enter),
    editor_button(400, 100, 580, 130, houses_goal_level_choose),
    editor_button(300, 140, 380, 170, rating_goal_toggle, 0),
    editor_button(400, 140, 580, 170, rating_goal_enter, 0),
    editor_button(300, 180, 380, 210, rating_goal_toggle, 1),
    editor_button(400, 180, 580, 210, rating_goal_enter, 1),
    editor_button(300, 220, 380, 250, rating_goal_toggle, 2),
    editor_button(400, 220, 580, 250, monuments_goal_open),
    editor_button(300, 260, 380, 290, rating_goal_toggle, 3),
    editor_button(400, 260, 580, 290, rating_goal_enter, 3),
    editor_button(300, 300, 380, 330, time_limit_toggle),
    editor_button(400, 300, 580, 330, time_limit_years_enter),
    editor_button(300, 340, 380, 370, survival_toggle),
    editor_button(400, 340, 580, 370, survival_years_enter),
    editor_button(300, 380, 380, 410, population_goal_toggle),
    editor_button(400, 380, 580, 410, population_goal_enter),
};

// Five gods, five rows; the table's other ten entries are empty so no click reaches a sixth god.
GenericButton editor_dialog_70_buttons[20] = {
    editor_button(100, 70, 200, 90, god_presence_cycle, 0),
    editor_button(205, 70, 300, 90, god_complex_toggle, 0),
    editor_button(100, 94, 200, 114, god_presence_cycle, 1),
    editor_button(205, 94, 300, 114, god_complex_toggle, 1),
    editor_button(100, 118, 200, 138, god_presence_cycle, 2),
    editor_button(205, 118, 300, 138, god_complex_toggle, 2),
    editor_button(100, 142, 200, 162, god_presence_cycle, 3),
    editor_button(205, 142, 300, 162, god_complex_toggle, 3),
    editor_button(100, 166, 200, 186, god_presence_cycle, 4),
    editor_button(205, 166, 300, 186, god_complex_toggle, 4),
};
// clang-format on

namespace
{
// The goods rows of the monuments goal, top to bottom.
constexpr int32_t monument_goods[15] = {1, 8, 10, 13, 15, 17, 18, 19, 20, 23, 24, 25, 26, 28, 30};

// Fills the three regular button tables once at program start, so their positions come from
// formulas and not from long lists.
struct Dialog27Init {
    Dialog27Init()
    {
        for (int32_t k = 1; k <= 44; k++) {
            // Three columns of 16, 16 and 12 rows. Row 17 starts the second at x 208, y 50, and
            // row 44 ends the third at y 270. The loop starts at 1 because k is also the row
            // number handed to the toggle.
            const int32_t c = k <= 16 ? 0 : k <= 32 ? 1 : 2;
            const int32_t x = c == 0 ? 9 : c == 1 ? 208 : 407;
            const int32_t y = 50 + 20 * (k - 1 - 16 * c);
            editor_dialog_27_buttons[k - 1] =
                editor_button(x, y, x + 190, y + 18, allowed_building_toggle, k);
        }
        for (int32_t i = 0; i < 3; i++)
            editor_dialog_75_buttons[i] =
                editor_button(10, 70 + 24 * i, 280, 90 + 24 * i, monument_slot_choose, i);
        // These follow the three slot buttons and fill entries 3 to 17. The parameter is the
        // resource number from monument_goods, not the place in the column.
        for (int32_t n = 0; n < 15; n++)
            editor_dialog_75_buttons[3 + n] =
                editor_button(375, 25 + 25 * n, 600, 50 + 25 * n, monument_goal_enter, monument_goods[n]);
        // Fifteen goods in the upper band and fourteen in the lower: position 16 returns to x 69
        // at y 155. Each takes two neighbouring entries, buy above and sell 25 pixels below.
        for (int32_t i = 1; i < EDITOR_TRADE_LIST_SIZE; i++) {
            const int32_t x = i <= 15 ? 69 + 35 * (i - 1) : 69 + 35 * (i - 16);
            const int32_t y = i <= 15 ? 80 : 155;
            editor_dialog_78_buttons[2 * (i - 1)] =
                editor_button(x, y, x + 35, y + 20, trade_price_enter, 0, i);
            editor_dialog_78_buttons[2 * (i - 1) + 1] =
                editor_button(x, y + 25, x + 35, y + 45, trade_price_enter, 1, i);
        }
        // The 29 goods use entries 0 to 57, so the reset button comes next; a longer trade list
        // would move this index.
        editor_dialog_78_buttons[58] = editor_button(450, 205, 570, 240, trade_prices_reset_defaults);
    }
};
} // namespace

// Only the first 44 entries are filled; the rest stay zero.
GenericButton editor_dialog_27_buttons[48];
GenericButton editor_dialog_75_buttons[18];
GenericButton editor_dialog_78_buttons[61];

namespace
{
// Must stay below the three tables. Dynamic initialisation within a source file follows definition
// order, so the tables are ready before they are filled. Order between source files is not fixed,
// so no other static initialiser should read them.
const Dialog27Init dialog_tables_init;
}
