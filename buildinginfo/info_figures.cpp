// The walkers listed around the clicked tile: their portraits cut from small views of the city, the row of
// cells, the selected walker's details and the next-phrase button.

#include "audio/speech.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "cityview/camera.h"
#include "cityview/city_frame.h"
#include "cityview/city_view.h"
#include "cityview/figure_draw.h"
#include "cityview/view_geometry.h"
#include "figure/figure_handlers.h"
#include "gfx/draw_state.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "records/trader_stats.h"
#include "scenario/campaign_screens.h"
#include "scenario/trade_routes.h"
#include "screens/city_chrome.h"
#include "shell/screen_dispatch.h"
#include "sim/gods.h"
#include "sim/market.h"

#include <algorithm>
#include <cstring>

namespace
{

// Redraws the city around the listed walkers one at a time, cuts a 48 x 48 square from the screen
// buffer and keeps it in portraits, so that drawing the list later is a plain pixel copy. These
// captures paint over the screen, so figure_portraits_prepare has to run before a page paints its
// panel and calls figure_list_draw. The selected walker's details are first laid out as a list of
// items and then drawn in order, because an item may begin where the previous text ended. Mouse
// input and drawing share building_info and must use the same offsets from its corner.
constexpr int32_t PORTRAIT_SIZE = 48;

// Seven portraits of 48 x 48 pixels, row after row.
uint16_t portraits[BUILDING_INFO_FIGURES][PORTRAIT_SIZE * PORTRAIT_SIZE];

// Rectangles are relative to the page corner that figure_list_input passes in; cells_init fills
// them before the program's main code runs.
GenericButton figure_cells[BUILDING_INFO_FIGURES];
// The rectangle starts at 0, 0 because figure_list_input adds the button's place on the page, the
// same +285, +195 that figure_next_phrase_draw uses.
GenericButton next_phrase_button[1] = {
    {0, 0, 150, 25, figure_next_phrase, button_none, GENERIC_PRESS_EITHER, 0, 0}};

void figure_cell_select()
{
    // The clamp bounds the index by the table size, not by the number of walkers;
    // figure_list_input sees to the latter by offering as many cells as there are walkers. The
    // selection is stored before the speech call, which works on the selected walker.
    building_info.selected_figure = std::clamp(button_param1, 0, BUILDING_INFO_FIGURES - 1);
    figure_speech_play_selected();
    screen_redraw_request = 1;
}

struct CellsInit {
    CellsInit()
    {
        // Cells lie 60 pixels apart and are 50 wide, one pixel inside the 52-pixel frames of
        // figure_list_draw: cell 2 spans x 146 to 196 within a frame from 145 to 197. The index i
        // travels as the button's parameter and tells the shared handler which cell was pressed.
        for (int32_t i = 0; i < BUILDING_INFO_FIGURES; i++)
            figure_cells[i] = {static_cast<int16_t>(26 + 60 * i),
                               46,
                               static_cast<int16_t>(76 + 60 * i),
                               96,
                               figure_cell_select,
                               button_none,
                               GENERIC_PRESS_EITHER,
                               i,
                               0};
    }
} cells_init;

} // namespace

void figure_portrait_copy_from_screen(int32_t slot, int32_t x, int32_t y)
{
    if (slot < 0 || slot >= BUILDING_INFO_FIGURES)
        return;
    const DrawState &d = draw_state;
    // Clearing comes before the buffer checks, so a missing or too small buffer leaves an empty
    // portrait instead of the picture of an earlier walker.
    std::memset(portraits[slot], 0, sizeof portraits[slot]);
    if (!d.buffer || d.buffer_width < PORTRAIT_SIZE || d.buffer_height < PORTRAIT_SIZE)
        return;
    // A square that would cross the edge is moved inwards, not cut: with a buffer 640 wide, x =
    // 620 becomes 592. The size test above keeps the upper limit from falling below 0, which
    // std::clamp requires.
    x = std::clamp(x, 0, d.buffer_width - PORTRAIT_SIZE);
    y = std::clamp(y, 0, d.buffer_height - PORTRAIT_SIZE);
    for (int32_t row = 0; row < PORTRAIT_SIZE; row++)
        std::memcpy(&portraits[slot][row * PORTRAIT_SIZE], &d.buffer[(y + row) * d.buffer_width + x],
                    PORTRAIT_SIZE * sizeof(uint16_t));
}

