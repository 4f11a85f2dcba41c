// The values of a game read from a file, judged before it replaces the running one. Every range here is
// one the game itself keeps its values in (the clock's units, the counts its passes add up, the tables its
// indices name); a value outside it is one no game this program runs ever held.
#include "scenario/loaded_values.h"

#include "core/log.h"
#include "map/road_venue.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/flood_state.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/scenario_record.h"
#include "sim/game_clock.h"
#include "sim/gatehouse.h"
#include "sim/health.h"
#include "sim/temple_complex.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Row numbers of the saved-game table.
constexpr int32_t SAVE_ROW_BUILDING_GRID = 9;
constexpr int32_t SAVE_ROW_TERRAIN = 10;
constexpr int32_t SAVE_ROW_FIGURES = 21;
constexpr int32_t SAVE_ROW_ROUTE_OWNERS = 22;
constexpr int32_t SAVE_ROW_CITIES = 28;
constexpr int32_t SAVE_ROW_BUILDINGS = 32;
constexpr int32_t SAVE_ROW_TICK = 34;
constexpr int32_t SAVE_ROW_DAY = 35;
constexpr int32_t SAVE_ROW_MONTH = 36;
constexpr int32_t SAVE_ROW_YEAR = 37;
constexpr int32_t SAVE_ROW_TOTAL_DAYS = 38;
constexpr int32_t SAVE_ROW_SCENARIO = 75;
constexpr int32_t SAVE_ROW_FLOOD = 147;
constexpr int32_t SAVE_ROW_TUTORIAL_COUNTDOWN = 173;
// Row numbers of the map file table.
constexpr int32_t MAP_ROW_TERRAIN = 6;
constexpr int32_t MAP_ROW_SCENARIO = 14;
constexpr int32_t MAP_ROW_FLOOD = 21;

// Versions from which a file's flood record is its own: older ones are given the defaults (125), the
// target from the forecast (132) and the effective quality from the quality (147) by the load's upgrades.
constexpr int32_t FLOOD_OWN_VERSION = 125;
constexpr int32_t FLOOD_TARGET_VERSION = 132;
constexpr int32_t FLOOD_EFFECTIVE_VERSION = 147;
// Files older than this lack the tutorial's countdown; the rebuild starts it anew.
constexpr int32_t TUTORIAL_COUNTDOWN_VERSION = 138;

// The flood clock's year, in whole units of 25 ticks.
constexpr int32_t FLOOD_UNITS_PER_YEAR = GAME_TICKS_PER_DAY * GAME_DAYS_PER_MONTH * GAME_MONTHS_PER_YEAR / 25;
// A flood's start is a day of its year in units of which 30 make the start month (0..11).
constexpr int32_t FLOOD_START_UNITS = 30 * GAME_MONTHS_PER_YEAR;
constexpr int32_t DAYS_PER_YEAR = GAME_DAYS_PER_MONTH * GAME_MONTHS_PER_YEAR;
// The people a city can hold: every one of its 100 age counters full.
constexpr int64_t POPULATION_MAX = 100 * int64_t{INT16_MAX};

template <typename T> T record_of(const std::vector<uint8_t> &row, size_t index = 0)
{
    T value;
    std::memcpy(&value, row.data() + index * sizeof value, sizeof value);
    return value;
}

template <typename T> std::vector<T> records_of(const std::vector<uint8_t> &row)
{
    std::vector<T> values(row.size() / sizeof(T));
    std::memcpy(values.data(), row.data(), values.size() * sizeof(T));
    return values;
}

// The map of a file (its size already checked, 1 to 226 tiles each way): where it lies in the square and
// which cells are on it.
struct MapShape {
    int32_t width;
    int32_t height;
    int32_t start_x;
    int32_t start_y;

