// Farms: fertility of the soil, daily growth, the harvest calendar, harvests and the flood-plain soil, the
// farms' map pictures and crop plots, and the flood-plain food warning.
#include "sim/farm.h"

#include "cityview/view_geometry.h"
#include "core/calc.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/map_rings.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/building_model.h"
#include "sim/city_warning.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/gods.h"
#include "sim/work_camp.h"

#include <algorithm>

// Grows crops from soil fertility and staff, pays out harvests and keeps the farm pictures in
// step. Growth runs from 0 to farm_growth_cap in production_progress: farm_update_growth raises
// it, farm_harvest turns it into a load and resets it, and both refresh the map tiles. Flood-plain
// farms follow flood_phase and wear out their soil, while the others wait for farm_harvest_due,
// which farm_harvest_months_update sets from the month table. fertility_grid is written by the
// region update and by soil depletion, and read for growth and soil pictures. farm_crop_index ties
// building types to rows of the crop table.
int32_t farm_growth_cap = 2000;
// Indexed like CROPS and 1 during a harvest month of the crop. Farms on the flood plain do not
// consult it.
uint8_t farm_harvest_due[FARM_CROPS];
// Remembers that a harvest was doubled, so that the city's blessing is cleared only after the pass
// and only if it was used.
uint8_t harvest_blessing_used;