// The pointer leads into the static portrait store, so its pixels change with the next capture for
// that slot; a slot out of range gives nullptr.
const uint16_t *figure_portrait_pixels(int32_t slot)
{
    return slot >= 0 && slot < BUILDING_INFO_FIGURES ? portraits[slot] : nullptr;
}

namespace
{

// Clips pixel by pixel, so a portrait partly off the screen loses its outer part but keeps its
// position. The slot is not checked here; the caller has to keep it below BUILDING_INFO_FIGURES.
void portrait_copy_to_screen(int32_t slot, int32_t x, int32_t y)
{
    const DrawState &d = draw_state;
    if (!d.buffer)
        return;
    for (int32_t row = 0; row < PORTRAIT_SIZE; row++) {
        const int32_t sy = y + row;
        if (sy < 0 || sy >= d.buffer_height)
            continue;
        for (int32_t col = 0; col < PORTRAIT_SIZE; col++) {
            const int32_t sx = x + col;
            if (sx >= 0 && sx < d.buffer_width)
                d.buffer[sy * d.buffer_width + sx] = portraits[slot][row * PORTRAIT_SIZE + col];
        }
    }
}

// Leaves the small view of the city in the screen buffer and the walker's place in
// city_view_figure_sprite_position; the caller must copy the pixels before the next capture
// replaces both. The camera and the view layout are put back before returning.
void figure_portrait_capture(int32_t figure_id)
{
    const Figure *f = figure_get(figure_id);
    const int32_t saved_x = map_view_record.camera_x;
    const int32_t saved_y = map_view_record.camera_y;
    // Aims the view so that the walker's tile lies 2 columns and 6 rows in from its first tile. If
    // the tile is not found, the camera stays where it was and the city is still drawn.
    if (city_view_find_grid_offset(f->grid_offset)) {
        map_view_record.camera_x = search_result_tile.x - 2;
        map_view_record.camera_y = search_result_tile.y - 6;
    }
    camera_clamp();
    city_view_layout_small();
    // Reset first, so that a position left by the previous walker cannot be taken for this one's.
    city_view_figure_sprite_position = {0, 0, 0};
    city_view_draw_at(map_view_record.camera_x, map_view_record.camera_y, map_view_record.map_first_tile,
                      figure_id);
    map_view_record.camera_x = saved_x;
    map_view_record.camera_y = saved_y;
    // The former layout is not saved but chosen again from the side panel's state, since the small
    // layout replaced it.
    if (side_panel_collapsed)
        city_view_layout_panel_collapsed();
    else
        city_view_layout_panel_expanded();
}

int32_t group_image(int32_t group, int32_t offset)
{
    return sprite_group_first_image(group) + offset;
}

// Resources counted in whole units; every other amount is in hundredths of a load.
bool counted_in_units(int32_t r)
{
    // The two users convert in opposite directions: trader_plan multiplies the other resources'
    // loads by 100, while carrier_plan divides an amount of these by 100, so 300 is shown as 3.
    return r == 10 || (r >= 24 && r <= 26) || r == 28 || r == 30 || r == 31;
}

// Builds the plan of the details: a list of items drawn in order.
class DetailsPlan
{
  public:
    // The array belongs to the caller and has to outlive the plan; nothing is allocated here.
    DetailsPlan(FigureDetailItem *items, int32_t capacity) : items_(items), capacity_(capacity) {}
    void add(int32_t kind, int32_t a, int32_t b, int32_t x, int32_t y, int32_t font = FONT_GROUP_BODY)
    {
        // Items beyond the capacity are dropped without an error, while count_ goes on rising;
        // count() cuts it back so that a reader stays within the stored items.
        if (count_ < capacity_)
            items_[count_] = {kind, a, b, x, y, font};
        count_++;
    }
    void text(int32_t group, int32_t n, int32_t x, int32_t y, int32_t font = FONT_GROUP_BODY)
    {
        add(DETAIL_TEXT, group, n, x, y, font);
    }
    int32_t count() const
    {
        return std::min(count_, capacity_);
    }

