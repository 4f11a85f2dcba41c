// Map files: writing the 24 chunks, reading them whole into a staging image before anything live changes,
// the upgrades of older files, and the reset after a map is set up.
#include "scenario/map_file.h"

#include "cityview/camera.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/random.h"
#include "figure/figure_reset.h"
#include "gfx/message_box.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_lookup.h"
#include "map/construction.h"
#include "map/construction_state.h"
#include "map/floodplain_rules.h"
#include "map/groundwater.h"
#include "map/terrain_images.h"
#include "map/vegetation.h"
#include "map/view_rotation.h"
#include "monument/monument_slots.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/flood_state.h"
#include "records/map_grid.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/terrain_shape.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/chunk_compression.h"
#include "scenario/empire_objects.h"
#include "scenario/loaded_values.h"
#include "scenario/scenario_events.h"
#include "scenario/scenario_rules.h"
#include "scenario/trade_routes.h"
#include "sim/building_lifecycle.h"
#include "sim/city_ratings.h"
#include "sim/farm.h"
#include "sim/flood.h"
#include "sim/terrain_buildings.h"

#include <cstring>
#include <string>
#include <strings.h>

int32_t chunk_file_version = MAP_FILE_VERSION;

namespace
{
// Where each row's bytes live; rows 0..3 describe the file and rows 10 and 11 are the random registers,
// which are set through the generator.
void *row_home(int32_t row)
{
    switch (row) {
    case 4:
        return image_grid;
    case 5:
        return edge_grid;
    case 6:
        return terrain_grid;
    case 7:
        return bitfields_grid;
    case 8:
        return random_grid;
    case 9:
        return height_grid;
    case 12:
        return &map_view_record.camera_x;
    case 13:
        return &map_view_record.camera_y;
    case 14:
        return &scenario_record;
    case 15:
        return fertility_grid;
    case 16:
        return &scenario_event_list;
    case 17:
        return empire_descriptors;
    case 18:
        return empire_objects;
    case 19:
        return trade_routes;
    case 20:
        return vegetation_growth_grid;
    case 21:
        return &flood_state;
    case 22:
        return trade_prices;
    case 23:
        return groundwater_grid;
    default:
        return nullptr;
    }
}

int32_t row_length(int32_t row)
{
    return map_chunk_table[row].record_size * map_chunk_table[row].record_count;
}

// The magic word is kept as a string of at most four characters and compared without regard to case.
bool magic_accepted(const uint8_t bytes[4])
{
    char magic[8] = {};
    std::memcpy(magic, bytes, 4);
    return strcasecmp(magic, MAP_FILE_MAGIC) == 0;
}

void refuse_message()
{
    message_box_run(text_get(5, 25), text_get(5, 24), 0);
}

int32_t read_i32(const std::vector<uint8_t> &bytes)
{
    int32_t v = 0;
    std::memcpy(&v, bytes.data(), sizeof v);
    return v;
}

// The upgrades of map files written by older versions.
void upgrade(int32_t version)
{
    if (version <= 116) {
        for (int32_t i = 0; i < SCENARIO_ALLOWED_BUILDINGS; i++)
            scenario_record.allowed_buildings[i] = i < 50 ? 1 : 0;
    }
    if (version < 118) {
        static constexpr uint8_t role_remap[EMPIRE_ROLE_COUNT] = {4, 0, 1, 4, 6, 4, 6};
        for (EmpireObject &o : empire_objects)
            if (o.in_use && o.kind == EMPIRE_OBJECT_CITY && o.role < EMPIRE_ROLE_COUNT)
                o.role = role_remap[o.role];
    }
    if (version < 125)
        flood_state_init(flood_state);
    if (version < 144)
        for (ScenarioEvent &e : scenario_event_list.events)
            std::memset(e.reason_mode, 6, sizeof e.reason_mode);
}

// Fields of the read arrays that later code uses as indices or counts, brought into range.
void validate_loaded(const char *path)
{
    scenario_record_validate();
    if (scenario_event_list.count != scenario_event_count()) {
        log_writef("ERR:%s: %d events, using %d", path, scenario_event_list.count, scenario_event_count());
        scenario_event_list.count = scenario_event_count();
    }
    current_empire = scenario_record.empire_id;
    empire_objects_validate(path);
}
} // namespace

int32_t map_file_read(const char *path, MapFileImage &image)
{
    data_dir_restore();
    FILE *file = file_open(path, "rb");
    if (!file) {
        image.state = ChunkFileState{};
        image.state.file_name = path;
        log_writef("ERR:Map file %s could not be opened", path);
        return MAP_FILE_NOT_OPENED;
    }
    const int32_t result = map_file_read_from(file, path, image);
    std::fclose(file);
    return result;
}

