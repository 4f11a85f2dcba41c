// The house page with its reason sentence and worst neighbour, the vacant-plot page, and the employment
// line that most working buildings' pages show.

#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/building_setup.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/empire_objects.h"
#include "scenario/goods_lists.h"
#include "scenario/trade_routes.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/farm.h"
#include "sim/health.h"
#include "sim/house_model.h"
#include "sim/model_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// Paints the state of a house from its building record: occupants, tax, mood and stores, then
// either the disease notice or the sentence for its evolve_reason. An empty house without disease
// is handed over to the vacant-plot page. The sentence about a bad neighbour reads
// building_info.worst_neighbour, so house_worst_neighbour_scan must have run for this house
// before; the luxury sentences collect their sources while drawing. The employment lines work
// apart from this and turn staffing figures into a reason number that is also the number of the
// text shown.
constexpr int32_t HOUSE_GROUP = 127;
constexpr uint16_t NEIGHBOUR_COLOUR = 0xF800;
// The goods row of the house page: resources 13, 19, 17, 15.
constexpr int32_t HOUSE_GOODS[4] = {13, 19, 17, 15};

// A resource without an inventory slot counts as 0, so the page can ask for any listed food.
int32_t house_amount(const Building &b, int32_t resource)
{
    const int32_t slot = resource_inventory_slot(resource);
    return slot < 0 ? 0 : b.inventory[slot];
}

void house_population_line(const Building &b, int32_t y)
{
    const int32_t x = building_info.x;
    image_draw(sprite_group_first_image(INFO_ICONS_GROUP) + INFO_OCCUPANTS_ICON, x + 34, y + 4);
    info_number(b.house_occupants, '@', " ", x + 50, y + 14, FONT_GROUP_BODY);
    info_text(HOUSE_GROUP, 20, info_text_end_x(), y + 14, FONT_GROUP_BODY);
    // A negative value means too many occupants: -3 is shown as 3 followed by entry 21. With room
    // left the text comes first and the number after it, and at exactly 0 nothing is added.
    if (b.spare_room < 0) {
        info_number(-b.spare_room, '@', " ", info_text_end_x(), y + 14, FONT_GROUP_BODY);
        info_text(HOUSE_GROUP, 21, info_text_end_x(), y + 14, FONT_GROUP_BODY);
    } else if (b.spare_room > 0) {
        info_text(HOUSE_GROUP, 22, info_text_end_x(), y + 14, FONT_GROUP_BODY);
        info_number(b.spare_room, '@', " ", info_text_end_x(), y + 14, FONT_GROUP_BODY);
    }
}

void house_tax_line(const Building &b, int32_t y)
{
    const int32_t x = building_info.x + 36;
    // Without tax coverage a single text replaces the whole line, and no amount is worked out.
    if (b.tax_cvr == 0) {
        info_text(HOUSE_GROUP, 23, x, y, FONT_GROUP_BODY);
        return;
    }
    info_text(HOUSE_GROUP, 24, x, y, FONT_GROUP_BODY);
    info_number_and_group(8, 0, house_taxes_paid(building_info.building_id), info_text_end_x(), y,
                          FONT_GROUP_BODY);
    info_text(HOUSE_GROUP, 25, info_text_end_x(), y, FONT_GROUP_BODY);
}

// The occupants' mood, from the signed status byte.
void house_status_line(const Building &b, int32_t y)
{
    // The cast matters for values above 127: a byte of 250 is read as -6 and gives entry 32, not
    // the best mood.
    info_text(HOUSE_GROUP, house_status_text(static_cast<int8_t>(b.sentiment)), building_info.x + 36, y,
              FONT_GROUP_BODY);
}

// The luxury sources line: the first n non-zero entries named, "," between them and "or" before the last.
void luxury_line(int32_t reason, int32_t y)
{
    int32_t list[16];
    // Reasons 68 and 72 ask with mode 0, reasons 70 and 74 with mode 1; the mode decides how place
    // 0 of the list is set.
    int32_t n = house_luxury_sources(list, reason == 68 || reason == 72 ? 0 : 1);
    n = std::min(n, 4);
    // With no source at all, place 0 is named, so the line never stays empty.
    if (n == 0) {
        n = 1;
        list[0] = 1;
    }
    const int32_t x = building_info.x + 32;
    const int32_t width = 16 * (building_info.width_tiles - 4);
    // The sentence may wrap, so its line count decides how far down the list of sources starts.
    const int32_t lines = text_draw_group_wrapped(HOUSE_GROUP, reason + 40, x, building_info.y + 36, width,
                                                  font_id(FONT_GROUP_SMALL), 0);
    const int32_t h = lines * (font_metrics(font_id(FONT_GROUP_SMALL)).line_height + TEXT_WRAP_LINE_GAP);
    int32_t cx = x;
    int32_t shown = 0;
    for (int32_t j = 0; j < 16 && shown < n; j++) {
        if (list[j] == 0)
            continue;
        if (shown > 0) {
            // Three sources read "A , B or C": the comma goes before the second and "or" before
            // the third. As n is cut to 4, "or" stands before the fourth name when there are more.
            info_string(shown == n - 1 ? "or" : ",", cx, y + h, FONT_GROUP_SMALL);
            cx = info_text_end_x();
        }
        // luxury_entry takes 33 off the code and this adds 34, so the name's text number is the
        // luxury code plus one.
        info_text(23, j + 34, cx, y + h, FONT_GROUP_SMALL);
        cx = info_text_end_x();
        shown++;
    }
}

