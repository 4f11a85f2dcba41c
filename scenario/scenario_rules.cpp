// The new-map defaults of the scenario record, the rules derived from it, the editor's cycling buttons
// and the repair after a load.
#include "scenario/scenario_rules.h"

#include "core/log.h"
#include "gfx/text_lookup.h"
#include "records/map_grid.h"
#include "records/settings_record.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace
{

// Works almost wholly on the one shared scenario_record, read and written in place. A new map
// starts with its points at the unset marker, and scenario_entry_exit_defaults later replaces that
// marker for entry and exit, the entry first because the exit may copy it. Repair after a load
// runs field by field through helpers that return 1 per changed field, so their sum is the repair
// count. Map width and height are repaired before the first tile and row skip, which are worked
// out from them.
constexpr int32_t NEW_MAP_START_YEAR = -500;
constexpr int32_t NEW_MAP_FUNDS = 1000;
constexpr int32_t NEW_MAP_RESCUE_FUNDS = 500;
constexpr int32_t NEW_MAP_RATING_GOAL = 10;
constexpr int32_t NEW_MAP_MILESTONES[3] = {10, 20, 30};
constexpr int32_t NEW_MAP_TEXT_GROUP = 44;
constexpr int32_t NEW_MAP_NAME_TEXT = 37;
constexpr int32_t NEW_MAP_DESCRIPTION_TEXT = 38;

// Callers add in 64 bits and narrow here, so a sum past the int32 range stops at its limit instead
// of overflowing.
int32_t clamp_to_int32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// T is deduced from both arguments, so the value must have exactly the element type. That is why
// the int32_t point arrays below are filled with int32_t{SCENARIO_POINT_UNSET}.
template <typename T, size_t N> void fill(T (&array)[N], T value)
{
    std::fill(std::begin(array), std::end(array), value);
}

void unset(ScenarioPoint &p)
{
    p.x = SCENARIO_POINT_UNSET;
    p.y = SCENARIO_POINT_UNSET;
}

void copy_text(char *out, size_t out_size, const char *text)
{
    // Clearing the whole field leaves no old text behind the new one and supplies the final NUL,
    // since strncpy below writes at most out_size - 1 bytes. A null text gives an empty string.
    std::memset(out, 0, out_size);
    if (text)
        std::strncpy(out, text, out_size - 1);
}

// Clamps a field to lo..hi (or puts in `fallback` when given one) and logs the repair.
template <typename T> int32_t repair(T &field, const char *name, int32_t lo, int32_t hi, int32_t fallback)
{
    int32_t v = field;
    if (v >= lo && v <= hi)
        return 0;
    // A fallback outside lo..hi counts as none, and the value moves to the nearer bound: 7 in 0..2
    // with NO_FALLBACK becomes 2, and -3 becomes 0.
    int32_t fixed = fallback >= lo && fallback <= hi ? fallback : std::clamp(v, lo, hi);
    log_writef("ERR:Scenario %s %d out of range %d..%d, using %d", name, v, lo, hi, fixed);
    field = static_cast<T>(fixed);
    return 1;
}

// Lies below the lower bound 0 of the calls that pass it, so repair can never take it as a real
// value.
constexpr int32_t NO_FALLBACK = std::numeric_limits<int32_t>::min();

int32_t repair_text(char *text, size_t size, const char *name)
{
    // Searches only the field's own bytes, so an unterminated text is not read past its end.
    if (std::memchr(text, 0, size))
        return 0;
    log_writef("ERR:Scenario %s has no end, cut to %d characters", name, static_cast<int>(size - 1));
    text[size - 1] = '\0';
    return 1;
}

} // namespace

void scenario_record_new_map_defaults(int32_t size_class)
{
    ScenarioRecord &s = scenario_record;
    const MapSizeClass &c = map_size_classes[std::clamp(size_class, 0, MAP_SIZE_CLASS_COUNT - 1)];
    s.map_width = c.width;
    s.map_height = c.height;
    s.map_first_tile = c.start_offset;
    s.map_row_skip = c.row_skip;
    copy_text(s.name, sizeof s.name, text_get(NEW_MAP_TEXT_GROUP, NEW_MAP_NAME_TEXT));
    copy_text(s.description, sizeof s.description, text_get(NEW_MAP_TEXT_GROUP, NEW_MAP_DESCRIPTION_TEXT));

    s.start_year = NEW_MAP_START_YEAR;
    s.funds = NEW_MAP_FUNDS;
    s.rescue_funds = NEW_MAP_RESCUE_FUNDS;
    std::copy(std::begin(NEW_MAP_MILESTONES), std::end(NEW_MAP_MILESTONES), s.milestone_years);
    // Only the first SCENARIO_NEW_MAP_ALLOWED entries are switched on; later ones are left as they
    // were.
    std::fill(s.allowed_buildings, s.allowed_buildings + SCENARIO_NEW_MAP_ALLOWED, int16_t{1});
    fill(s.rating_goals, NEW_MAP_RATING_GOAL);
    fill(s.rating_goals_enabled, uint8_t{1});
    s.granary_flag = 0;
    s.goal_houses_count = 0;
    s.time_limit_enabled = 0;
    s.time_limit_years = 0;
    s.survival_enabled = 0;
    s.survival_years = 0;
    s.goal_population_enabled = 0;
    s.goal_population = 0;

    unset(s.earthquake_point);
    unset(s.entry_point);
    unset(s.exit_point);
    unset(s.river_entry_point);
    unset(s.river_exit_point);
    fill(s.predator_points_x, SCENARIO_POINT_UNSET);
    fill(s.predator_points_y, SCENARIO_POINT_UNSET);
    fill(s.fishing_points_x, SCENARIO_POINT_UNSET);
    fill(s.fishing_points_y, SCENARIO_POINT_UNSET);
    fill(s.invasion_points_x, SCENARIO_POINT_UNSET);
    fill(s.invasion_points_y, SCENARIO_POINT_UNSET);
    fill(s.prey_points_x, int32_t{SCENARIO_POINT_UNSET});
    fill(s.prey_points_y, int32_t{SCENARIO_POINT_UNSET});
    fill(s.landing_points_x, int32_t{SCENARIO_POINT_UNSET});
    fill(s.landing_points_y, int32_t{SCENARIO_POINT_UNSET});
}

