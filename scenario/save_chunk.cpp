// Ties the saved-game chunk table to the records and arrays it stores: a failing assert here means the
// array no longer matches the chunk that files hold for it, and old saves would load shifted.
#include "scenario/save_chunk.h"

#include "core/log.h"
#include "core/random.h"
#include "gfx/message_box.h"
#include "gfx/text_lookup.h"
#include "records/empire.h"
#include "records/figure.h"
#include "records/flood_state.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/chunk_compression.h"
#include "sim/city_message.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr bool chunk_holds(int row, size_t record_size, size_t record_count)
{
    return save_chunk_table[row].record_size == static_cast<int32_t>(record_size) &&
           save_chunk_table[row].record_count == static_cast<int32_t>(record_count);
}
} // namespace

static_assert(chunk_holds(6, sizeof(SaveChunkDescriptor), SAVE_DESCRIPTOR_ROWS));
static_assert(chunk_holds(21, sizeof(Figure), MAX_FIGURES));
static_assert(chunk_holds(22, sizeof(route_pool_owners[0]), ROUTE_POOL_SLOTS));
static_assert(chunk_holds(23, 1, sizeof(route_pool_directions)));
static_assert(chunk_holds(24, sizeof(Formation), MAX_FORMATIONS));
static_assert(chunk_holds(75, sizeof(ScenarioRecord), 1));
static_assert(chunk_holds(77, sizeof(CityMessage), MAX_CITY_MESSAGES));
static_assert(chunk_holds(113, sizeof(StorageRecord), MAX_STORAGE_RECORDS));
static_assert(chunk_holds(134, sizeof(int32_t), SETTINGS_PER_GAME_VALUES));
static_assert(chunk_holds(143, sizeof(TradeRoute), MAX_TRADE_ROUTES));
static_assert(chunk_holds(147, sizeof(FloodState), 1));
static_assert(chunk_holds(50, sizeof(TradeCity), MAX_TRADE_CITIES));
static_assert(chunk_holds(53, sizeof(TradePrice), RESOURCE_COUNT));
static_assert(chunk_holds(114, sizeof(route_quotas[0]), TRADE_QUOTA_ROUTES));
static_assert(chunk_holds(115, sizeof(route_traded_amounts[0]), TRADE_QUOTA_ROUTES));
static_assert(chunk_holds(136, sizeof(ScenarioEventList), 1));
static_assert(chunk_holds(141, sizeof(EmpireDescriptor), EMPIRE_COUNT));
static_assert(chunk_holds(142, sizeof(EmpireObject), MAX_EMPIRE_OBJECTS));
static_assert(chunk_holds(174, sizeof(settings_record.difficulty), 1));

// ---- reading one chunk ------------------------------------------------------------------------------

namespace
{
// True when the packed chunk at the file's position is the bare word 0, the form that stands for a chunk
// of zeros; the position is left where it was.
bool packed_chunk_absent(FILE *file)
{
    uint8_t word[4] = {};
    const size_t got = std::fread(word, 1, sizeof word, file);
    if (got > 0)
        std::fseek(file, -static_cast<long>(got), SEEK_CUR);
    return got == sizeof word && (word[0] | word[1] | word[2] | word[3]) == 0;
}

// Reads length bytes, packed or as they are, into destination.
bool read_bytes(FILE *file, bool compressed, uint8_t *destination, int32_t length,
                const ChunkFileState &state, int32_t row)
{
    if (compressed) {
        // Zero chunks: no writer of these files stores a chunk as the bare word 0, and a file of such words
        // holds nothing of a game; read as chunks of zeros they would load an empty game over the running
        // one.
        if (length > 0 && packed_chunk_absent(file)) {
            log_writef("ERR:%s: chunk %d of %d bytes is not in the file (its packed word is 0)",
                       state.file_name, row, length);
            return false;
        }
        if (chunk_read_compressed(file, destination, length))
            return true;
        log_writef("ERR:%s: packed chunk %d of %d bytes could not be read", state.file_name, row, length);
        return false;
    }
    if (length == 0 ||
        std::fread(destination, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length))
        return true;
    log_writef("ERR:%s: the file ends inside chunk %d of %d bytes", state.file_name, row, length);
    return false;
}

// Record i of size `from` at i * from moves to i * to, keeping min(from, to) bytes and zeroing the rest;
// records grow from the last one down and shrink from the first one up, so no record is overwritten
// before it has moved.
void move_records(uint8_t *source, uint8_t *target, int32_t from, int32_t to, int32_t records)
{
    const int32_t keep = from < to ? from : to;
    auto move_one = [&](int32_t i) {
        uint8_t *dst = target + static_cast<size_t>(i) * static_cast<size_t>(to);
        std::memmove(dst, source + static_cast<size_t>(i) * static_cast<size_t>(from),
                     static_cast<size_t>(keep));
        if (to > keep)
            std::memset(dst + keep, 0, static_cast<size_t>(to - keep));
    };
    if (source == target && to > from) {
        for (int32_t i = records - 1; i >= 0; i--)
            move_one(i);
    } else {
        for (int32_t i = 0; i < records; i++)
            move_one(i);
    }
}

const SaveChunkConverter *converter_for(const SaveChunkConverter *list, int32_t version)
{
    for (; list && list->version != 0; list++)
        if (version <= list->version)
            return list;
    return nullptr;
}
} // namespace