namespace
{

constexpr int32_t FARM_SIZE = 3;
constexpr int32_t MONTH_NONE = -1;
constexpr int32_t HARVEST_DAY_FIRST = 0;
constexpr int32_t HARVEST_DAY_SECOND = 7;
// A fully grown farm yields 100 * 8 = 800, the same as HARVEST_ESTIMATE_MIN.
constexpr int32_t HARVEST_LOAD_PER_PERCENT = 8;
constexpr int32_t DEPLETE_WATERED = 50;
constexpr int32_t DEPLETE_DRY = 80;
constexpr int32_t WATER_BONUS_FLOODPLAIN = 20;
constexpr int32_t WATER_BONUS_DRY = 40;
constexpr int32_t FERTILITY_MAX = 99;
constexpr int32_t MEADOW_RING = 4;
constexpr int32_t MEADOW_STEPS = 12;
constexpr int32_t WARNING_HARVEST_TOO_BIG = 205;
constexpr int32_t WARNING_HARVEST_SPARE = 204;
constexpr int32_t HARVEST_WARNING_LIMIT = 3200;
constexpr int32_t HARVEST_WARNING_FLOOR = 50;
constexpr int32_t HARVEST_ESTIMATE_MIN = 800;
// In this and the next action state a labourer is left alone when his farm is harvested.
constexpr uint8_t LABORER_ON_FERRY = 6;
constexpr uint8_t LABORER_FERRY_QUEUE = 7;
constexpr int32_t GROWTH_SCALE_OLD_SAVES = 10;

constexpr int32_t GROUP_DRY_FARM = 494; // +1 without water
constexpr int32_t GROUP_FLOODPLAIN_FARM = 306;
constexpr int32_t GROUP_REED_FARM = 293;
constexpr int32_t GROUP_MEAT_FARM = 374;
constexpr int32_t GROUP_MEADOW = 534;
constexpr int32_t GROUP_TENDER = 157;
constexpr int32_t GROUP_SOWER = 158;
constexpr int32_t GROUP_HARVESTER = 159;
constexpr int32_t FLOODPLAIN_IMAGE_STEP = 14;

// Months count from 0 and end at the first -1. The zeros behind it are filler, and a loop that ran
// past the end would take them for month 0.
struct CropRow {
    int32_t image_group;
    int8_t months[4]; // ended by -1
};
// By crop index: barley, flax, wheat, lettuce, pomegranates, chickpeas, (none), figs, reeds.
constexpr CropRow CROPS[FARM_CROPS] = {
    {369, {1, 7, MONTH_NONE, 0}}, {463, {11, MONTH_NONE, 0, 0}}, {325, {4, 0, MONTH_NONE, 0}},
    {282, {3, MONTH_NONE, 0, 0}}, {322, {5, 10, MONTH_NONE, 0}}, {324, {3, MONTH_NONE, 0, 0}},
    {384, {MONTH_NONE, 0, 0, 0}}, {384, {8, MONTH_NONE, 0, 0}},  {384, {2, 6, MONTH_NONE, 0}},
};

struct Plot {
    int8_t x; // half tile widths
    int8_t y; // half tile heights
};
// Dry-land plots in drawing order p0, p4, p1, p3, p2, with the growth stage index of each.
constexpr Plot DRY_PLOTS[5] = {{-2, 0}, {-1, 1}, {0, 2}, {1, 1}, {2, 0}};
// The y offsets run 0, 0, 1, 1, 2 in this order, so nearer plots are drawn over those behind them.
constexpr int32_t DRY_PLOT_ORDER[5] = {0, 4, 1, 3, 2};
// Plot i stands for column i % 3 and row i / 3 of the footprint, at x = column - row and y =
// column + row - 2. Plot 5 is column 2, row 1, hence {1, 1}.
constexpr Plot FLOOD_PLOTS[9] = {{0, -2}, {1, -1}, {2, 0},  {-1, -1}, {0, 0},
                                 {1, 1},  {-2, 0}, {-1, 1}, {0, 2}};

// Tiles off the map are skipped and cannot make the test true. The test is a plain function
// pointer, so only lambdas without captures fit.
bool footprint_any(int32_t building_id, bool (*test)(int32_t offset))
{
    const Building &b = building_get(building_id);
    for (int32_t dy = 0; dy < FARM_SIZE; dy++)
        for (int32_t dx = 0; dx < FARM_SIZE; dx++) {
            const int32_t o = map_grid_offset_checked(b.x + dx, b.y + dy);
            if (o >= 0 && test(o))
                return true;
        }
    return false;
}

// A growth stage per plot: the first takes the farm's, each next one `step` less, never below 0.
int32_t plot_stage(int32_t first, int32_t i, int32_t step)
{
    // A first stage of 7 with step 4 gives 7, 3, 0 for plots 0, 1 and 2.
    return std::max(0, first - i * step);
}

// Subtracting the picture's height aligns crops at their lower edge, so taller stages rise upwards
// from the same ground.
void draw_crop(int32_t image, int32_t x, int32_t y)
{
    const CityViewGeometry &g = city_view_geometry;
    image_draw(image, x, y + g.tile_height_x2 - sprite_image_record(image)->height);
}

// The view's anchor tile of the footprint, whose animation byte tells the farmer's frame.
int32_t anchor_offset(const Building &b)
{
    switch (map_view_record.orientation) {
    case 2:
        return b.grid_offset + FARM_SIZE - 1;
    case 4:
        return b.grid_offset + (FARM_SIZE - 1) * (MAP_GRID_SIZE + 1);
    case 6:
        return b.grid_offset + (FARM_SIZE - 1) * MAP_GRID_SIZE;
    default:
        return b.grid_offset;
    }
}

// Chooses the farmer's work: sowing below a fifth of the growth cap, harvesting in flood phase 1,
// tending otherwise. A 0 in bridge_grid at the anchor tile, or a farm without workers, means no
// farmer is drawn.
void draw_farmer(int32_t building_id, const Building &b, int32_t x, int32_t y, int32_t crop_group)
{
    const int32_t anchor = anchor_offset(b);
    if (b.employees <= 0 || anchor < 0 || anchor >= MAP_GRID_CELLS || bridge_grid[anchor] == 0)
        return;
    const int32_t c = bridge_grid[anchor];
    const int32_t growth = b.production_progress;
    int32_t plot = 0;
    int32_t image = 0;
    if (growth < farm_growth_cap / 5) {
        plot = 4;
        // c counts from 1, so its block of eight pictures starts at 8 * c - 8. The tick moves the
        // sower through the eight, and the building id shifts the start so that farms do not all
        // move alike.
        image =
            sprite_group_first_image(GROUP_SOWER) + (((game_tick_number >> 3) + building_id) & 7) + 8 * c - 8;
    } else if (flood_phase() == 1) {
        // Adding the day reads another random tile each day, so the harvester can change plots.
        // The clamp keeps the index inside the grid for farms near its end.
        const int32_t day_tile = std::clamp(anchor + game_day, 0, MAP_GRID_CELLS - 1);
        plot = random_grid[day_tile] % 7;
        image = sprite_group_first_image(GROUP_HARVESTER) + random_grid[anchor] % 7 + 8 * c - 8;
    } else {
        const int32_t g = growth / 10 * 10;
        // The tender moves across the plots as the crop grows: 1000 / 2001 * 9 is 4.49, so plot 4.
        // Dividing by 2001 keeps a growth of 2000 at 8.99, still plot 8.
        plot = std::clamp(static_cast<int32_t>(g / 2001.0 * 9), 0, 8);
        image = sprite_group_first_image(GROUP_TENDER) + (random_grid[anchor] + plot) % 7 + 8 * c - 8;
    }
    const CityViewGeometry &geo = city_view_geometry;
    const int32_t px = x + FLOOD_PLOTS[plot].x * geo.half_tile_width;
    const int32_t py = y + FLOOD_PLOTS[plot].y * geo.half_tile_height;
    const int32_t crop = sprite_group_first_image(crop_group);
    const int32_t crop_y = py + geo.tile_height_x2 - sprite_image_record(crop)->height;
    const ImageRecord *r = sprite_image_record(image);
    image_draw(image, px + geo.half_tile_width - r->offset_x,
               crop_y + geo.tile_height_x1_5 - r->offset_y - 5);
}

} // namespace