void evolve_text(const Building &b)
{
    const int32_t x = building_info.x + 32;
    const int32_t y = building_info.y;
    const int32_t width = 16 * (building_info.width_tiles - 4);
    const int32_t r = b.evolve_reason;
    // Reason 62 needs the neighbour's name inside the sentence, so it is put together from pieces.
    // Its text number still follows the general rule below, 62 + 40 = 102.
    if (r == 62) {
        info_text(HOUSE_GROUP, 102, x, y + 36, FONT_GROUP_SMALL);
        const Building &w = building_get(building_info.worst_neighbour);
        // An empty house of the first type is named by the title of the vacant-plot page instead
        // of its house type.
        const char *name =
            w.type == BUILD_HOUSE_FIRST && w.house_occupants == 0 ? text_get(128, 0) : text_get(41, w.type);
        // The name follows the text's opening bracket without the blank that the text's advance leaves.
        const char *lead = text_get(HOUSE_GROUP, 102);
        const size_t lead_length = std::strlen(lead);
        int32_t nx = info_text_end_x();
        if (lead_length > 0 && lead[lead_length - 1] == '(')
            nx -= font_metrics(font_id(FONT_GROUP_SMALL)).space_width;
        text_draw(name, nx, y + 36, font_id(FONT_GROUP_SMALL), NEIGHBOUR_COLOUR);
        // The bracket is placed by measuring the name, which was drawn in its own colour by
        // text_draw and not through info_text.
        info_string(")", nx + text_width(name, font_id(FONT_GROUP_SMALL)), y + 36, FONT_GROUP_SMALL);
        info_text_wrapped(HOUSE_GROUP, 103, x, y + 52, width, FONT_GROUP_SMALL);
    } else if (r == 68 || r == 70 || r == 72 || r == 74) {
        luxury_line(r, y + 39);
    } else {
        info_text_wrapped(HOUSE_GROUP, r + 40, x, y + 36, width, FONT_GROUP_SMALL);
    }
}

// Counts a trade city that can sell luxury goods now: open, of a trading role, selling them, quota left.
bool sells_luxuries(int32_t k, const TradeCity &t)
{
    return t.in_use && t.route_open && (t.role == 1 || t.role == 3 || t.role == 5) &&
           t.sells[RESOURCE_LUXURY_GOODS] && trade_city_quota_available(k, RESOURCE_LUXURY_GOODS);
}

// Entry of the luxury list of a city's sub-kind: its luxury code (33..47) less 33, as the traders count
// the kinds; -1 for a sub-kind outside the table or a code outside the sixteen places.
int32_t luxury_entry(const TradeCity &t)
{
    if (t.subkind >= EMPIRE_SUBKIND_COUNT)
        return -1;
    const int32_t e = subkind_table[t.subkind].luxury_code - 33;
    return e >= 0 && e < 16 ? e : -1;
}

} // namespace

// The limits are exclusive: 50 gives 26, 49 gives 27, 1 gives 31, and 0 or less gives 32.
int32_t house_status_text(int32_t status)
{
    static const int32_t thresholds[6] = {49, 39, 29, 19, 9, 0};
    for (int32_t i = 0; i < 6; i++)
        if (status > thresholds[i])
            return 26 + i;
    return 32;
}