    explicit MapShape(const ScenarioRecord &s)
        : width(s.map_width), height(s.map_height), start_x((MAP_GRID_SIZE - s.map_width) / 2),
          start_y((MAP_GRID_SIZE - s.map_height) / 2)
    {
    }
    int32_t offset(int32_t x, int32_t y) const
    {
        return MAP_GRID_SIZE * (start_y + y) + start_x + x;
    }
    bool in_rect(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    // On the playable diamond: not one of the cells the map marks as off the map.
    bool on_map(int32_t grid_offset) const
    {
        return grid_offset >= 0 && grid_offset < MAP_GRID_CELLS &&
               map_size_inside_playable(width, height, grid_offset % MAP_GRID_SIZE,
                                        grid_offset / MAP_GRID_SIZE);
    }
};

// Logs the first value found wanting.
class Judge
{
  public:
    explicit Judge(const char *file) : file_(file && *file ? file : "the file") {}
    // "ERR:<file>: <what>"; always false.
    bool fault(const char *format, ...) __attribute__((format(printf, 2, 3)))
    {
        char what[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(what, sizeof what, format, args);
        va_end(args);
        log_writef("ERR:%s: %s", file_, what);
        return false;
    }

  private:
    const char *file_;
};

bool within(int64_t value, int64_t low, int64_t high)
{
    return value >= low && value <= high;
}

// ---- the clock ---------------------------------------------------------------------------------------

struct SavedClock {
    int32_t tick;
    int32_t day;
    int32_t month;
    int32_t year;
    int32_t total_days;
    bool has_countdown;         // files before version 138 hold none
    int32_t tutorial_countdown; // months
};

// A clock no game reaches: a tick, day or month outside its day, month or year; a year before the
// mission's first or past the last a city message can carry (its year is a 16-bit number); more days
// counted than the clock has run since the mission began. The flood clock and the year's ticks are
// counted from the mission's first year: past those years they overflow.
bool clock_reachable(Judge &judge, const SavedClock &c, int32_t start_year)
{
    if (!within(c.tick, 0, GAME_TICKS_PER_DAY - 1) || !within(c.day, 0, GAME_DAYS_PER_MONTH - 1) ||
        !within(c.month, 0, GAME_MONTHS_PER_YEAR - 1))
        return judge.fault("a clock at tick %d of day %d of month %d, past its day, month or year", c.tick,
                           c.day, c.month);
    if (!within(c.year, start_year, INT16_MAX))
        return judge.fault("a city whose year %d no clock reaches from the mission's first, %d", c.year,
                           start_year);
    const int64_t days_run =
        (int64_t{c.year - start_year} * GAME_MONTHS_PER_YEAR + c.month) * GAME_DAYS_PER_MONTH + c.day;
    if (!within(c.total_days, 0, days_run))
        return judge.fault("%d days counted where the clock has run %lld", c.total_days,
                           static_cast<long long>(days_run));
    // The tutorial's countdown of months starts at 16 (12 when its stage opens) and a month's end lowers it
    // while it is not 0: one below 0 never reaches 0, and the monument it counts down to never changes.
    if (c.has_countdown && !within(c.tutorial_countdown, 0, TUTORIAL_MONUMENT_COUNTDOWN_START))
        return judge.fault("a tutorial countdown of %d months, outside 0..%d", c.tutorial_countdown,
                           TUTORIAL_MONUMENT_COUNTDOWN_START);
    return true;
}

// ---- the flood ---------------------------------------------------------------------------------------

// A flood no year holds: a start outside the year's twelve months, a duration longer than the year, a
// quality outside 0..100. The flood clock adds the start and the duration to the year's units.
bool flood_times_reachable(Judge &judge, const char *which, int32_t start, int32_t duration)
{
    if (!within(start, 0, FLOOD_START_UNITS - 1) || !within(duration, 0, FLOOD_UNITS_PER_YEAR))
        return judge.fault("a %s flood starting at %d and lasting %d, outside its year", which, start,
                           duration);
    return true;
}

bool flood_quality_reachable(Judge &judge, const char *which, int32_t quality)
{
    if (!within(quality, 0, 100))
        return judge.fault("a flood whose %s quality is %d, outside 0..100", which, quality);
    return true;
}

// The flood of a saved game: the forecast, this year's flood and the qualities the version keeps.
bool saved_flood_reachable(Judge &judge, const FloodState &f, int32_t version)
{
    if (version < FLOOD_OWN_VERSION)
        return true;
    return flood_times_reachable(judge, "forecast", f.next_start, f.next_duration) &&
           flood_times_reachable(judge, "this year's", f.start, f.duration) &&
           flood_quality_reachable(judge, "forecast", f.next_quality) &&
           flood_quality_reachable(judge, "current", f.quality) &&
           (version < FLOOD_TARGET_VERSION || flood_quality_reachable(judge, "target", f.quality_target)) &&
           (version < FLOOD_EFFECTIVE_VERSION ||
            flood_quality_reachable(judge, "effective", f.effective_quality));
}

// ---- the city ----------------------------------------------------------------------------------------

// Land a walker can enter the map on: a cell of the map's diamond that is not water (a flooded tile of the
// flood plain is land under the flood).
bool land_on_map(const MapShape &map, const std::vector<uint8_t> &terrain_row, int32_t grid_offset)
{
    if (!map.on_map(grid_offset))
        return false;
    const uint32_t t = record_of<uint32_t>(terrain_row, static_cast<size_t>(grid_offset));
    return !(t & TERRAIN_OFFMAP) && (!(t & TERRAIN_WATER) || (t & TERRAIN_FLOODPLAIN));
}

// The city's entry or exit: on land of the map, its tile and its grid offset one cell.
bool edge_tile_reachable(Judge &judge, const char *which, int32_t x, int32_t y, int32_t grid_offset,
                         const MapShape &map, const std::vector<uint8_t> &terrain_row)
{
    if (!map.in_rect(x, y) || map.offset(x, y) != grid_offset || !land_on_map(map, terrain_row, grid_offset))
        return judge.fault("a city whose %s (%d, %d at cell %d) is no land tile of its map", which, x, y,
                           grid_offset);
    return true;
}

// The year's population record: population_years counts the year ends since the mission began and divides
// their sum (a count below zero divides by zero when it is raised, at the next year's end); the sum adds
// up the populations of those years; the people by age are counted, never below zero.
bool city_people_reachable(Judge &judge, const CityRecord &c, int64_t years_played)
{
    if (!within(c.population_years, 0, years_played) || !within(c.ageing_due, 0, 1))
        return judge.fault("a city with %d years of population records after %lld years played (ageing "
                           "due %d)",
                           c.population_years, static_cast<long long>(years_played), c.ageing_due);
    if (!within(c.population_sum_years, 0, int64_t{c.population_years} * POPULATION_MAX))
        return judge.fault("a city whose %d years of population add up to %d", c.population_years,
                           c.population_sum_years);
    for (int32_t age = 0; age < 100; age++)
        if (c.population_by_age[age] < 0)
            return judge.fault("a city with %d people aged %d", c.population_by_age[age], age);
    return true;
}

// Counts of the months and years the city has lived through, each raised by one at a month's or a year's
// end (the months since the last festival, for the city and for each god; the months of population
// history; the months and years in debt; the years of tribute unpaid): one past the months or years
// played is no count a game reaches, and a count at the end of its range overflows when it is raised.
bool city_counts_of_time_reachable(Judge &judge, const CityRecord &c, int64_t months_played,
                                   int64_t years_played)
{
    struct Count {
        const char *name;
        int32_t value;
        int64_t most;
    };
    const Count counts[] = {
        {"months since its last festival", c.months_since_festival, months_played + 1},
        {"months of population history", c.population_history_count, months_played + 1},
        {"months in debt", c.months_in_debt, months_played + 1},
        {"years in debt", c.years_in_debt, years_played + 1},
        {"years of tribute unpaid", c.tribute_years_unpaid, years_played + 1},
    };
    for (const Count &count : counts)
        if (!within(count.value, 0, count.most))
            return judge.fault("a city counting %d %s after %lld months played", count.value, count.name,
                               static_cast<long long>(months_played));
    // The counts of thefts and robberies rise by one at each theft and are raised without a bound; below
    // 0, or so near the top of their range that a game's own thefts would carry them over, they are no
    // count a town reaches in its life.
    constexpr int32_t THEFTS_MOST = 1 << 30;
    const Count thefts[] = {
        {"thefts this month", c.thefts, THEFTS_MOST},
        {"robberies", c.robberies, THEFTS_MOST},
    };
    for (const Count &count : thefts)
        if (!within(count.value, 0, count.most))
            return judge.fault("a city counting %d %s", count.value, count.name);
    for (int32_t god = 0; god < GOD_COUNT; god++)
        if (!within(c.god_months_since_festival[god], 0, months_played + 1))
            return judge.fault("a city counting %d months since god %d's last festival after %lld months "
                               "played",
                               c.god_months_since_festival[god], god, static_cast<long long>(months_played));
    return true;
}

// ---- the buildings -----------------------------------------------------------------------------------

// A building no game places: a state or type outside their tables, a footprint of no size or one that
// leaves the map (the footprint's tiles are walked from its origin), an origin whose grid offset is
// another tile. Only a kind that has no footprint of its own (a temple complex's add-on, whose record
// stands at the tile it was placed on, while the complex shows it) keeps a record of size 0.
bool building_reachable(Judge &judge, int32_t id, const Building &b, const MapShape &map)
{
    if (b.state > BUILDING_STATE_CLEARED || !building_type_is_valid(b.type))
        return judge.fault("building %d of state %d and type %d, outside their tables", id, b.state, b.type);
    const int32_t least = building_properties_get(b.type).size == 0 ? 0 : 1;
    const int32_t edge = b.size > 0 ? b.size : 1;
    if (!within(b.size, least, 6) || !map.in_rect(b.x, b.y) || !map.in_rect(b.x + edge - 1, b.y + edge - 1) ||
        b.grid_offset != map.offset(b.x, b.y))
        return judge.fault("building %d with a footprint of size %d at (%d, %d), cell %d, off its map", id,
                           b.size, b.x, b.y, b.grid_offset);
    return true;
}

// The tiles a record stands on, called as at(x, y): its square footprint, and the tiles the game's own
// layouts give the kinds whose tiles reach past it: a venue's square, laid from the origin its stages keep
// (grid offset); a temple complex's precinct of 13 x 7 cells around its three parts, by the side its main
// part faces; the four pieces of a stone gatehouse, by its rotation.
template <typename At> void record_tiles(const Building &b, const MapShape &map, At &&at)
{
    for (int32_t dy = 0; dy < b.size; dy++)
        for (int32_t dx = 0; dx < b.size; dx++)
            at(b.x + dx, b.y + dy);
    if (const int32_t s = road_venue_size(b.type); s != 0) {
        const int64_t origin = int64_t{b.venue_links[VENUE_LINK_ORIGIN]} - map.offset(0, 0);
        if (origin < 0 || origin >= MAP_GRID_CELLS)
            return;
        const int32_t x = static_cast<int32_t>(origin % MAP_GRID_SIZE);
        const int32_t y = static_cast<int32_t>(origin / MAP_GRID_SIZE);
        for (int32_t dy = 0; dy < s; dy++)
            for (int32_t dx = 0; dx < s; dx++)
                at(x + dx, y + dy);
    } else if (building_type_is_temple_complex(b.type) && b.prev_part == 0) {
        for (int32_t row = 0; row < TEMPLE_PRECINCT_ROWS; row++)
            for (int32_t column = 0; column < TEMPLE_PRECINCT_COLUMNS; column++) {
                const TempleTile t = temple_complex_precinct_tile(b.x, b.y, b.variant, column, row);
                at(t.x, t.y);
            }
    } else if (b.type == BUILD_STONE_GATEHOUSE || b.type == BUILD_LARGE_STONE_GATEHOUSE) {
        for (const GatehousePiece &p : gatehouse_parts) {
            const GatehouseTile o = gatehouse_piece_origin(p, b.x, b.y, b.variant & 1);
            for (int32_t dy = 0; dy < p.size; dy++)
                for (int32_t dx = 0; dx < p.size; dx++)
                    at(o.x + dx, o.y + dy);
        }
    }
}

// The first part of every record's chain of parts, by the previous-part links: a record whose previous
// part is 0 or names no record in use heads its own chain; a chain that loops is headed by the record where
// the walk met the loop.
std::vector<int32_t> chain_heads(const std::vector<Building> &buildings)
{
    auto in_use = [&](int32_t id) {
        return id > 0 && id < MAX_BUILDINGS &&
               buildings[static_cast<size_t>(id)].state != BUILDING_STATE_FREE;
    };
    std::vector<int32_t> head(MAX_BUILDINGS, 0);
    std::vector<int32_t> walked_from(MAX_BUILDINGS, 0);
    std::vector<int32_t> walk;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        if (!in_use(id) || head[static_cast<size_t>(id)])
            continue;
        walk.clear();
        int32_t at = id;
        while (true) {
            walk.push_back(at);
            walked_from[static_cast<size_t>(at)] = id;
            const int32_t prev = buildings[static_cast<size_t>(at)].prev_part;
            if (!in_use(prev)) {
                head[static_cast<size_t>(id)] = at;
                break;
            }
            if (head[static_cast<size_t>(prev)] || walked_from[static_cast<size_t>(prev)] == id) {
                head[static_cast<size_t>(id)] =
                    head[static_cast<size_t>(prev)] ? head[static_cast<size_t>(prev)] : prev;
                break;
            }
            at = prev;
        }
        for (int32_t w : walk)
            head[static_cast<size_t>(w)] = head[static_cast<size_t>(id)];
    }
    return head;
}

// Tiles naming a building that stands elsewhere: every cell of the building grid that names a building
// lies on a tile of that building's group of parts, the records its chain of parts links (a storage
// yard's spaces, a monument's parts, a venue's stages, a complex's parts, a fort and its ground): each
// record's footprint, and a venue's square, a complex's precinct and a gatehouse's pieces, which name
// their main record. A house merged into a large one, a farm under the flood and a ruin keep their tiles
// in their footprints. The ids themselves (in the table, naming records in use) are checked with the
// records before this.
bool building_grid_reachable(Judge &judge, const std::vector<int16_t> &grid,
                             const std::vector<Building> &buildings, const MapShape &map)
{
    const std::vector<int32_t> head = chain_heads(buildings);
    std::vector<uint8_t> covered(MAP_GRID_CELLS, 0);
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = buildings[static_cast<size_t>(id)];
        if (b.state == BUILDING_STATE_FREE)
            continue;
        record_tiles(b, map, [&](int32_t x, int32_t y) {
            if (!map.in_rect(x, y))
                return;
            const int32_t o = map.offset(x, y);
            const int32_t named = grid[static_cast<size_t>(o)];
            if (named > 0 && named < MAX_BUILDINGS &&
                head[static_cast<size_t>(named)] == head[static_cast<size_t>(id)])
                covered[static_cast<size_t>(o)] = 1;
        });
    }
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        const int32_t id = grid[static_cast<size_t>(o)];
        if (id <= 0 || id >= MAX_BUILDINGS || covered[static_cast<size_t>(o)])
            continue;
        const Building &b = buildings[static_cast<size_t>(id)];
        const int32_t x = o % MAP_GRID_SIZE - map.start_x;
        const int32_t y = o / MAP_GRID_SIZE - map.start_y;
        return judge.fault("the tile (%d, %d) names building %d, whose footprint of size %d at (%d, %d) and "
                           "its parts lie elsewhere",
                           x, y, id, b.size, b.x, b.y);
    }
    return true;
}