bool building_is_farm(int32_t building_id)
{
    return building_type_is_farm(building_get(building_id).type);
}

int32_t farm_crop_image_group(int32_t crop)
{
    return crop >= 0 && crop < FARM_CROPS ? CROPS[crop].image_group : 0;
}

// No type maps to index 6. Farms without a crop, such as the meat farm, give -1, which must be
// tested before CROPS is indexed.
int32_t farm_crop_index(int32_t type)
{
    switch (type) {
    case BUILD_BARLEY_FARM:
        return 0;
    case BUILD_FLAX_FARM:
        return 1;
    case BUILD_WHEAT_FARM:
        return 2;
    case BUILD_LETTUCE_FARM:
        return 3;
    case BUILD_POM_FARM:
        return 4;
    case BUILD_CHICPEAS_FARM:
        return 5;
    case BUILD_FIGS_FARM:
        return 7;
    case BUILD_REED_FARM:
        return 8;
    default:
        return -1;
    }
}

bool farm_is_food_farm(int32_t type)
{
    return building_type_is_farm(type) && type != BUILD_BARLEY_FARM && type != BUILD_FLAX_FARM;
}

// One tile of flood plain or bank is enough. The terrain is read on each call, so the answer
// follows changes to the map.
bool farm_is_on_floodplain(int32_t building_id)
{
    return footprint_any(building_id, [](int32_t o) {
        return (terrain_grid[o] & TERRAIN_FLOODPLAIN) != 0 || flood_tile_is_bank(o);
    });
}

bool building_is_floodplain_farm(int32_t building_id)
{
    return building_is_farm(building_id) && farm_is_on_floodplain(building_id);
}

bool farm_footprint_flooded(int32_t building_id)
{
    return footprint_any(building_id, [](int32_t o) { return (terrain_grid[o] & TERRAIN_WATER) != 0; });
}

bool building_has_water(int32_t building_id)
{
    return building_get(building_id).water_sup != 0;
}

// Nine tiles of fertility 50 give 9 * 51 / 9 + 1 = 52. Tiles off the map add nothing but still
// count in the area, so they lower the average. The result is at least 1, also for an empty area.
int32_t map_average_fertility(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0)
        return 1;
    int32_t sum = 0;
    for (int32_t dy = 0; dy < h; dy++)
        for (int32_t dx = 0; dx < w; dx++) {
            const int32_t o = map_grid_offset_checked(x + dx, y + dy);
            sum += o >= 0 ? fertility_grid[o] + 1 : 0;
        }
    return sum / (w * h) + 1;
}