  private:
    FigureDetailItem *items_;
    int32_t capacity_;
    int32_t count_ = 0;
};

// A trader_id outside the table counts as no trade. trader_plan relies on this: it indexes
// trader_stats only after this has returned false.
bool trader_traded_nothing(const Figure &f)
{
    if (f.trader_id >= TRADER_STATS_COUNT)
        return true;
    const TraderStats &s = trader_stats[f.trader_id];
    return s.loads_sold == 0 && s.loads_bought == 0;
}

void trader_plan(DetailsPlan &plan, const Figure &follower, int32_t x, int32_t y)
{
    const Figure *f = &follower;
    // A follower is described by the trader that leads it. Two hops cover a follower behind
    // another follower, and the fixed limit ends the walk even if the leader links form a ring.
    for (int32_t hop = 0; hop < 2 && f->type == FIG_VAN_FOLLOWER; hop++)
        f = figure_get(f->leader_figure);
    const int32_t t = f->type;
    plan.text(64, t, x + 40, y + 110);
    if (const TradeCity *city = trade_city_get(f->trade_city))
        plan.text(settings_record.city_name_style == 1 ? 21 : 195, city->subkind, DETAIL_FOLLOW, y + 110);
    const bool nothing = trader_traded_nothing(*f);
    const int32_t a = f->action_state;
    // Entry 8 is the fallback for walkers other than FIG_JUNK. State 11 therefore gives 13 while
    // nothing has been traded and 8 once something has.
    int32_t n = 8;
    if (t == FIG_JUNK)
        n = a == 12 ? 6 : a == 10 ? 7 : a == 13 ? 8 : 9;
    else if (a == 10)
        n = 10;
    else if (a == 9)
        n = 12;
    else if (a == 11 && nothing)
        n = 13;
    plan.text(129, n, x + 40, y + 150);
    const TradeCity *city = trade_city_get(f->trade_city);
    // Before the first deal the lines show what the city could trade: resources it buys, then
    // those it sells, as long as quota is left. Without a city both lines keep their text but get
    // no icons.
    if (nothing) {
        plan.text(129, 2, x + 40, y + 170);
        for (int32_t r = 1; r <= 30; r++)
            if (city && city->buys[r] && trade_city_quota_available(f->trade_city, r)) {
                plan.add(DETAIL_ICON, r, 0, DETAIL_FOLLOW, y + 167);
                // The next icon takes its place from the text end, so an advance of 25 pixels
                // after each one sets them side by side.
                plan.add(DETAIL_ADVANCE, 25, 0, 0, 0);
            }
        plan.text(129, 3, x + 40, y + 200);
        for (int32_t r = 1; r <= 30; r++)
            if (city && city->sells[r] && trade_city_quota_available(f->trade_city, r)) {
                plan.add(DETAIL_ICON, r, 0, DETAIL_FOLLOW, y + 197);
                plan.add(DETAIL_ADVANCE, 25, 0, 0, 0);
            }
        // Leaving here also keeps a trader_id beyond the table away from the lookup below.
        return;
    }
    const TraderStats &s = trader_stats[f->trader_id];
    // The order must match the texts: row 0 takes entry 4 and the goods bought, row 1 takes entry
    // 5 and the goods sold, 30 pixels lower.
    const uint8_t *counts[2] = {s.bought_by_resource, s.sold_by_resource};
    for (int32_t row = 0; row < 2; row++) {
        plan.text(129, 4 + row, x + 40, y + 170 + 30 * row);
        for (int32_t r = 1; r <= 30; r++) {
            const int32_t count = counts[row][r];
            if (count == 0)
                continue;
            // Three loads are passed on as 300, in hundredths, unless the resource is counted in
            // units, where they stay 3.
            plan.add(DETAIL_NUMBER, counted_in_units(r) ? count : 100 * count, 0, DETAIL_FOLLOW,
                     y + 170 + 30 * row);
            plan.add(DETAIL_ICON, r, 0, DETAIL_FOLLOW, y + 167 + 30 * row);
            plan.add(DETAIL_ADVANCE, 25, 0, 0, 0);
        }
    }
}

// Each type has its own set of states for the way back. The last line serves the docker, the one
// other type that carrier_plan is called for.
bool carrier_returning(int32_t t, int32_t action)
{
    if (t == FIG_CART)
        return action == 15;
    if (t == FIG_WAREHOUSEMAN)
        return action == 11 || action == 14 || action == 17;
    return action == 10 || action == 13 || action == 14;
}

void carrier_plan(DetailsPlan &plan, const Figure &f, int32_t t, int32_t x, int32_t y)
{
    const Building &home = building_get(f.home_building);
    plan.text(41, home.type, x + 92, y + 139);
    plan.text(64, 4, DETAIL_FOLLOW, y + 139);
    // A docker in state 8 gets neither the load nor the sentence about where it is going.
    const bool docker_fetching = t == FIG_DOCKER && f.action_state == 8;
    const int32_t r = f.resource;
    // The division rounds down: 50 of a resource counted in units becomes 0, so its icon appears
    // without a number.
    const int32_t a = counted_in_units(r) ? f.load_amount / 100 : f.load_amount;
    if (f.load_amount && r && !docker_fetching)
        plan.add(DETAIL_ICON, r, 0, x + 92, y + 150);
    if (a) {
        plan.add(DETAIL_NUMBER, a, 0, x + 110, y + 152);
        // Three wordings follow the number: a unit word in singular or plural and then the
        // resource, the resource's own name with its plural 49 entries further on (10 becomes 59),
        // or a general load text before the name.
        if ((r >= 24 && r <= 26) || r == 30) {
            plan.text(99, a == 1 ? 23 : 24, DETAIL_FOLLOW, y + 152);
            plan.text(23, r, DETAIL_FOLLOW, y + 152);
        } else if (r == 10 || r == 28) {
            plan.text(23, a == 1 ? r : r + 49, DETAIL_FOLLOW, y + 152);
        } else if (r) {
            plan.text(129, 20, DETAIL_FOLLOW, y + 152);
            plan.text(23, r, DETAIL_FOLLOW, y + 152);
        }
    }
    // The sentence names both ends of the trip, so it is left out when either building is missing.
    if (!f.home_building || !f.destination_building || docker_fetching)
        return;
    const int32_t home_type = home.type;
    const int32_t destination_type = building_get(f.destination_building).type;
    // On the way back the sentence puts home first and the destination second; on the way out the
    // order is reversed.
    if (carrier_returning(t, f.action_state)) {
        plan.text(129, 16, x + 40, y + 200);
        plan.text(41, home_type, DETAIL_FOLLOW, y + 200);
        plan.text(129, 14, DETAIL_FOLLOW, y + 200);
        plan.text(41, destination_type, DETAIL_FOLLOW, y + 200);
    } else {
        plan.text(129, 15, x + 40, y + 200);
        plan.text(41, destination_type, DETAIL_FOLLOW, y + 200);
        plan.text(129, 14, DETAIL_FOLLOW, y + 200);
        plan.text(41, home_type, DETAIL_FOLLOW, y + 200);
    }
}

// Icons drawn from the text position, each `step` pixels after the previous one.
void icon_run(DetailsPlan &plan, const int32_t *resources, int32_t count, int32_t y, int32_t step)
{
    for (int32_t i = 0; i < count; i++) {
        plan.add(DETAIL_ICON, resources[i], 0, DETAIL_FOLLOW, y);
        plan.add(DETAIL_ADVANCE, step, 0, 0, 0);
    }
}

// State 8 lists the slots still to be bought, where -1 marks an unused one, and state 9 those with
// something bought. In other states n stays 0, so icon_run never reads the unset places of wanted.
void buyer_plan(DetailsPlan &plan, const Figure &f, int32_t y)
{
    int32_t wanted[4];
    int32_t n = 0;
    if (f.action_state == 8) {
        plan.text(129, 17, DETAIL_FOLLOW, y + 139);
        for (int32_t i = 0; i < 4; i++)
            if (f.buyer_slots[i] != -1)
                wanted[n++] = market_entry_resource(f.buyer_slots[i]);
    } else if (f.action_state == 9) {
        plan.text(129, 18, DETAIL_FOLLOW, y + 139);
        for (int32_t i = 0; i < 4; i++)
            if (f.buyer_bought[i] > 0)
                wanted[n++] = market_entry_resource(f.buyer_slots[i]);
    }
    icon_run(plan, wanted, n, y + 135, 32);
}

bool is_enemy(int32_t t)
{
    return (t >= 43 && t <= 53) || t == 99;
}

} // namespace