bool buildings_reachable(Judge &judge, const SaveGameImage &image, const MapShape &map)
{
    const std::vector<Building> buildings = records_of<Building>(image.rows[SAVE_ROW_BUILDINGS]);
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = buildings[static_cast<size_t>(id)];
        if (b.state != BUILDING_STATE_FREE && !building_reachable(judge, id, b, map))
            return false;
    }
    return building_grid_reachable(judge, records_of<int16_t>(image.rows[SAVE_ROW_BUILDING_GRID]), buildings,
                                   map);
}

// ---- the buildings' counters -------------------------------------------------------------------------

// The counters a building's arithmetic runs on, where the game keeps them in a range of their own whatever
// the model files hold: a house's disease and malaria risks are raised each month and clamped to
// 0..HEALTH_RISK_MAX (a house whose risk reaches the top is struck), lowered by physicians and apothecaries
// not below 0, and start at 0. A risk outside that range is no risk a game holds. The other counters
// (crime, occupants, workers, stocks, damage, fire risk, taxes paid) move by amounts the model files give,
// which may be any number: their updates are made wide and kept within the counter's width instead, so any
// value of the file's width runs.
bool building_counters_reachable(Judge &judge, const std::vector<Building> &buildings)
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = buildings[static_cast<size_t>(id)];
        if (b.state == BUILDING_STATE_FREE)
            continue;
        if (!within(b.disease_risk, 0, HEALTH_RISK_MAX) || !within(b.malaria_risk, 0, HEALTH_RISK_MAX))
            return judge.fault(
                "building %d with a disease risk of %d and a malaria risk of %d, outside 0..%d", id,
                b.disease_risk, b.malaria_risk, HEALTH_RISK_MAX);
    }
    return true;
}

