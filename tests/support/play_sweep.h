// A play sweep: a seeded game played as a player plays it, saved and loaded at random moments. A demo
// mission or demo map is started as the game starts it; buildings are chosen from its build menus (or from
// those of debug free-build) as the side panel offers them, and placed through the game's own construction
// at spots the placement accepts (roads, plots and clearing too, with the view turned now and then); the
// whole game tick runs for months. At random moments (mid-day, at a month's end through the month's
// autosave, during the flood) the game is saved and loaded through the real save and load path: every load
// must be taken without an "ERR:" line or a box, and the game after it must be the game saved (saved again
// at once, it holds the same chunks, but for what a load makes anew). Play goes on from the loaded game.
// The choices come from a seed, or, for the fuzz target, from its input bytes while they last.
#pragma once

#include "app/game_tick.h"
#include "cityview/view_hotkeys.h"
#include "core/int_queue.h"
#include "core/random.h"
#include "gfx/message_box.h"
#include "gfx/sprite_archive.h"
#include "map/build_menu.h"
#include "map/construction.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "map/map_spans.h"
#include "monument/pyramid.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "screens/command_window.h"
#include "sim/building_pools.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/mission_goals.h"
#include "sim/model_files.h"
#include "tools/demo_campaign.h"
#include "tools/demo_maps.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// The choices of a sweep: two bytes of the input each while they last, then a generator seeded with the
// seed (so a short input still plays a whole game).
class SweepDice
{
  public:
    explicit SweepDice(uint32_t seed, const uint8_t *bytes = nullptr, size_t size = 0)
        : state_(seed * 2654435761u ^ 0x9e3779b9u), bytes_(bytes), size_(size)
    {
        if (state_ == 0)
            state_ = 1;
    }
    // 0..n - 1; 0 when n is 1 or less.
    uint32_t below(uint32_t n)
    {
        if (n <= 1)
            return 0;
        uint32_t v;
        if (at_ + 2 <= size_) {
            v = static_cast<uint32_t>(bytes_[at_]) | static_cast<uint32_t>(bytes_[at_ + 1]) << 8;
            at_ += 2;
        } else {
            state_ ^= state_ << 13;
            state_ ^= state_ >> 17;
            state_ ^= state_ << 5;
            v = state_;
        }
        return v % n;
    }
    // low..high, both included.
    int32_t between(int32_t low, int32_t high)
    {
        return high <= low ? low : low + static_cast<int32_t>(below(static_cast<uint32_t>(high - low + 1)));
    }
    bool chance(uint32_t percent)
    {
        return below(100) < percent;
    }

  private:
    uint32_t state_;
    const uint8_t *bytes_;
    size_t size_;
    size_t at_ = 0;
};

// Where a sweep starts: a campaign mission from its start position in the mission pack (mission >= 0), or
// a demo map as the new-game list starts it.
struct SweepStart {
    std::string name;
    int32_t mission;
};

// Every start the demo tree offers: the campaign's missions, then the demo maps.
inline std::vector<SweepStart> play_sweep_starts()
{
    std::vector<SweepStart> starts;
    for (int32_t m = 0; m < demo_campaign_mission_count(); m++)
        starts.push_back({"mission " + std::to_string(m) + " on " + demo_maps[demo_campaign_map(m)].name, m});
    for (const DemoMap &map : demo_maps)
        starts.push_back({map.name, -1});
    return starts;
}

// The moments a game is saved at: the three the dice choose among, and the end of the run.
enum SweepMoment { SWEEP_MID_DAY, SWEEP_MONTH_END, SWEEP_FLOOD, SWEEP_RUN_END, SWEEP_MOMENTS };
constexpr int32_t SWEEP_CHOSEN_MOMENTS = SWEEP_RUN_END;
inline const char *sweep_moment_name(int32_t moment)
{
    static const char *const names[SWEEP_MOMENTS] = {"mid-day", "month's end", "flood", "run's end"};
    return moment >= 0 && moment < SWEEP_MOMENTS ? names[moment] : "?";
}

struct SweepSettings {
    int32_t months = 6;
    // Placements before the first tick, then a day's chance (percent) of one more.
    int32_t first_placements = 40;
    int32_t placement_chance = 40;
    // Spots tried for one building before it is given up.
    int32_t tries = 20;
    // Saves and loads over the run (the flood's only when the flood comes in the run).
    int32_t saves = 4;
    // Saved and loaded once more when the run ends.
    bool save_at_end = false;
    // -1: a choice of the dice; 0 the mission's own menus; 1 debug free-build.
    int32_t free_build = -1;
    int32_t difficulty = 2;
};