// A festival priest carries the walker type it appears as in its resource field, so it gets that
// type's picture, including the choice by god when that type is FIG_PRIEST.
int32_t figure_portrait_image(const Figure &f)
{
    if (f.type == FIG_PRIEST || (f.type == FIG_FESTIVAL_PRIEST && f.resource == FIG_PRIEST)) {
        // Gods 1..4 have pictures of their own priests; god 0 and a priest without a temple the common one.
        static const int32_t by_god[5][2] = {{24, FIG_PRIEST}, {26, 3}, {26, 2}, {26, 4}, {26, 1}};
        // Each row is an image group and an offset, and the offsets do not follow the gods' order:
        // god 3 takes offset 4 of group 26, god 4 takes offset 1.
        const int32_t god = building_temple_god(f.home_building);
        const int32_t *row = by_god[god >= 1 && god <= 4 ? god : 0];
        return group_image(row[0], row[1]);
    }
    if (f.type == FIG_LIBRARIAN)
        return group_image(24, 29);
    if (f.type == FIG_HUNTER) {
        // The hunter is shown with the prey of the climate.
        const int32_t prey = climate_animal_figure_type();
        return prey == 68   ? group_image(26, 0)
               : prey == 69 ? group_image(25, 0)
               : prey == 70 ? group_image(24, 73)
                            : group_image(24, 0);
    }
    if (f.type == FIG_FESTIVAL_PRIEST)
        return group_image(24, f.resource);
    return group_image(24, f.type);
}