// ---- the figures ------------------------------------------------------------------------------------

// A figure walking a route that is not its own. The pool keeps this at every moment a game is saved
// (between two ticks): a figure's slot is set only together with the pool's owner entry naming it, and
// the pool hands a slot to another figure only after taking it from its holder (a dying holder's slot is
// cleared first; an entry whose figure names another slot is stale). So a figure holds a slot only while
// the pool names it as the slot's owner (the pool may still name figures that left their route, which the
// load frees); a slot outside the pool or owned by another figure is one no game gave it; the two would
// walk one route and the next plan of either would change the other's way.
bool figure_routes_reachable(Judge &judge, const SaveGameImage &image)
{
    const std::vector<Figure> figures = records_of<Figure>(image.rows[SAVE_ROW_FIGURES]);
    const std::vector<int16_t> owners = records_of<int16_t>(image.rows[SAVE_ROW_ROUTE_OWNERS]);
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figures[static_cast<size_t>(id)];
        if (f.state == FIGURE_STATE_FREE || f.route_slot == 0)
            continue;
        if (!within(f.route_slot, 1, ROUTE_POOL_SLOTS - 1) || owners[static_cast<size_t>(f.route_slot)] != id)
            return judge.fault("figure %d walks route %d, which is not its own", id, f.route_slot);
    }
    return true;
}

} // namespace