struct SweepReport {
    uint32_t seed = 0;
    std::string start;
    bool started = false;
    bool free_build = false;
    int32_t tried = 0;
    int32_t placed = 0;
    std::map<int32_t, int32_t> placed_by_type;
    int32_t saves[SWEEP_MOMENTS] = {};
    int32_t loads[SWEEP_MOMENTS] = {};
    int32_t days = 0;
    // Empty houses the loads made vacant plots of.
    int32_t emptied_houses = 0;
    int32_t peak_buildings = 0;
    int32_t peak_figures = 0;
    // What the sweep found: loads refused (with their "ERR:" lines) and loads that did not give back the
    // game saved.
    std::vector<std::string> refusals;
    std::vector<std::string> differences;
    std::vector<std::string> notes;

    bool clean() const
    {
        return started && refusals.empty() && differences.empty();
    }
    std::string text() const
    {
        std::string t = "seed " + std::to_string(seed) + " on " + start +
                        (free_build ? " (free build)" : "") + ": " + std::to_string(days) + " days, " +
                        std::to_string(placed) + " placements of " + std::to_string(tried) +
                        " chosen, at most " + std::to_string(peak_buildings) + " buildings and " +
                        std::to_string(peak_figures) + " figures\n  placed:";
        for (const auto &[type, n] : placed_by_type)
            t += " " +
                 (*building_type_name(type) ? std::string(building_type_name(type)) : std::to_string(type)) +
                 " x" + std::to_string(n);
        t += "\n  saved and loaded:";
        for (int32_t m = 0; m < SWEEP_MOMENTS; m++)
            t += " " + std::string(sweep_moment_name(m)) + " " + std::to_string(saves[m]) + "/" +
                 std::to_string(loads[m]);
        if (emptied_houses > 0)
            t += "\n  empty houses the loads made vacant plots of: " + std::to_string(emptied_houses);
        t += "\n  found:";
        if (refusals.empty() && differences.empty())
            t += " nothing";
        for (const std::string &line : refusals)
            t += "\n    refused: " + line;
        for (const std::string &line : differences)
            t += "\n    not the game saved: " + line;
        for (const std::string &line : notes)
            t += "\n  note: " + line;
        return t + "\n";
    }
};

namespace play_sweep_detail
{

inline int32_t &boxes()
{
    static int32_t n = 0;
    return n;
}

inline int32_t box_answer(const char *, const char *, int32_t)
{
    boxes()++;
    return 1;
}

inline std::vector<uint8_t> file_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline int32_t buildings_in_use()
{
    int32_t n = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++)
        n += g_buildings[id].state != BUILDING_STATE_FREE;
    return n;
}

inline int32_t figures_in_use()
{
    int32_t n = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++)
        n += figure_array[id].state != FIGURE_STATE_FREE;
    return n;
}

// The chunks of a saved game's bytes as a load decodes them (not judged); false when they do not read.
inline bool decoded(const std::vector<uint8_t> &bytes, SaveGameImage &image)
{
    if (bytes.empty())
        return false;
    FILE *f = fmemopen(const_cast<uint8_t *>(bytes.data()), bytes.size(), "rb");
    if (!f)
        return false;
    bool shown = false;
    const bool read = save_game_decode(f, image, "sweep", &shown);
    std::fclose(f);
    return read;
}

// Rows of the saved-game table the comparison reads.
constexpr int32_t ROW_PICTURES = 7;
constexpr int32_t ROW_EDGES = 8;
constexpr int32_t ROW_BUILDING_GRID = 9;
constexpr int32_t ROW_TERRAIN = 10;
constexpr int32_t ROW_CANAL_MARKS = 11;
constexpr int32_t ROW_BITFIELDS = 13;
constexpr int32_t ROW_CITIES = 28;
constexpr int32_t ROW_BUILDINGS = 32;
constexpr int32_t ROW_CAMERA_X = 43;
constexpr int32_t ROW_CAMERA_Y = 44;
constexpr int32_t ROW_HIGHEST_BUILDING = 93;
constexpr int32_t ROW_STORAGE = 113;
constexpr int32_t ROW_FERRY_QUEUES = 137;

