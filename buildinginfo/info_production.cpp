// Pages of the buildings that grow, gather or make goods: crop, reed and meat farms, quarries, mines, the
// clay pit, the lumber mill, the hunting lodge, the workshops, the brick maker and the three lodges. One
// table row per type; the template draws every page.

#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "core/calc.h"
#include "gfx/font.h"
#include "records/building.h"
#include "records/city_record.h"
#include "sim/farm.h"

#include <algorithm>

namespace
{

// The form picks the branches of progress_line, stock_lines and production_page_draw, so a new
// value needs a case in each of them. The divisors named below live in production_progress_line,
// where every form other than crop, lumber and gather is measured against 400.
enum ProductionForm : int8_t {
    FORM_CROP,     // growth and fertility, harvest and water lines
    FORM_REED,     // no progress, stock of reeds
    FORM_MEAT,     // progress of 400 in the crop farm's words, stock of meat
    FORM_GATHER,   // progress of 200
    FORM_LUMBER,   // the first stock as its progress
    FORM_LODGE,    // the hunting lodge: no icon, no progress, stock of game, no closing line
    FORM_WORKSHOP, // progress of 400, stock line, sentence lower, no closing line
    FORM_BRICKS,   // the workshop with two inputs
    FORM_BUILDERS, // a builders' lodge: as the workshop without the switch-off case
};

struct ProductionRow {
    int16_t type;
    int16_t help;
    // Text group with a fixed layout for all rows: entry 0 is the title, 1 the closing line, 2 and
    // 3 the words around the progress number, and 4 to 10 the state sentences. Entry 11 is the
    // empty stock sentence and 12 the stock label, except for the brick maker, which uses 12 as a
    // state sentence and takes its two labels from 13 and 14.
    int16_t group;
    int8_t out;   // icon at the top and the switched-off test
    // Read only for FORM_WORKSHOP and FORM_BUILDERS. The reed, meat, game and brick lines name
    // their resources directly in stock_lines, so a change here does not alter those pages.
    int8_t input; // resource of the stock line, 0 none
    int8_t form;  // ProductionForm
    int8_t flags; // PROGRESS | STOCK_CASE | SWITCH_OFF
};

constexpr int8_t PROGRESS = 1;
// The state sentence reports an empty stock when goods is below 1. Rows without this flag skip
// that test, even where they draw a stock line, as the meat farm does.
constexpr int8_t STOCK_CASE = 2;
constexpr int8_t SWITCH_OFF = 4;
constexpr int8_t RAW = PROGRESS | SWITCH_OFF;
constexpr int8_t MADE = PROGRESS | STOCK_CASE | SWITCH_OFF;

// clang-format off
constexpr ProductionRow PRODUCTION_ROWS[] = {
    {100, 89, 181, 14, 0, FORM_CROP, RAW},   {101, 91, 115, 16, 0, FORM_CROP, RAW},
    {102, 89, 112, 1, 0, FORM_CROP, RAW},    {103, 90, 113, 3, 0, FORM_CROP, RAW},
    {104, 90, 114, 5, 0, FORM_CROP, RAW},    {105, 90, 182, 4, 0, FORM_CROP, RAW},
    {196, 90, 183, 6, 0, FORM_CROP, RAW},    {195, 94, 116, 22, 22, FORM_REED, SWITCH_OFF},
    {194, 360, 117, 2, 9, FORM_MEAT, RAW},   {106, 95, 118, 24, 0, FORM_GATHER, RAW},
    {107, 95, 119, 25, 0, FORM_GATHER, RAW}, {216, 95, 192, 26, 0, FORM_GATHER, RAW},
    {221, 95, 194, 30, 0, FORM_GATHER, RAW}, {161, 93, 162, 21, 0, FORM_GATHER, RAW},
    {217, 93, 193, 29, 0, FORM_GATHER, RAW}, {162, 361, 163, 18, 0, FORM_GATHER, RAW},
    {109, 92, 121, 11, 0, FORM_GATHER, RAW}, {108, 94, 120, 20, 0, FORM_LUMBER, RAW},
    {115, 359, 154, 8, 8, FORM_LODGE, STOCK_CASE | SWITCH_OFF},
    {110, 96, 122, 15, 14, FORM_WORKSHOP, MADE}, {111, 60, 123, 17, 16, FORM_WORKSHOP, MADE},
    {112, 98, 124, 10, 29, FORM_WORKSHOP, MADE}, {113, 99, 125, 19, 18, FORM_WORKSHOP, MADE},
    {114, 1, 126, 13, 11, FORM_WORKSHOP, MADE},  {203, 97, 190, 23, 22, FORM_WORKSHOP, MADE},
    {205, 98, 185, 28, 20, FORM_WORKSHOP, MADE}, {204, 364, 180, 12, 11, FORM_BRICKS, MADE},
    {177, 363, 171, 20, 20, FORM_BUILDERS, PROGRESS | STOCK_CASE},
    {178, 363, 172, 12, 0, FORM_BUILDERS, 0},
    {179, 363, 173, 24, 0, FORM_BUILDERS, STOCK_CASE},
};
// clang-format on

const ProductionRow *row_of(int32_t type)
{
    // A plain scan where the first match wins, so a type must stay unique in the table. Null tells
    // the callers that this template has no page for the type.
    for (const ProductionRow &r : PRODUCTION_ROWS)
        if (r.type == type)
            return &r;
    return nullptr;
}

bool workshop_form(int32_t form)
{
    // These pages put the progress line at y + 40 and the state sentence at y + 86, leaving y + 56
    // free for the stock line, and they have no closing line.
    return form == FORM_WORKSHOP || form == FORM_BRICKS || form == FORM_BUILDERS;
}

void stock_number(int32_t stock, int32_t x, int32_t y)
{
    // A negative stock is shown as 0.
    info_number_and_group(8, 10, std::max(0, stock), x, y, FONT_GROUP_SMALL);
}

// The icon of a resource at (x, y), its text at (text_x, y + 4), and the stock after the text.
void stock_line(int32_t resource, int32_t group, int32_t n, int32_t stock, int32_t x, int32_t y,
                int32_t text_x)
{
    info_icon(resource, x, y);
    info_text(group, n, text_x, y + 4, FONT_GROUP_SMALL);
    // The number starts where the label ended, so the label has to be the last text drawn before
    // this call; its width varies with the wording.
    stock_number(stock, info_text_end_x(), y + 4);
}

void progress_line(const ProductionRow &row, const Building &b, int32_t y)
{
    const BuildingInfoContext &c = building_info;
    const int32_t x = c.x + 32;
    // Crops print two figures on one line, growth in the words of their own group and fertility in
    // entries 12 and 13 of group 112, which all crops share. Both figures come from the farm
    // simulation by building id, not from production_progress.
    if (row.form == FORM_CROP) {
        info_text(row.group, 2, x, y, FONT_GROUP_SMALL);
        info_number(farm_growth_percent(c.building_id), '@', "%", info_text_end_x(), y, FONT_GROUP_SMALL);
        info_text(row.group, 3, info_text_end_x(), y, FONT_GROUP_SMALL);
        info_text(112, 12, info_text_end_x(), y, FONT_GROUP_SMALL);
        info_number(farm_fertility(c.building_id), '@', "%", info_text_end_x(), y, FONT_GROUP_SMALL);
        info_text(112, 13, info_text_end_x(), y, FONT_GROUP_SMALL);
        return;
    }
    const ProductionProgressLine line = production_progress_line(row.type, b);
    if (line.group < 0)
        return;
    info_text(line.group, 2, x, y, FONT_GROUP_SMALL);
    // The lumber mill comes through here with its stock as the value and percent unset, so 37 in
    // stock prints as a bare 37 rather than 37%.
    info_number(line.value, '@', line.percent ? "%" : "", info_text_end_x(), y, FONT_GROUP_SMALL);
    info_text(line.group, 3, info_text_end_x(), y, FONT_GROUP_SMALL);
}

void stock_lines(const ProductionRow &row, const Building &b)
{
    const BuildingInfoContext &c = building_info;
    switch (row.form) {
    case FORM_REED:
        stock_line(22, 116, 2, b.goods, c.x + 32, c.y + 50, c.x + 60);
        break;
    case FORM_MEAT:
        stock_line(9, 23, 9, b.goods, c.x + 32, c.y + 96, c.x + 60);
        break;
    case FORM_LODGE:
        stock_line(8, 154, 13, b.goods, c.x + 32, c.y + 56, c.x + 60);
        break;
    case FORM_BRICKS:
        stock_line(11, 180, 13, b.goods, c.x + 32, c.y + 56, c.x + 60);
        // The second input sits in its own field and is drawn on the same row, 198 pixels to the
        // right of the first.
        stock_line(9, 180, 14, b.second_input_stock, c.x + 230, c.y + 56, c.x + 260);
        break;
    case FORM_WORKSHOP:
    case FORM_BUILDERS:
        // Two of the builders' lodges carry input 0 and so show no stock line, although one of
        // them still has STOCK_CASE and can report an empty stock in its state sentence.
        if (row.input == 0)
            break;
        stock_line(row.input, row.group, 12, b.goods, c.x + 32, c.y + 56, c.x + 60);
        break;
    default:
        break;
    }
}

void farm_page_draw_harvest_and_water(int32_t group)
{
    const BuildingInfoContext &c = building_info;
    const int32_t x = c.x + 32;
    const FarmExtraLines lines = farm_extra_lines(group, c.building_id);
    if (lines.harvest_text >= 0) {
        const int32_t y = c.y + 16 * c.height_tiles - 158;
        info_text(lines.harvest_group, lines.harvest_text, x, y, FONT_GROUP_SMALL);
        info_text(160, lines.month, info_text_end_x(), y, FONT_GROUP_SMALL);
    }
    if (lines.water_text >= 0)
        info_text(177, lines.water_text, x, c.y + 16 * c.height_tiles - 143, FONT_GROUP_SMALL);
}

} // namespace