bool save_game_values_reachable(const SaveGameImage &image)
{
    Judge judge(image.state.file_name);
    const ScenarioRecord scenario = record_of<ScenarioRecord>(image.rows[SAVE_ROW_SCENARIO]);
    const MapShape map(scenario);
    const SavedClock clock{record_of<int32_t>(image.rows[SAVE_ROW_TICK]),
                           record_of<int32_t>(image.rows[SAVE_ROW_DAY]),
                           record_of<int32_t>(image.rows[SAVE_ROW_MONTH]),
                           record_of<int32_t>(image.rows[SAVE_ROW_YEAR]),
                           record_of<int32_t>(image.rows[SAVE_ROW_TOTAL_DAYS]),
                           image.state.version >= TUTORIAL_COUNTDOWN_VERSION,
                           record_of<int32_t>(image.rows[SAVE_ROW_TUTORIAL_COUNTDOWN])};
    if (!clock_reachable(judge, clock, scenario.start_year))
        return false;
    const int64_t years_played = int64_t{clock.year} - scenario.start_year;
    const int64_t months_played = years_played * GAME_MONTHS_PER_YEAR + clock.month;
    const CityRecord city = record_of<CityRecord>(image.rows[SAVE_ROW_CITIES], CITY_PLAYER);
    const std::vector<uint8_t> &terrain = image.rows[SAVE_ROW_TERRAIN];
    if (!building_counters_reachable(judge, records_of<Building>(image.rows[SAVE_ROW_BUILDINGS])))
        return false;
    return city_people_reachable(judge, city, years_played) &&
           city_counts_of_time_reachable(judge, city, months_played, years_played) &&
           edge_tile_reachable(judge, "entry", city.entry_x, city.entry_y, city.entry_offset, map, terrain) &&
           edge_tile_reachable(judge, "exit", city.exit_x, city.exit_y, city.exit_offset, map, terrain) &&
           saved_flood_reachable(judge, record_of<FloodState>(image.rows[SAVE_ROW_FLOOD]),
                                 image.state.version) &&
           buildings_reachable(judge, image, map) && figure_routes_reachable(judge, image);
}