const SaveChunkConverter event_list_converters[] = {
    {15628, 1, 130, event_list_convert_v130},
    {0, 0, 0, nullptr},
};

void event_list_convert_v130(uint8_t *record, int32_t flag)
{
    if (!flag) {
        std::memset(record, 0, sizeof(ScenarioEventList));
        return;
    }
    constexpr int32_t old_event_size = 104;
    constexpr int32_t old_tail = 4 + SCENARIO_EVENT_SLOTS * old_event_size; // 15604
    std::vector<uint8_t> old(record, record + 15628);
    ScenarioEventList fresh{};
    scenario_event_list_defaults(fresh);
    auto *bytes = reinterpret_cast<uint8_t *>(&fresh);
    std::memcpy(bytes, old.data(), old.size());
    for (int32_t i = 0; i < SCENARIO_EVENT_SLOTS; i++) {
        uint8_t *event = bytes + 4 + static_cast<size_t>(i) * sizeof(ScenarioEvent);
        std::memcpy(event, old.data() + 4 + static_cast<size_t>(i) * old_event_size, old_event_size);
        std::memset(event + 102, 0, 4); // parent item and amount
    }
    // Defaults of the bytes the old events did not have.
    ScenarioEvent defaults{};
    scenario_event_defaults(defaults);
    for (int32_t i = 0; i < SCENARIO_EVENT_SLOTS; i++) {
        uint8_t *event = bytes + 4 + static_cast<size_t>(i) * sizeof(ScenarioEvent);
        std::memcpy(event + 106, reinterpret_cast<const uint8_t *>(&defaults) + 106,
                    sizeof(ScenarioEvent) - 106);
    }
    std::memcpy(bytes + offsetof(ScenarioEventList, selected), old.data() + old_tail, 4);
    std::memcpy(bytes + offsetof(ScenarioEventList, scroll_top), old.data() + old_tail + 4, 4);
    bytes[offsetof(ScenarioEventList, map_event_ran)] = old[old_tail + 8];
    bytes[offsetof(ScenarioEventList, map_event_flag_2)] = old[old_tail + 9];
    std::memcpy(record, bytes, sizeof fresh);
}