template <typename T> T field_at(const std::vector<uint8_t> &row, size_t at)
{
    T value;
    std::memcpy(&value, row.data() + at, sizeof value);
    return value;
}

template <typename T> void field_clear(std::vector<uint8_t> &row, size_t at)
{
    std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(at), sizeof(T), 0);
}

// What a load makes anew from the rest of the game, as the game's own rules make it, where the running
// game may hold it otherwise; the comparison leaves it out:
// - the picture grid, and on tiles that name no building the cells of the pictures' squares (their place in
//   the square in the edge grid, the square's size in the bitfields' low four bits): the load draws every
//   picture again and lays the squares of ground, rock and the like over the whole map in row order, where
//   the running game laid them area by area as the land changed;
// - the camera: the load clamps it to the view's bounds computed anew;
// - the player city's list of its largest road networks: the load counts the networks from the roads as
//   they lie, where the running game counts them once a day (tick 7) and the flood, a new road or a
//   cleared one may have changed them since;
// - the canals' marks: the load's canal picker writes each canal tile's connection code there, which the
//   day's water update turns back into the canal's dry or wet mark;
// - the alternate-day toggle of Bast's temple complex: the complex's set-up, which the load runs, arms it;
// - the storage record or ferry queue a building gave up when the player cleared it: the load binds it to
//   that building again (unless a building placed since holds it), until the daily sweep takes the
//   building off the map;
// - the highest building id in use: the load counts it, where the running game counts it once a day (tick
//   10) and raises it as buildings are made.
inline void leave_out_what_a_load_makes_anew(SaveGameImage &image)
{
    for (int32_t row : {ROW_PICTURES, ROW_CAMERA_X, ROW_CAMERA_Y, ROW_HIGHEST_BUILDING})
        std::fill(image.rows[row].begin(), image.rows[row].end(), 0);
    const size_t city = sizeof(CityRecord) * CITY_PLAYER;
    field_clear<decltype(CityRecord::road_network_top)>(image.rows[ROW_CITIES],
                                                        city + offsetof(CityRecord, road_network_top));
    field_clear<decltype(CityRecord::temple_complex_bast_flag)>(
        image.rows[ROW_CITIES], city + offsetof(CityRecord, temple_complex_bast_flag));
    for (size_t o = 0; o < MAP_GRID_CELLS; o++) {
        if (field_at<int16_t>(image.rows[ROW_BUILDING_GRID], o * sizeof(int16_t)) == 0) {
            image.rows[ROW_EDGES][o] = 0;
            image.rows[ROW_BITFIELDS][o] &= 0xf0;
        }
        if (field_at<uint32_t>(image.rows[ROW_TERRAIN], o * sizeof(uint32_t)) & TERRAIN_CANAL)
            image.rows[ROW_CANAL_MARKS][o] = 0;
    }
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building b =
            field_at<Building>(image.rows[ROW_BUILDINGS], sizeof(Building) * static_cast<size_t>(id));
        if (b.state != BUILDING_STATE_CLEARED)
            continue;
        if (b.storage_record > 0 && b.storage_record < MAX_STORAGE_RECORDS)
            field_clear<uint8_t>(image.rows[ROW_STORAGE],
                                 sizeof(StorageRecord) * b.storage_record + offsetof(StorageRecord, in_use));
        if (b.ferry_queue > 0 && b.ferry_queue < FERRY_QUEUE_COUNT)
            field_clear<int32_t>(image.rows[ROW_FERRY_QUEUES],
                                 sizeof(IntQueue) * b.ferry_queue + offsetof(IntQueue, reserved_0));
    }
}

// The houses of a saved game that the load's set-up turns into vacant plots: a house without people that
// no disease emptied, above level 0 or merged from four plots (a merged one is split into four records).
// The game's deaths empty houses without that.
inline int32_t houses_a_load_empties(const SaveGameImage &image)
{
    int32_t n = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building b =
            field_at<Building>(image.rows[ROW_BUILDINGS], sizeof(Building) * static_cast<size_t>(id));
        n += b.state == BUILDING_STATE_IN_USE && b.house_class != 0 && b.pop <= 0 && b.disease_struck != 1 &&
             (b.type != BUILD_HOUSE1 || b.house_merged);
    }
    return n;
}