// Only works out what goes where, with x and y on the screen; figure_details_draw does the
// painting. The result is the number of stored items, at most capacity.
int32_t figure_details_plan(int32_t figure_id, FigureDetailItem *items, int32_t capacity)
{
    const Figure &f = *figure_get(figure_id);
    const BuildingInfoContext &c = building_info;
    const int32_t x = c.x;
    const int32_t y = c.y;
    DetailsPlan plan(items, capacity);
    const int32_t raw = f.type;
    // t is the type the walker is presented as, raw the type it really has. The two differ for a
    // festival priest, so it matters which of them a test below uses.
    int32_t t = raw == FIG_FESTIVAL_PRIEST ? f.resource : raw;
    const int32_t picture = figure_portrait_image(f);
    const int32_t phrase_group = figure_phrase_group(figure_id);
    // The walker's own phrase_group field is the text group of its name, whereas the local
    // phrase_group holds the group of its spoken line. A negative field means no name is shown.
    auto name = [&](int32_t nx, int32_t ny) {
        if (f.phrase_group >= 0)
            plan.text(f.phrase_group, f.phrase_sequence, nx, ny, FONT_GROUP_TITLE);
    };
    auto phrase = [&](int32_t py) {
        if (phrase_group != -1 && f.phrase_number >= 0)
            plan.add(DETAIL_WRAPPED, phrase_group, f.phrase_number, x + 90, py);
    };
    auto portrait = [&] { plan.add(DETAIL_IMAGE, picture, 0, x + 28, y + 112); };
    if (t == FIG_CARAVAN || t == FIG_JUNK || t == FIG_VAN_FOLLOWER) {
        trader_plan(plan, f, x, y);
    } else if (is_enemy(t)) {
        name(x + 28, y + 108);
        const Formation *m = formation_get(f.formation);
        // Without a formation the text falls back to entry 10, the one for army type 0.
        plan.text(37, 10 + (m ? m->army_type : 0), x + 28, y + 149);
    } else if (raw == 92 || raw == 93 || raw == 100 || raw == 101) {
        plan.text(64, raw, x + 28, y + 108, FONT_GROUP_TITLE);
    } else if (raw == 25 || (raw >= 67 && raw <= 70)) {
        portrait();
        plan.text(64, t, x + 92, y + 139);
    } else if (t == FIG_CART || t == FIG_WAREHOUSEMAN || t == FIG_DOCKER) {
        portrait();
        name(x + 90, y + 108);
        carrier_plan(plan, f, t, x, y);
        phrase(y + 170);
    } else if (t == FIG_BUYER) {
        portrait();
        name(x + 90, y + 108);
        plan.text(64, 39, x + 92, y + 139);
        buyer_plan(plan, f, y);
        phrase(y + 160);
    } else if (t == FIG_GRANARY_BOY) {
        portrait();
        name(x + 90, y + 108);
        plan.text(64, 66, x + 92, y + 139);
        plan.text(129, 21, DETAIL_FOLLOW, y + 139);
        plan.add(DETAIL_ICON, market_entry_resource(f.cart_kind), 0, DETAIL_FOLLOW, y + 135);
        phrase(y + 160);
    } else if (t == FIG_HUNTER) {
        name(x + 90, y + 108);
        plan.text(64, 73, x + 92, y + 139);
        portrait();
        if (f.action_state == 12) {
            plan.text(129, 18, DETAIL_FOLLOW, y + 139);
            plan.add(DETAIL_ICON, 8, 0, DETAIL_FOLLOW, y + 135);
        }
        phrase(y + 160);
    } else {
        if (raw != 86)
            portrait();
        // Changes the caption alone: the picture was already chosen from the walker's real type.
        if (raw == 85 && f.leader_figure)
            t = 96;
        name(x + 90, y + 108);
        if (t == FIG_PRIEST && building_temple_god(f.home_building) == 4)
            plan.text(59, 38, x + 92, y + 139);
        else
            plan.text(64, t, x + 92, y + 139);
        phrase(y + 160);
    }
    const int32_t u = f.phrase_advisor;
    // The range is tested before the flag is looked up. The button's position is repeated in
    // figure_list_input and has to stay equal to it.
    if (u >= 1 && u < BUILDING_INFO_ADVISORS && advisor_available_flags[u])
        plan.add(DETAIL_ADVISOR, u, 0, x + 40, y + 16 * c.height_tiles - 40);
    return plan.count();
}