bool save_chunk_read(FILE *file, const SaveChunkDescriptor *table, int32_t row,
                     const SaveChunkConverter *converters, const ChunkFileState &state, uint8_t *destination)
{
    const SaveChunkDescriptor &mine = table[row];
    const int32_t S = mine.record_size;
    const int32_t K = mine.record_count;
    const SaveChunkDescriptor *stored =
        row >= 0 && row < SAVE_DESCRIPTOR_ROWS ? &state.stored_table[row] : &mine;
    // The writer's own descriptor table is always read as this table has it.
    const bool is_descriptor_table =
        S == static_cast<int32_t>(sizeof(SaveChunkDescriptor)) && K == SAVE_DESCRIPTOR_ROWS;
    const bool mismatch = state.stored_count != 0 && !is_descriptor_table &&
                          (stored->record_size != S || stored->record_count != K);
    const SaveChunkConverter *converter = converter_for(converters, state.version);
    if (!mismatch && !converter)
        return read_bytes(file, mine.compressed != 0, destination, S * K, state, row);

    const int64_t s = stored->record_size;
    const int64_t k = stored->record_count;
    if (s < 0 || k < 0 || (s > 0 && k > CHUNK_MAX_LENGTH / s)) {
        log_writef("ERR:%s: chunk %d holds %lld records of %lld bytes, more than a chunk may hold",
                   state.file_name, row, static_cast<long long>(k), static_cast<long long>(s));
        return false;
    }
    const int32_t stored_length = static_cast<int32_t>(s * k);
    const int32_t kept = static_cast<int32_t>(k < K ? k : K);
    const bool compressed = stored->compressed != 0;
    auto finish = [&](int32_t from_file) {
        if (converter) {
            for (int32_t i = 0; i < K; i++)
                converter->convert(destination + static_cast<size_t>(i) * static_cast<size_t>(S),
                                   i < from_file);
        } else if (K > from_file) {
            std::memset(destination + static_cast<size_t>(from_file) * static_cast<size_t>(S), 0,
                        static_cast<size_t>(K - from_file) * static_cast<size_t>(S));
        }
    };
    if (static_cast<int64_t>(S) * K >= stored_length) {
        std::memset(destination, 0, static_cast<size_t>(stored_length));
        if (!read_bytes(file, compressed, destination, stored_length, state, row))
            return false;
        move_records(destination, destination, static_cast<int32_t>(s), S, kept);
        finish(kept);
        return true;
    }
    std::vector<uint8_t> buffer(static_cast<size_t>(stored_length), 0);
    if (!read_bytes(file, compressed, buffer.data(), stored_length, state, row))
        return false;
    if (S < s && converter)
        for (int32_t i = 0; i < k; i++)
            converter->convert(buffer.data() + static_cast<size_t>(i) * static_cast<size_t>(s), 1);
    move_records(buffer.data(), destination, static_cast<int32_t>(s), S, kept);
    if (S < s && converter) {
        if (K > kept)
            std::memset(destination + static_cast<size_t>(kept) * static_cast<size_t>(S), 0,
                        static_cast<size_t>(K - kept) * static_cast<size_t>(S));
    } else {
        finish(kept);
    }
    return true;
}

bool chunk_file_version_too_new(const ChunkFileState &state)
{
    // A file of a later version may lay out its records in ways this program cannot know: reading it as
    // the current layout would take garbage for a game.
    if (state.version <= SAVE_FILE_VERSION)
        return false;
    log_writef("ERR:%s is of version %d, newer than %d; it cannot be read", state.file_name, state.version,
               SAVE_FILE_VERSION);
    message_box_run(text_get(5, 25), text_get(5, 24), 0);
    return true;
}

bool chunk_file_table_readable(const ChunkFileState &state, const SaveChunkDescriptor *table, int32_t rows,
                               std::initializer_list<int32_t> game_rows)
{
    // Hollow tables: a writer lists every chunk of its table. A count short of this table's rows (a file of
    // zeros that carries only a version lists none) would read the chunks it leaves out as nothing, and an
    // empty game would replace the running one.
    if (state.stored_count < rows || state.stored_count > SAVE_DESCRIPTOR_ROWS) {
        log_writef("ERR:%s lists %d chunks; %d to %d are read", state.file_name, state.stored_count, rows,
                   SAVE_DESCRIPTOR_ROWS);
        return false;
    }
    for (int32_t row = 0; row < rows && row < SAVE_DESCRIPTOR_ROWS; row++) {
        const SaveChunkDescriptor &mine = table[row];
        const SaveChunkDescriptor &stored = state.stored_table[row];
        if (mine.record_size <= 0 || mine.record_count <= 0)
            continue; // nothing of it is read
        bool readable = true;
        if (stored.record_size <= 0 || stored.record_count <= 0) {
            // Hollow tables: a row that gives the chunk no records reads it as nothing.
            readable = false;
        } else if (mine.record_count == MAP_GRID_CELLS ||
                   std::find(game_rows.begin(), game_rows.end(), row) != game_rows.end()) {
            // Short chunks: a grid holds one entry of its width per tile of the 228 x 228 map in every
            // version, and the records that make the game (the scenario record, the city, figure and
            // building records, the random registers) had this table's layout in every version read; a row
            // of other records (a table of 1-byte records) would read the map or the game as nothing.
            readable = stored.record_size == mine.record_size && stored.record_count == mine.record_count;
        } else if (stored.record_size != mine.record_size && stored.record_count != mine.record_count) {
            // Rows of another layout: between versions a record grew or shrank (the same count) or an array
            // did (the same record size), and the reader moves them into place. A row that changes both
            // describes bytes that no version laid out so: the same total as a row of this table with the
            // size and count swapped, or split into other records, would be moved as records they are not
            // (a scenario record read as 1592 records of 1 byte keeps one byte and is zeroed).
            readable = false;
        }
        if (!readable) {
            log_writef("ERR:%s describes chunk %d as %d records of %d bytes, where %d records of %d bytes "
                       "are read",
                       state.file_name, row, stored.record_count, stored.record_size, mine.record_count,
                       mine.record_size);
            return false;
        }
    }
    return true;
}