int32_t map_file_read_from(FILE *file, const char *name, MapFileImage &image)
{
    image.state = ChunkFileState{};
    image.state.file_name = name;
    for (int32_t row = 0; row < MAP_CHUNK_COUNT; row++)
        image.rows[row].assign(static_cast<size_t>(row_length(row)), 0);
    // A chunk the file leaves all zero keeps the flood defaults rather than zeros.
    FloodState defaults = flood_state;
    flood_state_init(defaults);
    std::memcpy(image.rows[21].data(), &defaults, sizeof defaults);

    bool ok = std::fread(image.rows[0].data(), 1, 4, file) == 4;
    if (!ok) {
        log_writef("ERR:Map file %s is shorter than its magic word", name);
    } else if (!magic_accepted(image.rows[0].data())) {
        log_writef("ERR:Map file %s does not begin with %s", name, MAP_FILE_MAGIC);
        ok = false;
    }
    bool too_old = false;
    for (int32_t row = 1; ok && row < MAP_CHUNK_COUNT; row++) {
        ok = save_chunk_read(file, map_chunk_table, row, row == 16 ? event_list_converters : nullptr,
                             image.state, image.rows[row].data());
        if (ok && row == 1) {
            image.state.version = read_i32(image.rows[1]);
            too_old = !chunk_file_version_supported(image.state);
            ok = !too_old;
        } else if (ok && row == 2) {
            image.state.stored_count = read_i32(image.rows[2]);
        } else if (ok && row == 3) {
            std::memcpy(image.state.stored_table, image.rows[3].data(), sizeof image.state.stored_table);
            // The random registers and the scenario record make the map, with its grids.
            ok = chunk_file_table_readable(image.state, map_chunk_table, MAP_CHUNK_COUNT, {10, 11, 14});
        }
    }
    if (ok) {
        const ChunkFileMap map{image.rows[14].data(), image.rows[6].data(), image.rows[4].data(),
                               static_cast<uint32_t>(read_i32(image.rows[10])),
                               static_cast<uint32_t>(read_i32(image.rows[11]))};
        ok = chunk_file_map_sound(image.state, map) && map_file_values_reachable(image);
    }
    if (ok)
        return MAP_FILE_LOADED;
    if (!too_old)
        refuse_message(); // the version check shows its own
    return MAP_FILE_REFUSED;
}

void map_file_image_apply(MapFileImage &image)
{
    chunk_file_version = image.state.version;
    trade_routes_release_paths();
    for (int32_t row = 4; row < MAP_CHUNK_COUNT; row++) {
        if (void *home = row_home(row))
            std::memcpy(home, image.rows[row].data(), image.rows[row].size());
    }
    terrain_shape_changed();
    random_registers_set(static_cast<uint32_t>(read_i32(image.rows[10])),
                         static_cast<uint32_t>(read_i32(image.rows[11])));
    trade_routes_rebuild_all();
    upgrade(image.state.version);
    validate_loaded(image.state.file_name);
}