// Works out which harvest and water texts apply without drawing them. A field that does not apply
// keeps its initial value, and the drawing code skips a line whose text number is negative.
FarmExtraLines farm_extra_lines(int32_t group, int32_t building_id)
{
    FarmExtraLines lines;
    const int32_t month = farm_next_harvest_month(building_id);
    if (month >= 0) {
        const bool floodplain = farm_is_on_floodplain(building_id);
        // Floodplain farms take their harvest wording from the shared group 177, while other farms
        // use entry 14 of their own group.
        lines.harvest_group = floodplain ? 177 : group;
        lines.harvest_text = floodplain ? 2 : 14;
        // The harvest month may lie beyond the current year; 14 becomes 2, which is a valid index
        // into the twelve month names.
        lines.month = month % 12;
    }
    if (building_is_farm(building_id))
        lines.water_text = building_has_water(building_id) ? 0 : 1;
    return lines;
}

ProductionProgressLine production_progress_line(int32_t type, const Building &b)
{
    const ProductionRow *row = row_of(type);
    ProductionProgressLine line;
    // Crops are left out although they have PROGRESS, because progress_line draws their growth
    // itself. The untouched result tells the caller there is no line.
    if (!row || !(row->flags & PROGRESS) || row->form == FORM_CROP)
        return line;
    line.group = row->form == FORM_MEAT ? 112 : row->group;
    if (row->form == FORM_LUMBER) {
        line.value = b.goods;
        return line;
    }
    // Gatherers finish at 200 and the rest at 400, so a progress of 100 reads as 50% for a quarry
    // and 25% for a workshop.
    line.value = calc_percentage(b.production_progress, row->form == FORM_GATHER ? 200 : 400);
    line.percent = true;
    return line;
}