// The rows of two saved games that differ (what a load makes anew left out), each with its first
// differing byte: "row@offset ...".
inline std::string differing_rows(const std::vector<uint8_t> &first, const std::vector<uint8_t> &second)
{
    SaveGameImage a, b;
    if (!decoded(first, a) || !decoded(second, b))
        return "a file does not read back";
    leave_out_what_a_load_makes_anew(a);
    leave_out_what_a_load_makes_anew(b);
    std::string text;
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++) {
        if (a.rows[row] == b.rows[row])
            continue;
        size_t at = 0;
        while (at < a.rows[row].size() && at < b.rows[row].size() && a.rows[row][at] == b.rows[row][at])
            at++;
        text += (text.empty() ? "rows " : " ") + std::to_string(row) + "@" + std::to_string(at);
        // A grid's row names its first cell that differs, in map coordinates, and how many do.
        const SaveChunkDescriptor &d = save_chunk_table[row];
        if (d.record_count == MAP_GRID_CELLS && d.record_size > 0 &&
            a.rows[row].size() == b.rows[row].size()) {
            const size_t size = static_cast<size_t>(d.record_size);
            int32_t cells = 0;
            for (size_t c = 0; c < MAP_GRID_CELLS; c++)
                cells += std::memcmp(a.rows[row].data() + c * size, b.rows[row].data() + c * size, size) != 0;
            const int32_t cell = static_cast<int32_t>(at / size) - map_view_record.map_first_tile;
            text += " (" + std::to_string(cells) + " cells from (" + std::to_string(cell % MAP_GRID_SIZE) +
                    ", " + std::to_string(cell / MAP_GRID_SIZE) + "))";
        }
    }
    return text;
}

// The "ERR:" lines the log gained since it held `from` bytes.
inline std::string errors_since(size_t from)
{
    const std::vector<uint8_t> log = file_bytes("status.txt");
    std::string text(log.begin() + static_cast<std::ptrdiff_t>(from < log.size() ? from : 0), log.end());
    std::string errors;
    for (size_t at = text.find("ERR:"); at != std::string::npos; at = text.find("ERR:", at + 1)) {
        const size_t end = text.find('\n', at);
        errors += (errors.empty() ? "" : " | ") + text.substr(at, end == std::string::npos ? end : end - at);
    }
    return errors;
}

inline size_t log_size()
{
    return file_bytes("status.txt").size();
}

// The tiles a try aims at: near the town's roads, on the shore, on rock, on the flood plain, anywhere.
struct TilePools {
    std::vector<int32_t> shore, rock, floodplain;

    void collect()
    {
        shore.clear();
        rock.clear();
        floodplain.clear();
        const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++) {
                const uint32_t t = terrain_grid[map_grid_offset(x, y)];
                if (t & TERRAIN_OFFMAP)
                    continue;
                const int32_t tile = y * w + x;
                if (t & TERRAIN_ROCK)
                    rock.push_back(tile);
                if (t & TERRAIN_FLOODPLAIN)
                    floodplain.push_back(tile);
                if (t & TERRAIN_WATER)
                    continue;
                bool by_water = false;
                for (const auto &[dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    by_water = by_water || (map_tile_in_rect(x + dx, y + dy) &&
                                            (terrain_grid[map_grid_offset(x + dx, y + dy)] & TERRAIN_WATER));
                if (by_water)
                    shore.push_back(tile);
            }
    }
    // The tiles that carry the terrain bit now.
    static std::vector<int32_t> with(uint32_t bit)
    {
        std::vector<int32_t> tiles;
        const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++)
                if (terrain_grid[map_grid_offset(x, y)] & bit)
                    tiles.push_back(y * w + x);
        return tiles;
    }
};

// The cursor over the tile, as the city view reports the tile under the mouse: the construction tile
// follows it unless locked, a pyramid's snaps to where it fits and a ferry landing's verdict is taken.
inline void aim(int32_t x, int32_t y)
{
    MapViewRecord &v = map_view_record;
    const int32_t offset = map_grid_offset(x, y);
    v.cursor_grid_offset = offset;
    v.cursor_x = x;
    v.cursor_y = y;
    if (!construction_tile_locked) {
        construction_tile = ConstructionTile{offset, x, y};
        if (construction_type == BUILD_PYRAMID)
            pyramid_site_snap();
    }
    if (construction_type == BUILD_FERRY)
        ferry_site_update(construction_tile.x, construction_tile.y);
}