bool map_footprint_has_terrain_bits(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t mask)
{
    for (int32_t dy = 0; dy < h; dy++)
        for (int32_t dx = 0; dx < w; dx++) {
            const int32_t o = map_grid_offset_checked(x + dx, y + dy);
            if (o < 0)
                continue;
            if (terrain_grid[o] & mask)
                return true;
            // Bank tiles are known to the flood code and not by a terrain bit, so they count only
            // when the mask asks for flood plain.
            if ((mask & TERRAIN_FLOODPLAIN) && flood_tile_is_bank(o))
                return true;
        }
    return false;
}

// The water bonus is added before the clamp: an average of 70 with water becomes 90 on the flood
// plain, and elsewhere 110, cut to 99.
int32_t farm_fertility(int32_t building_id)
{
    const Building &b = building_get(building_id);
    int32_t f = map_average_fertility(b.x, b.y, FARM_SIZE, FARM_SIZE);
    if (building_has_water(building_id))
        f += farm_is_on_floodplain(building_id) ? WATER_BONUS_FLOODPLAIN : WATER_BONUS_DRY;
    return std::clamp(f, 1, FERTILITY_MAX);
}

// Fertility 50 and 10 workers give 50 * 0.16 / 99 * 10 * 10 = 8.08, cut to 8. The floor of 1 lets
// even a farm without workers grow. full_staff takes the model's labourers instead of those
// present, for the food forecast.
int32_t farm_growth_increment(int32_t building_id, bool full_staff)
{
    const Building &b = building_get(building_id);
    const int32_t workers = full_staff ? building_model_get(b.type).laborers : b.employees;
    const int32_t increment =
        static_cast<int32_t>(farm_fertility(building_id) * 0.16 * (1.0 / 99) * workers * 10.0);
    return std::max(1, increment);
}

int32_t farm_growth_percent(int32_t building_id)
{
    return calc_percentage(building_get(building_id).production_progress, farm_growth_cap);
}

// Growth halts at the cap and waits there for the harvest; the cap is applied before the value is
// narrowed to 16 bits. False means the id is no farm and nothing changed.
bool farm_update_growth(int32_t building_id)
{
    if (!building_id_valid(building_id) || !building_is_farm(building_id))
        return false;
    Building &b = g_buildings[building_id];
    const int32_t growth = b.production_progress + farm_growth_increment(building_id, false);
    b.production_progress = static_cast<int16_t>(std::min(growth, farm_growth_cap));
    farm_refresh_images(building_id);
    return true;
}

// Does its work only on day 0 of a month. On that day it has to run before farm_harvest, since
// farms off the flood plain harvest on day 0 alone and need the flag set by then.
void farm_harvest_months_update()
{
    if (game_day != 0)
        return;
    // Months 1 to 11 give 0 to 10. Month 0 gives -1 % 11 = -1, which equals MONTH_NONE.
    const int32_t previous = (game_month - 1) % 11;
    for (int32_t crop = 0; crop < FARM_CROPS; crop++) {
        for (int8_t month : CROPS[crop].months) {
            // This test must stand before the end-marker test. In month 0 the marker itself
            // matches previous and clears the flag, as for flax, whose month 11 has just ended.
            if (month == previous && farm_harvest_due[crop])
                farm_harvest_due[crop] = 0;
            if (month == MONTH_NONE)
                break;
            if (month == game_month) {
                farm_harvest_due[crop] = 1;
                break;
            }
        }
    }
}