// Fills the caller's sixteen places and returns how many are non-zero. Two cities with the same
// luxury code raise one place to 2 but count once in the result.
int32_t house_luxury_sources(int32_t list[16], int32_t mode)
{
    std::memset(list, 0, 16 * sizeof(int32_t));
    // In mode 0 place 0 is set if luxury goods can be obtained directly, in mode 1 if the city has
    // no workshop for them.
    if (mode == 0)
        list[0] = trade_resource_obtainable_direct(RESOURCE_LUXURY_GOODS) ? 1 : 0;
    else
        list[0] = building_count_by_type[BUILD_LUX_GOODS_WORKSHOP] == 0 ? 1 : 0;
    for (int32_t k = 1; k < MAX_TRADE_CITIES; k++) {
        const int32_t e = luxury_entry(trade_cities[k]);
        if (e >= 0 && sells_luxuries(k, trade_cities[k]))
            list[e]++;
    }
    const int32_t setting = city_current().trade_state[RESOURCE_LUXURY_GOODS];
    // Under these two trade settings the cities are taken out again. The test is the earlier one
    // without the role, so it covers each city counted above and places 1 to 15 end up empty.
    if (mode == 1 && (setting == 1 || setting == 3)) {
        for (int32_t k = 1; k < MAX_TRADE_CITIES; k++) {
            const TradeCity &t = trade_cities[k];
            const int32_t e = luxury_entry(t);
            if (e >= 0 && t.in_use && t.route_open && t.sells[RESOURCE_LUXURY_GOODS] &&
                trade_city_quota_available(k, RESOURCE_LUXURY_GOODS))
                list[e] = 0;
        }
    }
    int32_t n = 0;
    for (int32_t j = 0; j < 16; j++)
        n += list[j] != 0;
    return n;
}

// Stores the building with the most negative effect on the house in building_info, or 0 if there
// is none. It looks at the tiles up to 6 steps away, cut off at the map edge.
void house_worst_neighbour_scan()
{
    BuildingInfoContext &c = building_info;
    c.worst_neighbour = 0;
    c.worst_neighbour_value = 0;
    const Building &house = building_get(c.building_id);
    const int32_t x0 = std::max(0, house.x - 6);
    const int32_t y0 = std::max(0, house.y - 6);
    const int32_t x1 = std::min(map_view_record.map_width - 1, house.x + 6);
    const int32_t y1 = std::min(map_view_record.map_height - 1, house.y + 6);
    for (int32_t ty = y0; ty <= y1; ty++) {
        for (int32_t tx = x0; tx <= x1; tx++) {
            const int32_t offset = map_grid_offset(tx, ty);
            if (offset < 0 || offset >= MAP_GRID_CELLS)
                continue;
            const int32_t id = building_grid[offset];
            if (id <= 0 || id == c.building_id)
                continue;
            const Building &b = building_get(id);
            if (b.state != BUILDING_STATE_IN_USE)
                continue;
            // Houses count as bad neighbours only if their type is lower than this house's own.
            if (building_type_is_house(b.type) && b.type >= house.type)
                continue;
            const BuildingModel &m = building_model_get(b.type);
            if (m.desirability_value >= 0)
                continue;
            // Distance is the larger of the two axis differences, measured from the house's own
            // tile. A large building is visited tile by tile, so each of its tiles is judged by
            // its own distance.
            const int32_t distance = std::max(std::abs(tx - house.x), std::abs(ty - house.y));
            if (distance > m.desirability_range)
                continue;
            int32_t effect = m.desirability_value;
            // The step applies from the second tile on: a value of -8 with a step of 2 gives -8 +
            // 2 * 2 = -4 at distance 3.
            if (distance > 1)
                effect += (distance - 1) * m.desirability_step;
            // The comparison is strict and starts from 0, so an effect that has faded to 0 is
            // never stored and the first building found wins a tie.
            if (effect < c.worst_neighbour_value) {
                c.worst_neighbour_value = effect;
                // For a training ground the main part is stored, as the tile found may belong to
                // another part.
                c.worst_neighbour = b.type == BUILD_TRAINING_GROUND ? building_main_part(id) : id;
            }
        }
    }
}

void house_page_draw()
{
    BuildingInfoContext &c = building_info;
    const Building &b = building_get(c.building_id);
    c.help_message = 56;
    c.sound_pending = 0;
    // An empty house struck by disease stays on this page, so that the disease notice below can be
    // shown.
    if (b.house_occupants < 1 && !b.disease_struck) {
        vacant_plot_page_draw();
        return;
    }
    info_panel();
    info_title(29, b.type - BUILD_HOUSE_FIRST, 10);
    info_inset(c.x + 16, c.y + 148, c.width_tiles - 2, 10);
    house_population_line(b, c.y + 154);
    house_tax_line(b, c.y + 194);
    house_status_line(b, c.y + 214);
    if (house_model_get(house_level_of(b)).food_types == 0)
        info_text_wrapped(HOUSE_GROUP, 33, c.x + 36, c.y + 234, 16 * (c.width_tiles - 6), FONT_GROUP_BODY);
    // Three limits apply together: the foods in use, the size of their list and the columns that
    // fit on the page.
    for (int32_t i = 0; i < foods_list_count && i < FOODS_LIST_MAX && i < INFO_PAGE_FOODS; i++) {
        info_icon(foods_list[i], c.x + 32 + 110 * i, c.y + 110);
        info_number(house_amount(b, foods_list[i]), '@', " ", c.x + 64 + 110 * i, c.y + 110,
                    FONT_GROUP_SMALL);
    }
    for (int32_t i = 0; i < 4; i++) {
        info_icon(HOUSE_GOODS[i], c.x + 32 + 110 * i, c.y + 130);
        info_number(house_amount(b, HOUSE_GOODS[i]), '@', " ", c.x + 64 + 110 * i, c.y + 130,
                    FONT_GROUP_SMALL);
    }
    // The disease notice takes the place of the evolution sentence, which is why the method
    // returns here.
    if (b.disease_struck) {
        info_text_wrapped(HOUSE_GROUP, 107, c.x + 32, c.y + 76, 16 * (c.width_tiles - 4), FONT_GROUP_SMALL);
        info_number_and_group(8, 4, b.health_data[HEALTH_MARK_MONTHS], c.x + 32, c.y + 92, FONT_GROUP_SMALL);
        return;
    }
    evolve_text(b);
}