bool map_file_encode(std::vector<uint8_t> &out)
{
    const int32_t hut = sprite_group_first_image(IMAGE_GROUP_NATIVE_HUT);
    scenario_record.terrain_building_images[0] = hut;
    scenario_record.terrain_building_images[1] = hut + 2;
    scenario_record.terrain_building_images[2] = sprite_group_first_image(IMAGE_GROUP_NATIVE_FIELD);
    data_dir_restore();
    chunk_file_version = MAP_FILE_VERSION;
    map_terrain_context_refresh_all();
    map_water_distance_update();
    map_fertility_update_all();
    map_tiles_bit10_to_trees();
    trade_routes_release_paths();
    // The entry and exit markers are pictures on rock the map does not own: a file that kept them could
    // never take them off again.
    map_edge_markers_save_begin();

    SaveChunkDescriptor stored[SAVE_DESCRIPTOR_ROWS] = {};
    std::memcpy(stored, map_chunk_table, sizeof map_chunk_table);
    const int32_t version = MAP_FILE_VERSION;
    const int32_t count = MAP_CHUNK_COUNT;
    uint32_t reg_a = 0, reg_b = 0;
    random_registers_get(&reg_a, &reg_b);
    char magic[4] = {'M', 'A', 'P', 'S'};

    bool ok = true;
    FILE *file = std::tmpfile();
    if (!file) {
        log_writef("ERR:No temporary file for the map");
        ok = false;
    }
    for (int32_t row = 0; ok && row < MAP_CHUNK_COUNT; row++) {
        const void *data = row_home(row);
        switch (row) {
        case 0:
            data = magic;
            break;
        case 1:
            data = &version;
            break;
        case 2:
            data = &count;
            break;
        case 3:
            data = stored;
            break;
        case 10:
            data = &reg_a;
            break;
        case 11:
            data = &reg_b;
            break;
        default:
            break;
        }
        const int32_t length = row_length(row);
        if (map_chunk_table[row].compressed)
            ok = chunk_write_compressed(file, data, length) == 1;
        else
            ok = std::fwrite(data, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
    }
    if (ok) {
        const long size = std::ftell(file);
        out.assign(static_cast<size_t>(size > 0 ? size : 0), 0);
        std::rewind(file);
        ok = size > 0 && std::fread(out.data(), 1, out.size(), file) == out.size();
    }
    if (file)
        std::fclose(file);
    map_edge_markers_save_end();
    trade_routes_rebuild_all();
    return ok;
}

int32_t map_file_write(const char *path)
{
    std::vector<uint8_t> bytes;
    if (!map_file_encode(bytes)) {
        log_writef("ERR:Map file %s could not be written", path);
        return 1;
    }
    if (!file_write_all(path, bytes.data(), static_cast<int32_t>(bytes.size()))) {
        log_writef("ERR:Map file %s could not be written", path);
        // The editor's save failed silently before: the player is told, with the reason.
        const std::string text =
            "The map was not saved: " + file_write_failure_text(file_write_last_failure()) + ".";
        message_box_run("Map not saved", text.c_str(), 0);
        return 1;
    }
    return 0;
}

void map_file_load_image(MapFileImage &image, int32_t preview)
{
    map_file_image_apply(image);
    current_empire = empire_current_index();
    if (!preview) {
        pyramid_load_kind_sprites();
        monument_archive_load_extra();
        enemy_nation_load();
    }
    if (editor_mode)
        scenario_record.rating_goals[2] = static_cast<int32_t>(city_monument_rating(1));
}

int32_t map_file_load(const char *path, int32_t preview)
{
    MapFileImage image;
    const int32_t result = map_file_read(path, image);
    if (result == MAP_FILE_LOADED)
        map_file_load_image(image, preview);
    return result;
}

bool map_file_check(const char *path)
{
    char name[300] = {};
    std::snprintf(name, sizeof name, "%s", path);
    path_set_extension(name, sizeof name, "map");
    if (!std::strchr(name, '.')) {
        // A name without a dot gets the extension appended.
        std::snprintf(name, sizeof name, "%s.map", path);
    }
    return file_exists(name);
}

void map_loaded_scenario_reset()
{
    // Every picture is drawn again, but for the native villages': a map file keeps its huts, chief's huts
    // and fields only as pictures on building tiles, which the set-up turns into buildings after this
    // reset. Cleared here, the village would be gone.
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        if (!(terrain_grid[o] & TERRAIN_BUILDING) || building_grid[o] != 0 ||
            !terrain_building_image_is_native(image_grid[o]))
            image_grid[o] = 0;
    map_tiles_bit10_to_trees();
    flood_state_begin_year(flood_state);
    if (chunk_file_version < 145) {
        water_derived_dirty = 1;
        map_water_distance_update();
    }
    std::memset(vegetation_growth_grid, 255, sizeof(vegetation_growth_grid));
    vegetation_grow();
    flood_build_tile_levels(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
    for (int32_t e = 0; e < scenario_event_count(); e++)
        scenario_event_randomise(e);
    for (int16_t e = 0; e < SCENARIO_EVENT_SLOTS; e++)
        scenario_event_list.events[e].id = e;
    obelisk_load_all_sprites();
    CityRecord &city = city_current();
    city.has_festival_square = 0;
    city.festival_square_x = -1;
    city.festival_square_y = -1;
    empire_objects_set_images();
    empire_city_icons_set();
    // The routes' end cities are found by the city pictures' boxes, which the pictures just set.
    trade_routes_rebuild_all();
    for (EmpireObject &o : empire_objects)
        if (o.in_use && o.kind == EMPIRE_OBJECT_CITY)
            o.route_open = 0;
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++)
        trade_cities[t].route_open = 0;
    chunk_file_version = MAP_FILE_VERSION;
    camera_bounds_compute();
    construction_warship_wharf_count = city_count_type_182();
    // The clear of the city-record fields of files before version 150 follows here in the saved games'
    // order; the version was set to 150 just above, and a map file holds no city record anyway.
}