// A build item as the side panel offers it: an enabled build button, then an offered row of its list
// (and of the list a group row opens) until a build type is chosen; 0 when nothing is offered.
inline int32_t choose_from_menus(SweepDice &dice)
{
    construction_cancel_click();
    std::vector<int32_t> categories;
    const int32_t open = build_menu_category;
    for (int32_t i = 0; i < BUILD_MENU_BUTTONS; i++) {
        build_menu_category = build_menu_button_categories[i];
        if (build_menu_count_available() > 0)
            categories.push_back(build_menu_button_categories[i]);
    }
    build_menu_category = open;
    if (categories.empty())
        return 0;
    button_param1 = categories[dice.below(static_cast<uint32_t>(categories.size()))];
    build_menu_open_category();
    for (int32_t depth = 0; depth < 4 && construction_type == 0; depth++) {
        std::vector<int32_t> rows;
        for (int32_t i = build_menu_next_enabled(build_menu_category, -1); i >= 0;
             i = build_menu_next_enabled(build_menu_category, i))
            rows.push_back(i);
        if (rows.empty())
            return 0;
        button_param1 = rows[dice.below(static_cast<uint32_t>(rows.size()))] + 1;
        build_menu_select_item();
    }
    return construction_type;
}

// What a placement changes: the buildings in use, the money, a ferry waiting for its partner.
struct PlacementMark {
    int32_t buildings = buildings_in_use();
    int32_t treasury = city_current().treasury;
    int32_t pairing = ferry_pairing_state;
    bool operator==(const PlacementMark &) const = default;
};

// One press, drag and release from (x0, y0) to (x1, y1) with the chosen type; true when it built.
inline bool press_drag_release(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const PlacementMark before;
    aim(x0, y0);
    construction_mouse_down();
    aim(x1, y1);
    construction_mouse_drag();
    construction_mouse_up();
    return !(PlacementMark{} == before);
}

// A tile to aim at: a road tile, a tile near one, a wall, the shore, rock, the flood plain, or anywhere.
inline void pick_tile(SweepDice &dice, const TilePools &pools, const std::vector<int32_t> &roads,
                      const std::vector<int32_t> &walls, int32_t *x, int32_t *y)
{
    const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
    const uint32_t pool = dice.below(100);
    const std::vector<int32_t> *from = pool < 55   ? &roads
                                       : pool < 60 ? &walls
                                       : pool < 75 ? &pools.shore
                                       : pool < 83 ? &pools.rock
                                       : pool < 91 ? &pools.floodplain
                                                   : nullptr;
    if (from && !from->empty()) {
        const int32_t tile = (*from)[dice.below(static_cast<uint32_t>(from->size()))];
        *x = tile % w;
        *y = tile / w;
        // Beside a road more often than on it.
        if (from == &roads && pool >= 25) {
            *x += dice.between(-4, 4);
            *y += dice.between(-4, 4);
        }
    } else {
        *x = dice.between(0, w - 1);
        *y = dice.between(0, h - 1);
    }
    *x = std::max(0, std::min(w - 1, *x));
    *y = std::max(0, std::min(h - 1, *y));
}

// One building chosen from the menus and placed where the placement accepts it (a ferry's partner landing
// on a shore of its own); false when every spot tried was refused.
inline bool place_one(SweepDice &dice, const SweepSettings &settings, const TilePools &pools,
                      SweepReport &report)
{
    // Money as the debug command gives it, while the city runs short.
    while (city_current().treasury < 5000) {
        const int32_t before = city_current().treasury;
        command_add_money();
        if (city_current().treasury == before)
            break;
    }
    const int32_t type = choose_from_menus(dice);
    if (type == 0)
        return false;
    report.tried++;
    const std::vector<int32_t> roads = TilePools::with(TERRAIN_ROAD);
    const std::vector<int32_t> walls = TilePools::with(TERRAIN_WALL);
    const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
    const bool drags = construction_builds_by_drag(type);
    for (int32_t attempt = 0; attempt < settings.tries; attempt++) {
        int32_t x0, y0;
        pick_tile(dice, pools, roads, walls, &x0, &y0);
        int32_t x1 = x0, y1 = y0;
        if (drags) {
            const int32_t reach = type == BUILD_DIG ? 2 : 10;
            if (dice.chance(50))
                x1 += dice.between(-reach, reach);
            if (dice.chance(50))
                y1 += dice.between(-reach, reach);
            x1 = std::max(0, std::min(w - 1, x1));
            y1 = std::max(0, std::min(h - 1, y1));
        }
        if (!press_drag_release(x0, y0, x1, y1))
            continue;
        if (type == BUILD_FERRY && ferry_pairing_state == FERRY_PAIRING_WAITING) {
            // The partner landing on another stretch of shore; none found leaves the pairing to the
            // next choice, which drops the first landing.
            for (int32_t k = 0; k < settings.tries && ferry_pairing_state == FERRY_PAIRING_WAITING; k++) {
                int32_t px, py;
                pick_tile(dice, pools, roads, walls, &px, &py);
                press_drag_release(px, py, px, py);
            }
        }
        report.placed++;
        report.placed_by_type[type]++;
        return true;
    }
    return false;
}

} // namespace play_sweep_detail