bool map_file_values_reachable(const MapFileImage &image)
{
    // The forecast becomes the first year's flood of a mission started from the map; the effective quality
    // stands until the first flood is prepared.
    Judge judge(image.state.file_name);
    const FloodState flood = record_of<FloodState>(image.rows[MAP_ROW_FLOOD]);
    if (image.state.version < FLOOD_OWN_VERSION)
        return true;
    return flood_times_reachable(judge, "forecast", flood.next_start, flood.next_duration) &&
           flood_quality_reachable(judge, "forecast", flood.next_quality) &&
           (image.state.version < FLOOD_EFFECTIVE_VERSION ||
            flood_quality_reachable(judge, "effective", flood.effective_quality));
}

bool map_file_city_reachable(const MapFileImage &image)
{
    Judge judge(image.state.file_name);
    const ScenarioRecord scenario = record_of<ScenarioRecord>(image.rows[MAP_ROW_SCENARIO]);
    const MapShape map(scenario);
    // The city's entry and exit as the mission start gives them: a point the map leaves unset becomes the
    // middle of the map's east edge, an unset exit the entry.
    ScenarioPoint entry = scenario.entry_point;
    if (entry.x == SCENARIO_POINT_UNSET || entry.y == SCENARIO_POINT_UNSET)
        entry = {static_cast<int16_t>(scenario.map_width - 1), static_cast<int16_t>(scenario.map_height / 2)};
    ScenarioPoint exit = scenario.exit_point;
    if (exit.x == SCENARIO_POINT_UNSET || exit.y == SCENARIO_POINT_UNSET)
        exit = entry;
    const std::vector<uint8_t> &terrain = image.rows[MAP_ROW_TERRAIN];
    return edge_tile_reachable(judge, "entry", entry.x, entry.y, map.offset(entry.x, entry.y), map,
                               terrain) &&
           edge_tile_reachable(judge, "exit", exit.x, exit.y, map.offset(exit.x, exit.y), map, terrain);
}