void vacant_plot_page_draw()
{
    BuildingInfoContext &c = building_info;
    const Building &b = building_get(c.building_id);
    // The captures paint the city over the screen, so they come before the panel; figure_list_draw
    // later copies the stored portraits on top of it.
    figure_portraits_prepare();
    info_panel();
    info_title(128, 0, 8);
    info_text_centered(13, 1, c.x, c.y + 16 * c.height_tiles - 22, 16 * c.width_tiles, FONT_GROUP_SMALL);
    figure_list_draw();
    const int32_t n = map_road_access_in_radius(b.x, b.y, 1, 2) ? 1 : 2;
    info_text_wrapped(128, n, c.x + 32, c.y + 16 * c.height_tiles - 113, 16 * (c.width_tiles - 4),
                      FONT_GROUP_SMALL);
}

// Returns an entry of text group 69, with 0 meaning that no sentence is needed. The order of the
// tests decides which cause is named when several apply: no population comes before no houses in
// reach.
int32_t employment_reason(int32_t workers, int32_t laborers, int32_t houses_in_reach, int32_t population,
                          int32_t category_allocated)
{
    // Even a fully staffed building gets a sentence if few houses are near: 40 in reach gives 0,
    // but 39 gives 20.
    if (workers >= laborers)
        return houses_in_reach > 39 ? 0 : 20;
    if (population < 1)
        return 16;
    if (houses_in_reach < 1)
        return 17;
    // Houses are near enough here, so the shortage lies with the labour category: 18 if it was
    // given no workers, 19 if it was given some.
    if (houses_in_reach > 39)
        return category_allocated > 0 ? 19 : 18;
    return 20;
}

void employment_line_draw(int32_t y)
{
    const BuildingInfoContext &c = building_info;
    const Building &b = building_get(c.building_id);
    const int32_t laborers = building_model_get(b.type).laborers;
    const CityRecord &city = city_current();
    const int32_t category = b.labor_category;
    // A building whose category lies outside the ten of the city record counts as having no
    // workers allocated.
    const int32_t allocated = category >= 0 && category < 10 ? city.labor[category].allocated : 0;
    const int32_t reason =
        employment_reason(b.workers, laborers, b.houses_in_reach, city.population, allocated);
    image_draw(sprite_group_first_image(INFO_ICONS_GROUP) + INFO_WORKERS_ICON, c.x + 40, y + 6);
    // Without a reason sentence the staffing line moves down 6 pixels, as it then stands alone
    // beside the icon.
    const int32_t line_y = reason != 0 ? y + 10 : y + 16;
    info_number_and_group(8, 12, b.workers, c.x + 60, line_y, FONT_GROUP_BODY);
    info_number(laborers, '(', " ", info_text_end_x(), line_y, FONT_GROUP_BODY);
    info_text(69, 0, info_text_end_x(), line_y, FONT_GROUP_BODY);
    if (reason != 0)
        info_text_wrapped(69, reason, c.x + 70, y + 26, 400, FONT_GROUP_BODY);
}

void farm_employment_line_draw(int32_t y)
{
    const BuildingInfoContext &c = building_info;
    // A farm on the floodplain gets one sentence that depends only on whether it has workers, in
    // place of the usual numbers and reason.
    if (!farm_is_on_floodplain(c.building_id)) {
        employment_line_draw(y);
        return;
    }
    const Building &b = building_get(c.building_id);
    info_text_wrapped(177, b.workers == 0 ? 5 : 6, c.x + 65, y + 10, 16 * (c.width_tiles - 4),
                      FONT_GROUP_BODY);
    image_draw(sprite_group_first_image(INFO_ICONS_GROUP) + INFO_WORKERS_ICON, c.x + 40, y + 6);
}