// Starts the game of the start as the game starts it, with the model files of the difficulty read as
// start-up reads them; false when it did not start.
inline bool play_sweep_begin(const SweepStart &start, int32_t difficulty)
{
    settings_record_defaults(settings_record);
    settings_record.difficulty = static_cast<uint8_t>(difficulty);
    settings_record.custom_map_flag = start.mission < 0 ? 1 : 0;
    if (start.mission >= 0) {
        settings_record.campaign_mission = static_cast<int8_t>(start.mission);
        mission_start_mode = MISSION_START_PERIOD_BEGUN;
    } else {
        mission_start_mode = MISSION_START_CUSTOM_MAP;
    }
    // The start-up's sprite archives, once: the pictures the game and a load's rebuild give the tiles are
    // the real ones.
    if (sprite_image_count <= 1 && (!sprite_archive_load_next(sprite_startup_archive_names) ||
                                    !sprite_archives_load_remaining(sprite_startup_archive_names)))
        return false;
    if (!building_model_load() || !figure_model_load() || !tax_sentiment_model_load())
        return false;
    const int32_t started = start.mission >= 0 ? mission_start("", 1) : mission_start(start.name.c_str(), 0);
    return started == MISSION_STARTED;
}

// The game saved now through the player's path (or, at a month's end, the autosave the month's end
// wrote), loaded through the file dialog's, and saved again: the load must be taken without a word, and
// the second file must hold the chunks of the first. Play goes on from the loaded game (or, after a
// refusal, from the running one the load kept).
inline void play_sweep_save_and_load(int32_t moment, SweepReport &report)
{
    using namespace play_sweep_detail;
    const std::string path = moment == SWEEP_MONTH_END ? SAVE_AUTOSAVE_NAME : "sweep.sav";
    if (moment != SWEEP_MONTH_END)
        save_game_write_start(path.c_str());
    if (save_game_write_finish() != SAVE_GAME_OK) {
        report.notes.push_back(std::string("a ") + sweep_moment_name(moment) + " save failed");
        return;
    }
    report.saves[moment]++;
    const std::vector<uint8_t> saved = file_bytes(path);
    char when[96];
    std::snprintf(when, sizeof when, "%s, tick %d of day %d of month %d of %d", sweep_moment_name(moment),
                  game_tick_number, game_day, game_month, game_year);
    const size_t log_before = log_size();
    const int32_t boxes_before = boxes();
    const int32_t loaded = save_game_load(path.c_str());
    const std::string errors = errors_since(log_before);
    if (loaded != SAVE_GAME_OK || !errors.empty() || boxes() != boxes_before) {
        report.refusals.push_back(std::string(when) + ": " + (errors.empty() ? "no ERR line" : errors));
        return;
    }
    report.loads[moment]++;
    save_game_write_start("sweep_again.sav");
    save_game_write_finish();
    std::vector<uint8_t> first = saved;
    SaveGameImage image;
    if (const int32_t emptied = decoded(saved, image) ? houses_a_load_empties(image) : 0; emptied > 0) {
        // The load made vacant plots of empty houses, as its set-up does: the game from then on is the one
        // the load made, which a second load must give back.
        report.emptied_houses += emptied;
        first = file_bytes("sweep_again.sav");
        if (save_game_load("sweep_again.sav") != SAVE_GAME_OK) {
            report.refusals.push_back(std::string(when) + ", saved again: " + errors_since(log_before));
            return;
        }
        save_game_write_start("sweep_again.sav");
        save_game_write_finish();
    }
    const std::string rows = differing_rows(first, file_bytes("sweep_again.sav"));
    if (!rows.empty())
        report.differences.push_back(std::string(when) + ": " + rows);
}