void scenario_entry_exit_defaults()
{
    ScenarioRecord &s = scenario_record;
    // One unset coordinate is enough to replace both. A map of 226 by 226 gets its entry at (225,
    // 113).
    if (s.entry_point.x == SCENARIO_POINT_UNSET || s.entry_point.y == SCENARIO_POINT_UNSET) {
        s.entry_point.x = static_cast<int16_t>(s.map_width - 1);
        s.entry_point.y = static_cast<int16_t>(s.map_height / 2);
    }
    // Must follow the entry step, so that an unset exit copies the entry just filled in and not
    // the marker.
    if (s.exit_point.x == SCENARIO_POINT_UNSET || s.exit_point.y == SCENARIO_POINT_UNSET)
        s.exit_point = s.entry_point;
}

void scenario_invasion_points_drop_outside()
{
    ScenarioRecord &s = scenario_record;
    const MapViewRecord &v = map_view_record;
    for (int i = 0; i < 16; i++) {
        // Points are stored relative to the map rectangle, so the map start is added for the test.
        // A point already at -1, -1 ends unchanged whichever way the test goes.
        if (!map_inside_playable(s.invasion_points_x[i] + v.map_start_x,
                                 s.invasion_points_y[i] + v.map_start_y)) {
            s.invasion_points_x[i] = SCENARIO_POINT_UNSET;
            s.invasion_points_y[i] = SCENARIO_POINT_UNSET;
        }
    }
}

int32_t scenario_end_year()
{
    const ScenarioRecord &s = scenario_record;
    int64_t years = SCENARIO_NO_END_YEARS;
    // The time limit wins when both are on: start year -500 with a limit of 20 gives -480,
    // whatever the survival years say.
    if (s.time_limit_enabled)
        years = s.time_limit_years;
    else if (s.survival_enabled)
        years = s.survival_years;
    return clamp_to_int32(int64_t{s.start_year} + years);
}

int32_t scenario_months_left(int32_t end_year, int32_t year, int32_t month)
{
    // Full years after the current one, held at 0 in the end year and later. End -480, year -482,
    // month 3 gives 1 full year and (1 + 1) * 12 - 3 = 21 months.
    int64_t whole_years = std::max<int64_t>(int64_t{end_year} - year - 1, 0);
    return clamp_to_int32((whole_years + 1) * 12 - month);
}

void scenario_god_known_cycle(int32_t god)
{
    if (god < 0 || god >= SCENARIO_GOD_COUNT)
        return;
    ScenarioRecord &s = scenario_record;
    // Only 0 and 1 step up; 2 and any stray value go back to 0.
    s.gods_known[god] =
        static_cast<int16_t>(s.gods_known[god] >= 0 && s.gods_known[god] < 2 ? s.gods_known[god] + 1 : 0);
    if (s.gods_known[god] == 0)
        s.large_temples_allowed[god] = 0;
}

void scenario_picture_cycle()
{
    int16_t &picture = scenario_record.picture;
    picture = static_cast<int16_t>(picture >= 0 && picture < SCENARIO_PICTURE_COUNT - 1 ? picture + 1 : 0);
}

int32_t scenario_record_validate()
{
    ScenarioRecord &s = scenario_record;
    int32_t repaired = 0;
    // The largest map is the fallback, as map_compute_bounds takes it: no later pass leaves the square.
    repaired += repair(s.map_width, "map width", 1, MAP_MAX_SIZE, MAP_MAX_SIZE);
    repaired += repair(s.map_height, "map height", 1, MAP_MAX_SIZE, MAP_MAX_SIZE);
    // The map is centred in the grid: half the spare rows above it, half the spare columns to its
    // left. This relies on the size repaired just above.
    int32_t first_tile =
        MAP_GRID_SIZE * ((MAP_GRID_SIZE - s.map_height) / 2) + (MAP_GRID_SIZE - s.map_width) / 2;
    // Lower bound, upper bound and fallback are the same, so any other value is replaced by the
    // computed one.
    repaired += repair(s.map_first_tile, "map first tile", first_tile, first_tile, first_tile);
    repaired += repair(s.map_row_skip, "map row skip", MAP_GRID_SIZE - s.map_width,
                       MAP_GRID_SIZE - s.map_width, MAP_GRID_SIZE - s.map_width);
    repaired += repair(s.enemy_nation, "enemy nation", 0, SCENARIO_ENEMY_NATIONS - 1, NO_FALLBACK);
    // Every rule keyed by climate treats values other than 0 and 2 as climate 1.
    repaired += repair(s.climate, "climate", 0, SCENARIO_CLIMATES - 1, 1);
    repaired += repair(s.picture, "picture", 0, SCENARIO_PICTURE_COUNT - 1, 0);
    repaired += repair(s.rank, "rank", 0, SCENARIO_MAX_RANK, NO_FALLBACK);
    for (int16_t &god : s.gods_known)
        repaired += repair(god, "god", 0, 2, NO_FALLBACK);
    repaired += repair_text(s.name, sizeof s.name, "name");
    repaired += repair_text(s.description, sizeof s.description, "description");
    return repaired;
}