namespace
{

void figure_details_draw(int32_t figure_id)
{
    BuildingInfoContext &c = building_info;
    c.help_message = 42;
    info_frame(c.x + 24, c.y + 102, 16 * (c.width_tiles - 3), 122, 0);
    FigureDetailItem items[FIGURE_DETAIL_ITEMS];
    const int32_t n = figure_details_plan(figure_id, items, FIGURE_DETAIL_ITEMS);
    for (int32_t i = 0; i < n; i++) {
        const FigureDetailItem &it = items[i];
        // DETAIL_FOLLOW can be resolved only now, because the width of the preceding text is known
        // once it has been drawn. This is why the items must be drawn in plan order.
        const int32_t ix = it.x == DETAIL_FOLLOW ? info_text_end_x() : it.x;
        switch (it.kind) {
        case DETAIL_TEXT:
            info_text(it.a, it.b, ix, it.y, it.font);
            break;
        case DETAIL_WRAPPED:
            info_text_wrapped(it.a, it.b, ix, it.y, 16 * (c.width_tiles - 9), it.font);
            break;
        case DETAIL_NUMBER:
            info_number(it.a, ' ', " ", ix, it.y, it.font);
            break;
        case DETAIL_ICON:
            info_icon(it.a, ix, it.y);
            break;
        case DETAIL_IMAGE:
            image_draw(it.a, ix, it.y);
            break;
        // Paints nothing; it just moves the point from which the next following item starts.
        case DETAIL_ADVANCE:
            info_text_end_set(info_text_end_x() + it.a);
            break;
        case DETAIL_ADVISOR:
            advisor_button_draw(it.a, ix, it.y);
            break;
        default:
            break;
        }
    }
}

} // namespace