// Returns the load, or 0 when no harvest is due. Flood-plain farms harvest on day 0 or 7 while
// flood_phase is 1, the others on day 0 of a month whose flag is set.
int32_t farm_harvest(int32_t building_id)
{
    if (!building_id_valid(building_id) || !building_is_farm(building_id) ||
        (game_day != HARVEST_DAY_FIRST && game_day != HARVEST_DAY_SECOND))
        return 0;
    Building &b = g_buildings[building_id];
    const bool floodplain = farm_is_on_floodplain(building_id);
    if (floodplain) {
        if (flood_phase() != 1)
            return 0;
    } else {
        const int32_t crop = farm_crop_index(b.type);
        if (game_day != HARVEST_DAY_FIRST || crop < 0 || !farm_harvest_due[crop])
            return 0;
    }
    // Growth has to be read before the reset below: 1500 of 2000 is 75 %, so the load is 600.
    int32_t amount = farm_growth_percent(building_id) * HARVEST_LOAD_PER_PERCENT;
    b.production_progress = 0;
    farm_refresh_images(building_id);
    // Farms off the flood plain stop here: they keep their soil and workers and get no doubling.
    if (!floodplain)
        return amount;
    farm_soil_deplete(building_id, building_has_water(building_id) ? DEPLETE_WATERED : DEPLETE_DRY);
    // The blessing is left in force so that later farms of the same pass are doubled too;
    // farm_double_harvest_pass_end takes it away.
    if (city_farm_double_harvest()) {
        amount *= 2;
        harvest_blessing_used = 1;
    }
    b.show_days[0] = 0;
    b.employees = 0;
    // On these farms boat_id holds the labourer's figure id. It is checked for range, state and
    // type before use, as the figure may be gone.
    if (b.boat_id > 0 && b.boat_id < MAX_FIGURES) {
        const Figure &laborer = figure_array[b.boat_id];
        if (laborer.state == FIGURE_STATE_ALIVE && laborer.type == FIG_LABORER &&
            laborer.action_state != LABORER_ON_FERRY && laborer.action_state != LABORER_FERRY_QUEUE) {
            const int32_t laborer_id = b.boat_id;
            // The link is cut before the labourer looks for work, so the farm no longer holds him
            // during that search.
            b.boat_id = 0;
            laborer_find_work(laborer_id);
        }
    }
    b.boat_id = 0;
    return amount;
}

// Belongs after the last farm of a harvest pass; run between farms, it would end the doubling for
// the rest. If nothing was doubled, the blessing is kept for later.
void farm_double_harvest_pass_end()
{
    if (!harvest_blessing_used)
        return;
    harvest_blessing_used = 0;
    city_farm_double_harvest_clear();
}

// On the flood plain this is the month the flood starts. Elsewhere the nearest coming month wins:
// for wheat, months 4 and 0, seen from month 5, the distances are 11 and 7, so 0 is returned. -1
// means no month was found.
int32_t farm_next_harvest_month(int32_t building_id)
{
    if (building_is_floodplain_farm(building_id))
        return flood_start_month();
    const int32_t crop = farm_crop_index(building_get(building_id).type);
    if (crop < 0)
        return MONTH_NONE;
    int32_t best = MONTH_NONE;
    int32_t best_distance = GAME_MONTHS_PER_YEAR;
    for (int8_t month : CROPS[crop].months) {
        if (month == MONTH_NONE)
            break;
        int32_t d = month - game_month;
        if (d <= 0)
            d += GAME_MONTHS_PER_YEAR;
        if (d < best_distance) {
            best_distance = d;
            best = month;
        }
    }
    return best;
}

// A tile at 80 falls to 40 when depleted by 50 percent and to 16 by 80 percent. The floor of 1
// also lifts a tile that was at 0.
void farm_soil_deplete(int32_t building_id, int32_t percent)
{
    const Building &b = building_get(building_id);
    for (int32_t dy = 0; dy < FARM_SIZE; dy++)
        for (int32_t dx = 0; dx < FARM_SIZE; dx++) {
            const int32_t o = map_grid_offset_checked(b.x + dx, b.y + dy);
            if (o >= 0)
                fertility_grid[o] =
                    static_cast<uint8_t>(std::max(1, fertility_grid[o] * (100 - percent) / 100));
        }
}