bool production_page_exists(int32_t type)
{
    return row_of(type) != nullptr;
}

// Picks the one sentence that explains the building's state, testing the causes in order so that
// the first obstacle hides the later ones. It returns the entry number and sets the group to read
// it from; for a type without a row it returns -1 and leaves the group alone.
int32_t production_state_text(int32_t type, const Building &b, int32_t road_access, int32_t worker_percent,
                              int32_t *group)
{
    const ProductionRow *row = row_of(type);
    if (!row)
        return -1;
    *group = row->group;
    if (!road_access) {
        *group = 69;
        // The missing road sentence is shared by all buildings, which is why the group is replaced
        // and not just the entry.
        return 25;
    }
    const CityRecord &city = city_current();
    // The switch belongs to the industry and is looked up by the resource the row puts out, so all
    // buildings of that output report it together.
    if ((row->flags & SWITCH_OFF) && city.industry_mothballed[row->out])
        return 4;
    if (b.workers < 1)
        return 5;
    if ((row->flags & STOCK_CASE) && b.goods < 1)
        return 11;
    if (row->form == FORM_BRICKS && b.second_input_stock < 1)
        return 12;
    const int32_t p = worker_percent;
    // Five steps from fully staffed to barely staffed: 80 percent gives entry 7 and 10 percent
    // gives entry 10.
    return p >= 100 ? 6 : p >= 75 ? 7 : p >= 50 ? 8 : p >= 25 ? 9 : 10;
}

void production_page_draw(int32_t type)
{
    const ProductionRow *row = row_of(type);
    if (!row)
        return;
    const BuildingInfoContext &c = building_info;
    const Building &b = building_get(c.building_id);
    const bool workshop = workshop_form(row->form);
    building_info_page_begin(row->help);
    if (row->form != FORM_LODGE)
        info_icon(row->out, c.x + 10, c.y + 10);
    info_title(row->group, 0, 10);
    if (row->flags & PROGRESS)
        progress_line(*row, b, c.y + (workshop ? 40 : 44));
    stock_lines(*row, b);
    int32_t group = row->group;
    // The group is passed by address because the missing road case swaps it for the shared one;
    // the sentence below must use the changed value.
    const int32_t n = production_state_text(type, b, c.road_access, c.worker_percent, &group);
    // The wrap width leaves 32 pixels free on both sides: a page 29 tiles wide gives 16 * 25 = 400
    // pixels.
    info_text_wrapped(group, n, c.x + 32, c.y + (workshop || row->form == FORM_LODGE ? 86 : 70),
                      16 * (c.width_tiles - 4), FONT_GROUP_SMALL);
    info_inset(c.x + 16, c.y + 136, c.width_tiles - 2, 4);
    if (row->form == FORM_CROP) {
        // Crop farms have their own employment line and add the harvest and water lines.
        farm_employment_line_draw(c.y + 142);
        farm_page_draw_harvest_and_water(row->group);
    } else {
        employment_line_draw(c.y + 142);
    }
    if (!workshop && row->form != FORM_LODGE)
        info_text_wrapped(row->group, 1, c.x + 32, c.y + 16 * c.height_tiles - 113, 16 * (c.width_tiles - 4),
                          FONT_GROUP_SMALL);
}