bool chunk_file_version_supported(const ChunkFileState &state)
{
    if (chunk_file_version_too_new(state))
        return false;
    if (state.version >= SAVE_OLDEST_VERSION)
        return true;
    log_writef("ERR:%s is of version %d, older than %d", state.file_name, state.version, SAVE_OLDEST_VERSION);
    message_box_run(text_get(5, 25), text_get(5, 24), 0);
    return false;
}

namespace
{
// The map size of a scenario record's bytes.
void stored_map_size(const uint8_t *scenario, int32_t *width, int32_t *height)
{
    std::memcpy(width, scenario + offsetof(ScenarioRecord, map_width), sizeof *width);
    std::memcpy(height, scenario + offsetof(ScenarioRecord, map_height), sizeof *height);
}

template <typename T> T cell(const uint8_t *grid, int32_t offset)
{
    T value;
    std::memcpy(&value, grid + static_cast<size_t>(offset) * sizeof value, sizeof value);
    return value;
}
} // namespace

bool chunk_file_map_sound(const ChunkFileState &state, const ChunkFileMap &map)
{
    int32_t width = 0, height = 0;
    stored_map_size(map.scenario, &width, &height);
    // Hollow maps: every map this program writes has a size of 1 to 226 tiles each way. A scenario record
    // without one (zeroed, or read as other records) would be taken for the largest map, and the empty
    // arrays around it for a game.
    if (width < 1 || width > MAP_MAX_SIZE || height < 1 || height > MAP_MAX_SIZE) {
        log_writef("ERR:%s holds a map of %d x %d tiles; maps are 1 to %d tiles each way", state.file_name,
                   width, height, MAP_MAX_SIZE);
        return false;
    }
    // Hollow registers: a step never turns a register holding a bit into 0, so no written game holds a
    // zero one; seeding it again would make a game out of a file that held none.
    if ((map.random_a & RANDOM_REGISTER_MASK) == 0 || (map.random_b & RANDOM_REGISTER_MASK) == 0) {
        log_writef("ERR:%s holds the random registers %08x and %08x; a game never has one at 0",
                   state.file_name, map.random_a, map.random_b);
        return false;
    }
    // Hollow grids, and grids of another map: a new map marks exactly the cells outside its playable
    // diamond as off the map, nothing else ever sets the mark, and every tile of the diamond gets a
    // picture. A terrain grid whose marks are missing (a zeroed grid) or lie elsewhere (the grids of a map
    // of another size), or a picture grid with no picture on the map, is no grid of this map.
    int32_t misplaced = 0;
    bool pictured = false;
    for (int32_t gy = 0; gy < MAP_GRID_SIZE; gy++)
        for (int32_t gx = 0; gx < MAP_GRID_SIZE; gx++) {
            const int32_t offset = gy * MAP_GRID_SIZE + gx;
            const bool inside = map_size_inside_playable(width, height, gx, gy);
            misplaced += inside == ((cell<uint32_t>(map.terrain, offset) & TERRAIN_OFFMAP) != 0);
            if (inside && cell<int32_t>(map.images, offset) != 0)
                pictured = true;
        }
    if (misplaced > 0) {
        log_writef("ERR:%s: %d cells of the terrain grid disagree with its %d x %d map on being off the map",
                   state.file_name, misplaced, width, height);
        return false;
    }
    if (!pictured) {
        log_writef("ERR:%s holds no picture on its %d x %d map", state.file_name, width, height);
        return false;
    }
    return true;
}