// Does one of two jobs: with draw 0 it writes the footprint's map tiles and ignores x and y,
// otherwise it draws crops and farmer at that screen position without touching the map.
void farm_update_images(int32_t building_id, int32_t x, int32_t y, int32_t draw)
{
    if (!building_id_valid(building_id))
        return;
    const Building &b = g_buildings[building_id];
    if (b.type == BUILD_REED_FARM || b.type == BUILD_MEAT_FARM) {
        if (!draw) {
            // Reed farms cover 2 x 2 tiles and meat farms 3 x 3. Neither has crop plots here, so
            // the drawing call does nothing for them.
            const int32_t size = b.type == BUILD_REED_FARM ? 2 : FARM_SIZE;
            const int32_t group = b.type == BUILD_REED_FARM ? GROUP_REED_FARM : GROUP_MEAT_FARM;
            map_building_tiles_add(building_id, b.x, b.y, size, size, sprite_group_first_image(group),
                                   TERRAIN_BUILDING);
        }
        return;
    }
    const int32_t crop = farm_crop_index(b.type);
    if (crop < 0)
        return;
    // One stage per 100 growth, so the default cap of 2000 is stage 20.
    const int32_t stage = b.production_progress / 10 / 10;
    const int32_t crop_image = sprite_group_first_image(CROPS[crop].image_group);
    const CityViewGeometry &g = city_view_geometry;
    if (!farm_is_on_floodplain(building_id)) {
        if (!draw) {
            const int32_t image =
                sprite_group_first_image(GROUP_DRY_FARM) + (building_has_water(building_id) ? 0 : 1);
            map_building_tiles_add(building_id, b.x, b.y, FARM_SIZE, FARM_SIZE, image, TERRAIN_BUILDING);
            return;
        }
        // Stage 4 is never shown: the plots ripen one after another.
        for (int32_t i : DRY_PLOT_ORDER) {
            // At stage 10 the plots get 10, 6, 2, 0, 0 and show pictures 5, 5, 2, 0, 0. At stage
            // 20 the last plot reaches 4, so the whole field looks ripe.
            const int32_t s = plot_stage(stage, i, 4);
            draw_crop(crop_image + (s >= 4 ? 5 : s), x + DRY_PLOTS[i].x * g.half_tile_width,
                      y + DRY_PLOTS[i].y * g.half_tile_height);
        }
        return;
    }
    // With even one tile under water the map tiles are left as they are, and no crops are drawn
    // over them.
    if (farm_footprint_flooded(building_id))
        return;
    if (!draw) {
        // An average fertility of 52 gives 52 / 14 = 3, the fourth soil picture of the group.
        const int32_t image = sprite_group_first_image(GROUP_FLOODPLAIN_FARM) +
                              map_average_fertility(b.x, b.y, FARM_SIZE, FARM_SIZE) / FLOODPLAIN_IMAGE_STEP;
        map_building_tiles_add(building_id, b.x, b.y, FARM_SIZE, FARM_SIZE, image, TERRAIN_BUILDING);
        return;
    }
    // At stage 10 the nine plots show 5, 5, 5, 4, 2, 0, 0, 0, 0, so the field ripens from plot 0
    // onwards.
    for (int32_t i = 0; i < 9; i++)
        draw_crop(crop_image + std::min(5, plot_stage(stage, i, 2)), x + FLOOD_PLOTS[i].x * g.half_tile_width,
                  y + FLOOD_PLOTS[i].y * g.half_tile_height);
    // Comes last so that the farmer appears over the crops.
    draw_farmer(building_id, b, x, y, CROPS[crop].image_group);
}

void farm_refresh_images(int32_t building_id)
{
    farm_update_images(building_id, 0, 0, 0);
}

// Accepts a tile only when the drawn and the saved picture both belong to the flood-plain soil
// group and the tile lies in a farm in use there. The two may then differ only in the fertility
// they show.
void farm_floodplain_pictures_keep(const int32_t *saved)
{
    // Fertility bytes above 99 come only from a damaged file; their pictures still count as a farm's.
    const int32_t first = sprite_group_first_image(GROUP_FLOODPLAIN_FARM);
    const int32_t last = first + 255 / FLOODPLAIN_IMAGE_STEP;
    auto farm_picture = [first, last](int32_t image) { return first > 0 && image >= first && image <= last; };
    map_pictures_keep(saved, [&farm_picture](int32_t x, int32_t y, int32_t o, int32_t drawn, int32_t file) {
        const int32_t id = building_grid[o];
        if (id <= 0 || id >= MAX_BUILDINGS || !farm_picture(drawn) || !farm_picture(file))
            return false;
        const Building &b = g_buildings[id];
        // A tile of the farm's own footprint.
        return b.state == BUILDING_STATE_IN_USE && building_type_is_farm(b.type) && farm_is_on_floodplain(id) &&
               x - b.x >= 0 && x - b.x < FARM_SIZE && y - b.y >= 0 && y - b.y < FARM_SIZE;
    });
}