// One sweep: the start and the free-build choice drawn from the dice (unless the settings fix them), the
// town placed and played for the months with its saves and loads. The caller's working folder holds the
// demo tree; what the sweep leaves running is the last game played.
inline SweepReport play_sweep_run(uint32_t seed, const SweepSettings &settings,
                                  const uint8_t *bytes = nullptr, size_t size = 0, int32_t start_index = -1)
{
    using namespace play_sweep_detail;
    SweepReport report;
    report.seed = seed;
    SweepDice dice(seed, bytes, size);
    const std::vector<SweepStart> starts = play_sweep_starts();
    const SweepStart &start = starts[start_index >= 0 ? static_cast<size_t>(start_index) % starts.size()
                                                      : dice.below(static_cast<uint32_t>(starts.size()))];
    report.start = start.name;
    message_box_set_answer_hook(box_answer);
    plat_srand(seed);
    random_seed();
    if (!play_sweep_begin(start, settings.difficulty)) {
        report.notes.push_back("the game did not start");
        message_box_set_answer_hook(nullptr);
        return report;
    }
    report.started = true;
    report.free_build = settings.free_build < 0 ? dice.chance(50) : settings.free_build == 1;
    debug_free_build = report.free_build ? 1 : 0;
    build_menu_update_availability();
    build_menu_refresh();
    settings_record.autosave = 0;

    TilePools pools;
    pools.collect();
    for (int32_t k = 0; k < settings.first_placements; k++)
        place_one(dice, settings, pools, report);

    const int32_t ticks = settings.months * GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY;
    // The next save: its moment and, for a mid-day one, the tick it falls on; a flood save waits for the
    // rising, high or receding water and a few ticks into it.
    const int32_t spacing = std::max(1, ticks / std::max(1, settings.saves));
    int32_t moment = -1, due = 0, saves_left = settings.saves;
    auto next_save = [&](int32_t now) {
        if (saves_left-- <= 0) {
            moment = -1;
            return;
        }
        moment = static_cast<int32_t>(dice.below(SWEEP_CHOSEN_MOMENTS));
        due = now + dice.between(spacing / 2, spacing);
        settings_record.autosave = 0;
    };
    next_save(0);
    for (int32_t t = 0; t < ticks; t++) {
        if (game_tick_number == 0 && dice.chance(static_cast<uint32_t>(settings.placement_chance))) {
            place_one(dice, settings, pools, report);
            if (dice.chance(5))
                view_rotate_key(static_cast<int32_t>(dice.below(2)));
        }
        // The month's autosave is switched on for the month's end the save waits for.
        if (moment == SWEEP_MONTH_END && t >= due)
            settings_record.autosave = 1;
        const int32_t month = game_month;
        game_tick();
        if (mission_result == MISSION_WON) {
            // The victory window's button that goes on governing.
            mission_continue_governing(1);
        } else if (mission_result == MISSION_LOST) {
            report.notes.push_back("the mission was lost on day " + std::to_string(game_total_days));
            break;
        }
        report.peak_buildings = std::max(report.peak_buildings, buildings_in_use());
        report.peak_figures = std::max(report.peak_figures, figures_in_use());
        if (moment < 0 || t < due)
            continue;
        // A flood the run will not see in half a year (its year's flood is past) gives way to a mid-day save.
        if (moment == SWEEP_FLOOD && t - due > 6 * GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY)
            moment = SWEEP_MID_DAY;
        const int32_t phase = flood_phase();
        const bool now = moment == SWEEP_MID_DAY ? game_tick_number != 0
                         : moment == SWEEP_FLOOD ? phase >= 2 && phase <= 4 && dice.chance(2)
                                                 : game_month != month;
        if (!now)
            continue;
        play_sweep_save_and_load(moment, report);
        next_save(t);
    }
    report.days = game_total_days;
    settings_record.autosave = 0;
    if (settings.save_at_end && mission_result == MISSION_GOES_ON)
        play_sweep_save_and_load(SWEEP_RUN_END, report);
    save_game_write_finish();
    construction_cancel_click();
    debug_free_build = 0;
    message_box_set_answer_hook(nullptr);
    return report;
}