void figure_portraits_prepare()
{
    const BuildingInfoContext &c = building_info;
    if (c.figure_count <= 0)
        return;
    // The height of this image is the highest line a portrait may start at, which keeps the top
    // strip of the screen out of the cut. If the image is not loaded, the limit is 0.
    const int32_t top_id = sprite_group_first_image(PORTRAIT_TOP_GROUP) + PORTRAIT_TOP_IMAGE;
    int32_t lowest_y = 0;
    if (top_id < sprite_image_count) {
        int32_t w = 0;
        image_get_size(top_id, &w, &lowest_y);
    }
    // Capture and copy have to alternate, since all captures share one screen buffer and one
    // sprite position.
    for (int32_t i = 0; i < c.figure_count && i < BUILDING_INFO_FIGURES; i++) {
        figure_portrait_capture(c.figure_ids[i]);
        const FigureSpritePosition &p = city_view_figure_sprite_position;
        figure_portrait_copy_from_screen(i, std::max(0, p.x), std::max(lowest_y, p.y));
    }
    // Replaces the last small view with the normal city, on which the page is then painted.
    city_view_draw();
}

// Expects the portraits to be prepared already and the panel to be painted. The 48-pixel picture
// sits 2 pixels inside its 52-pixel frame, and the selected cell's frame is drawn differently.
void figure_list_draw()
{
    BuildingInfoContext &c = building_info;
    info_inset(c.x + 16, c.y + 40, c.width_tiles - 2, 12);
    if (c.figure_count > 0) {
        for (int32_t i = 0; i < c.figure_count && i < BUILDING_INFO_FIGURES; i++) {
            info_frame(c.x + 25 + 60 * i, c.y + 45, 52, 52, i == c.selected_figure);
            portrait_copy_to_screen(i, c.x + 27 + 60 * i, c.y + 47);
        }
        const int32_t id = building_info_selected_figure();
        if (id > 0)
            figure_details_draw(id);
    } else {
        info_text_centered(70, 0, c.x, c.y + 120, 16 * c.width_tiles, FONT_GROUP_BODY);
    }
    c.figure_list_shown = 1;
}

void figure_next_phrase_draw()
{
    const BuildingInfoContext &c = building_info;
    const int32_t id = building_info_selected_figure();
    if (id <= 0)
        return;
    // Walker types that can have the button at all; for the others it is not drawn.
    static const uint8_t talkers[] = {5,  7,  10, 15, 16, 17, 18, 27, 29, 30,
                                      31, 32, 34, 35, 39, 40, 87, 88, 89};
    const int32_t type = figure_get(id)->type;
    if (std::find(std::begin(talkers), std::end(talkers), type) == std::end(talkers))
        return;
    // The button appears only if there is something else to say: a concern other than the current
    // one with a relevance of at least 2.
    bool other = false;
    for (int32_t j = 0; j < SPEECH_CONCERNS; j++)
        if (j != speech_category && speech_relevance[j] >= 2)
            other = true;
    if (!other)
        return;
    info_frame(c.x + 285, c.y + 195, 150, 25, hovered_button_index_2 == 1);
    info_text_centered(18, 7, c.x + 285, c.y + 200, 150, FONT_GROUP_BODY);
}

// Tries the cells, then the phrase button, then the advisor button, and stops at the first that
// takes the mouse. The hovered indexes set on the way are what the drawing code reads to highlight
// a button.
bool figure_list_input()
{
    const BuildingInfoContext &c = building_info;
    const int32_t count = std::clamp(c.figure_count, 0, BUILDING_INFO_FIGURES);
    hovered_button_index = generic_button_at(c.x, c.y, figure_cells, count);
    if (generic_buttons_handle_mouse(c.x, c.y, figure_cells, count))
        return true;
    if (count == 0)
        return false;
    hovered_button_index_2 = generic_button_at(c.x + 285, c.y + 195, next_phrase_button, 1);
    if (generic_buttons_handle_mouse(c.x + 285, c.y + 195, next_phrase_button, 1))
        return true;
    const int32_t id = building_info_selected_figure();
    if (id <= 0)
        return false;
    return advisor_button_handle(figure_get(id)->phrase_advisor, c.x + 40, c.y + 16 * c.height_tiles - 40);
}