// The bounds are inclusive and cut to the map first, so the tile offsets stay on it. Every
// fertility byte of the region is worked out afresh, so wear left by farm_soil_deplete is not
// kept.
void map_fertility_update_region(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool meadow_pass)
{
    const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
    x1 = std::max(0, x1);
    y1 = std::max(0, y1);
    x2 = std::min(w - 1, x2);
    y2 = std::min(h - 1, y2);
    for (int32_t y = y1; y <= y2; y++)
        for (int32_t x = x1; x <= x2; x++) {
            const int32_t o = map_grid_offset(x, y);
            const int32_t level = flood_tile_level(o);
            if (level > 0) {
                // A flood-plain tile gets the share of 99 that its level has of FLOOD_LEVELS,
                // while a bank tile gets 0.
                fertility_grid[o] = flood_tile_is_bank(o)
                                        ? 0
                                        : static_cast<uint8_t>(level * (1.0 / FLOOD_LEVELS) * FERTILITY_MAX);
            } else if (terrain_grid[o] & TERRAIN_MEADOW) {
                // Meadow around the tile gives a step from 0 to 11, used for both picture and
                // fertility: 50 percent is 5.5, cut to 5, and 6 / 12 * 99 is 49. The + 1 leaves
                // the poorest meadow at 8 instead of 0.
                const int32_t f = static_cast<int32_t>(map_ring_percent_meadow(x, y, MEADOW_RING) * 0.11);
                image_grid[o] = sprite_group_first_image(GROUP_MEADOW) + f;
                fertility_grid[o] = static_cast<uint8_t>((f + 1) * (1.0 / MEADOW_STEPS) * FERTILITY_MAX);
            } else {
                fertility_grid[o] = 0;
            }
        }
    // Only the meadow pass is optional. The flood-plain, road and water tiles are updated on each
    // call, once the fertility of the whole region is written.
    if (meadow_pass)
        map_tiles_update_region_meadow(x1, y1, x2, y2);
    map_tiles_update_region_floodplain(x1, y1, x2, y2);
    map_tiles_update_roads_in_area(x1, y1, x2, y2);
    map_tiles_update_region_water(x1, y1, x2, y2, 1);
}

void map_fertility_update_all()
{
    map_fertility_update_region(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1, true);
}

// Adds up the expected food harvest on the flood plain and takes off stock[0] of the granaries. A
// total of 4000 gives the first warning; exactly 3200 is not above the limit and gives the second;
// 50 or less gives none.
void farm_food_harvest_warning()
{
    int32_t total = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        if (farm_is_food_farm(b.type) && farm_is_on_floodplain(id)) {
            // Each farm counts for at least 800, a full harvest, even when its field is still
            // young. The growth step is taken at full staff, so missing workers do not lower the
            // estimate.
            int32_t harvest =
                std::max(HARVEST_ESTIMATE_MIN, HARVEST_LOAD_PER_PERCENT * (farm_growth_increment(id, true) +
                                                                           farm_growth_percent(id)));
            if (city_farm_double_harvest())
                harvest *= 2;
            total += harvest;
        } else if (b.type == BUILD_GRANARY || b.type == BUILD_GRANARY2) {
            total -= b.granary.stock[0];
        }
    }
    if (total > HARVEST_WARNING_LIMIT)
        city_warning_show(WARNING_HARVEST_TOO_BIG);
    else if (total > HARVEST_WARNING_FLOOR)
        city_warning_show(WARNING_HARVEST_SPARE);
}

// May run only once per loaded game, since a second run would multiply again. A stored 150 becomes
// 1500; products above 32767 are held there to fit 16 bits, and farm_update_growth later cuts them
// to the cap.
void farm_scale_growth_after_load()
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_FREE && building_type_is_farm(b.type))
            b.production_progress =
                static_cast<int16_t>(std::min(b.production_progress * GROWTH_SCALE_OLD_SAVES, INT16_MAX + 0));
    }
}
