// One row of a chunk table, and the layout of the saved-game chunk table: what each chunk holds and how big.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <type_traits>

constexpr int32_t SAVE_FILE_VERSION = 150;
constexpr int SAVE_CHUNK_COUNT = 175;
constexpr int SAVE_DESCRIPTOR_ROWS = 300; // rows of the descriptor table stored in chunk 6

// 20 bytes, in memory and in chunk 6 of every saved game. The two address words were the writer's
// pointers and mean nothing to a reader; this program writes them as 0 and finds a chunk's array by its
// row. A chunk's length is record_size * record_count bytes.
struct SaveChunkDescriptor {
    int32_t compressed;
    uint32_t data_address;
    int32_t record_size;
    int32_t record_count;
    uint32_t converter_list;
};

static_assert(sizeof(SaveChunkDescriptor) == 20);
static_assert(std::is_trivially_copyable_v<SaveChunkDescriptor>);
static_assert(std::is_standard_layout_v<SaveChunkDescriptor>);
static_assert(offsetof(SaveChunkDescriptor, compressed) == 0);
static_assert(offsetof(SaveChunkDescriptor, data_address) == 4);
static_assert(offsetof(SaveChunkDescriptor, record_size) == 8);
static_assert(offsetof(SaveChunkDescriptor, record_count) == 12);
static_assert(offsetof(SaveChunkDescriptor, converter_list) == 16);

// The saved game: these chunks follow one another in row order with no header. Grids are 228 x 228.
// clang-format off
inline constexpr SaveChunkDescriptor save_chunk_table[SAVE_CHUNK_COUNT] = {
    {0, 0, 1, 1, 0},           //   0 campaign mission number
    {0, 0, 1, 1, 0},           //   1 campaign period
    {0, 0, 1, 1, 0},           //   2 previous campaign link
    {0, 0, 1, 1, 0},           //   3 current campaign link
    {0, 0, 4, 1, 0},           //   4 file version (150 when written)
    {0, 0, 4, 1, 0},           //   5 chunk count (175 when written)
    {0, 0, 20, 300, 0},        //   6 this table as the writer had it, 300 rows, unused rows zero
    {1, 0, 4, 51984, 0},       //   7 image id grid
    {1, 0, 1, 51984, 0},       //   8 edge grid
    {1, 0, 2, 51984, 0},       //   9 building id grid
    {1, 0, 4, 51984, 0},       //  10 terrain flag grid
    {1, 0, 1, 51984, 0},       //  11 canal_water_grid
    {1, 0, 2, 51984, 0},       //  12 figure id grid
    {1, 0, 1, 51984, 0},       //  13 bitfields grid
    {1, 0, 1, 51984, 0},       //  14 bridge grid
    {0, 0, 1, 51984, 0},       //  15 random grid
    {1, 0, 1, 51984, 0},       //  16 desirability grid
    {1, 0, 1, 51984, 0},       //  17 height grid
    {1, 0, 2, 51984, 0},       //  18 damage grid
    {1, 0, 1, 51984, 0},       //  19 UndoStore backup of the canal water grid
    {1, 0, 1, 51984, 0},       //  20 UndoStore backup of the bridge grid
    {1, 0, 388, 2000, 0},      //  21 Figure records
    {1, 0, 2, 1000, 0},        //  22 route owners
    {1, 0, 1, 500000, 0},      //  23 route directions
    {1, 0, 144, 50, 0},        //  24 Formation records
    {0, 0, 4, 1, 0},           //  25 formation counter
    {0, 0, 4, 1, 0},           //  26 formation counter
    {0, 0, 4, 1, 0},           //  27 legion counter
    {1, 0, 18904, 2, 0},       //  28 CityRecord pair
    {0, 0, 2, 2, 0},           //  29 city-pair flags
    {0, 0, 32, 2, 0},          //  30 city_player_names
    {0, 0, 4, 1, 0},           //  31 current_city_index
    {1, 0, 264, 4000, 0},      //  32 Building records
    {0, 0, 4, 1, 0},           //  33 view orientation
    {0, 0, 4, 1, 0},           //  34 tick of the day
    {0, 0, 4, 1, 0},           //  35 day
    {0, 0, 4, 1, 0},           //  36 month
    {0, 0, 4, 1, 0},           //  37 year
    {0, 0, 4, 1, 0},           //  38 total days
    {0, 0, 4, 1, 0},           //  39 highest building id ever
    {0, 0, 4, 1, 0},           //  40 developer overlay value
    {0, 0, 4, 1, 0},           //  41 random generator state 1
    {0, 0, 4, 1, 0},           //  42 random generator state 2
    {0, 0, 4, 1, 0},           //  43 camera x
    {0, 0, 4, 1, 0},           //  44 camera y
    {0, 0, 4, 1, 0},           //  45 interface mode value
    {0, 0, 4, 1, 0},           //  46 kept; nothing reads it
    {0, 0, 4, 1, 0},           //  47 empire map scroll x
    {0, 0, 4, 1, 0},           //  48 empire map scroll y
    {0, 0, 4, 1, 0},           //  49 advisor page value
    {1, 0, 106, 61, 0},        //  50 TradeCity records
    {0, 0, 4, 36, 0},          //  51 industry counts by resource
    {0, 0, 4, 36, 0},          //  52 counts by resource
    {0, 0, 8, 36, 0},          //  53 trade_prices {buy, sell} by resource
    {0, 0, 4, 1, 0},           //  54 phrase counter of group 254
    {0, 0, 4, 1, 0},           //  55 phrase counter of group 255
    {0, 0, 4, 1, 0},           //  56 phrase counter of group 256
    {0, 0, 4, 1, 0},           //  57 phrase counter of group 257
    {0, 0, 4, 1, 0},           //  58 phrase counter of group 258
    {0, 0, 4, 1, 0},           //  59 phrase counter of group 259
    {0, 0, 4, 1, 0},           //  60 phrase counter of group 260
    {0, 0, 4, 1, 0},           //  61 phrase counter of group 261
    {0, 0, 4, 1, 0},           //  62 phrase counter of group 262
    {0, 0, 4, 1, 0},           //  63 phrase counter of group 263
    {0, 0, 4, 1, 0},           //  64 phrase counter of group 264
    {0, 0, 4, 1, 0},           //  65 phrase counter of group 265
    {0, 0, 4, 1, 0},           //  66 phrase counter of group 266
    {0, 0, 4, 1, 0},           //  67 phrase counter of group 267
    {0, 0, 4, 1, 0},           //  68 phrase counter of group 268
    {0, 0, 4, 1, 0},           //  69 phrase counter of group 269
    {0, 0, 4, 1, 0},           //  70 phrase counter of group 270
    {0, 0, 4, 1, 0},           //  71 phrase counter of group 271
    {0, 0, 4, 1, 0},           //  72 phrase counter of group 272
    {0, 0, 4, 1, 0},           //  73 phrase counter of group 273
    {0, 0, 4, 1, 0},           //  74 phrase counter of group 274
    {0, 0, 1592, 1, 0},        //  75 ScenarioRecord
    {0, 0, 4, 1, 0},           //  76 end year of the mission
    {1, 0, 48, 1000, 0},       //  77 CityMessage records (converted from older files)
    {0, 0, 4, 1, 0},           //  78 message list counter
    {0, 0, 4, 1, 0},           //  79 message list counter
    {0, 0, 4, 1, 0},           //  80 message list counter
    {0, 0, 1, 10, 0},          //  81 warning state bytes
    {0, 0, 4, 20, 0},          //  82 message cool-downs
    {0, 0, 4, 20, 0},          //  83 message cool-downs
    {0, 0, 4, 1, 0},           //  84 fire counter
    {0, 0, 4, 1, 0},           //  85 burning-ruin counter
    {0, 0, 4, 1, 0},           //  86 figure creation counter
    {0, 0, 4, 1, 0},           //  87 start_kingdom_rating
    {0, 0, 4, 1, 0},           //  88 carried_savings
    {0, 0, 4, 1, 0},           //  89 period_missions_won
    {1, 0, 32, 101, 0},        //  90 101 records of 32 bytes; kept, nothing reads them
    {0, 0, 4, 1, 0},           //  91 custom_map_flag
    {0, 0, 128, 70, 0},        //  92 ambient channel records
    {0, 0, 4, 1, 0},           //  93 highest building id in use
    {0, 0, 88, 100, 0},        //  94 TraderStats records
    {0, 0, 4, 1, 0},           //  95 next trader statistics slot
    {1, 0, 2, 500, 0},         //  96 burning-ruin list
    {1, 0, 2, 500, 0},         //  97 building id list
    {1, 0, 2, 4000, 0},        //  98 building id list by building
    {0, 0, 4, 1, 0},           //  99 first_mission_flag
    {0, 0, 4, 1, 0},           // 100 empire_map_locked
    {0, 0, 4, 1, 0},           // 101 mission_flags 1
    {0, 0, 4, 1, 0},           // 102 mission_flags 2
    {0, 0, 4, 1, 0},           // 103 mission_flags 3
    {0, 0, 4, 1, 0},           // 104 mission_flags 4
    {0, 0, 4, 1, 0},           // 105 mission_flags 5
    {0, 0, 4, 1, 0},           // 106 mission_flags 6
    {0, 0, 4, 1, 0},           // 107 kept; nothing reads it
    {0, 0, 4, 1, 0},           // 108 invasion army counter
    {0, 0, 4, 1, 0},           // 109 invasion army counter
    {0, 0, 4, 1, 0},           // 110 invasion army counter
    {0, 0, 4, 1, 0},           // 111 invasion army counter
    {0, 0, 4, 1, 0},           // 112 invasion army counter
    {0, 0, 196, 200, 0},       // 113 StorageRecord records
    {1, 0, 144, 20, 0},        // 114 route_quotas
    {1, 0, 144, 20, 0},        // 115 route_traded_amounts
    {0, 0, 4, 1, 0},           // 116 sentry-wanted counter of the recruiter ( read by)
    {0, 0, 4, 1, 0},           // 117 building creation sequence
    {0, 0, 4, 1, 0},           // 118 route search value
    {0, 0, 4, 1, 0},           // 119 route search value
    {0, 0, 4, 1, 0},           // 120 route search value
    {0, 0, 4, 1, 0},           // 121 kept; nothing reads it
    {0, 0, 4, 1, 0},           // 122 map edge marker value
    {0, 0, 4, 1, 0},           // 123 map edge marker value
    {0, 0, 4, 1, 0},           // 124 map edge marker value
    {0, 0, 4, 1, 0},           // 125 map edge marker value
    {0, 0, 2, 1, 0},           // 126 invasion_key
    {0, 0, 4, 1, 0},           // 127 clock counter
    {0, 0, 4, 1, 0},           // 128 clock counter
    {0, 0, 65, 1, 0},          // 129 chosen map name (settings' map-name field)
    {0, 0, 8, 4, 0},           // 130 view_bookmarks
    {0, 0, 4, 1, 0},           // 131 mission_flags 7
    {0, 0, 4, 1, 0},           // 132 map edge marker value
    {0, 0, 4, 1, 0},           // 133 map edge marker value
    {0, 0, 4, 99, 0},          // 134 99 settings integers; kept, nothing reads them
    {0, 0, 1, 51984, 0},       // 135 fertility grid
    {0, 0, 18628, 1, 0},       // 136 ScenarioEventList (converted from older files)
    {0, 0, 224, 50, 0},        // 137 ferry landing queues
    {0, 0, 44, 50, 0},         // 138 walker-generation records
    {0, 0, 4, 4, 0},           // 139 kept; nothing reads it
    {0, 0, 820, 10, 0},        // 140 shipyard repair queues, serialised
    {1, 0, 32, 40, 0},         // 141 EmpireDescriptor records
    {1, 0, 76, 200, 0},        // 142 EmpireObject records
    {1, 0, 324, 50, 0},        // 143 TradeRoute records
    {0, 0, 1, 51984, 0},       // 144 vegetation growth grid
    {0, 0, 20, 1, 0},          // 145 vegetation growth state
    {0, 0, 24, 22, 0},         // 146 sphinx job WorkerAnimation records; static, see below
    {1, 0, 36, 1, 0},          // 147 FloodState
    {1, 0, 4, 51984, 0},       // 148 service visit grid
    {0, 0, 24, 13, 0},         // 149 sun temple job WorkerAnimation records; static
    {0, 0, 4, 1, 0},           // 150 phrase counter of group 275
    {0, 0, 4, 1, 0},           // 151 phrase counter of group 276
    {0, 0, 4, 1, 0},           // 152 phrase counter of group 277
    {0, 0, 4, 1, 0},           // 153 phrase counter of group 278
    {0, 0, 4, 1, 0},           // 154 phrase counter of group 279
    {0, 0, 4, 1, 0},           // 155 phrase counter of group 280
    {0, 0, 4, 1, 0},           // 156 phrase counter of group 281
    {0, 0, 4, 1, 0},           // 157 phrase counter of group 282
    {0, 0, 4, 1, 0},           // 158 phrase counter of group 283
    {0, 0, 4, 1, 0},           // 159 phrase counter of group 284
    {0, 0, 4, 1, 0},           // 160 phrase counter of group 285
    {0, 0, 4, 1, 0},           // 161 phrase counter of group 286
    {0, 0, 4, 1, 0},           // 162 phrase counter of group 287
    {0, 0, 4, 1, 0},           // 163 phrase counter of group 288
    {0, 0, 4, 1, 0},           // 164 phrase counter of group 289
    {0, 0, 4, 1, 0},           // 165 phrase counter of group 290
    {0, 0, 1, 23, 0},          // 166 tutorial_flags
    {0, 0, 1, 15, 0},          // 167 advisor_available_flags
    {1, 0, 1, 51984, 0},       // 168 rubble type grid
    {0, 0, 1, 1, 0},           // 169 mission_start_mode
    {1, 0, 1, 51984, 0},       // 170 water-distance grid
    {0, 0, 24, 10, 0},         // 171 small obelisk job WorkerAnimation records; static
    {0, 0, 24, 18, 0},         // 172 large obelisk job WorkerAnimation records; static
    {0, 0, 4, 1, 0},           // 173 clock counter, 16 at a new game
    {0, 0, 4, 1, 0},           // 174 SettingsRecord.difficulty
};
// clang-format on

// Files older than this are refused with the "too old" message box.
constexpr int32_t SAVE_OLDEST_VERSION = 115;

// What the reader knows of the file being read: its version (150 until the version chunk is read), the
// writer's chunk count (0 until read) and the writer's descriptor table.
struct ChunkFileState {
    const char *file_name = "";
    int32_t version = SAVE_FILE_VERSION;
    int32_t stored_count = 0;
    SaveChunkDescriptor stored_table[SAVE_DESCRIPTOR_ROWS] = {};
};

// Rewrites one record of an older layout in place. flag 1: the record holds old data (moved into the new
// record's place, zero-extended); flag 0: the record is new and is cleared.
using SaveChunkConvertFn = void (*)(uint8_t *record, int32_t flag);
struct SaveChunkConverter {
    int32_t old_size;
    int32_t old_count;
    int32_t version; // applies to files of this version and older; 0 ends a list
    SaveChunkConvertFn convert;
};

// The event list written before version 131: 150 events of 104 bytes.
extern const SaveChunkConverter event_list_converters[];
void event_list_convert_v130(uint8_t *record, int32_t flag);

// Reads one chunk of a table into destination, which holds the table's size x count bytes. When the
// writer's table gives the row another size or count, or a converter applies, the stored records are read
// and moved (and converted) into the table's layout. False, with one "ERR:" log line naming the file and
// the row, when the stored length is negative or longer than a chunk may be, the file ends early, a packed
// chunk is the bare word 0 (a chunk the file does not hold) or does not unpack; the destination may then
// hold part of the chunk.
bool save_chunk_read(FILE *file, const SaveChunkDescriptor *table, int32_t row,
                     const SaveChunkConverter *converters, const ChunkFileState &state, uint8_t *destination);
// False, after the "too old" message box, for a file older than SAVE_OLDEST_VERSION, and for a file newer
// than SAVE_FILE_VERSION (chunk_file_version_too_new).
bool chunk_file_version_supported(const ChunkFileState &state);
// True, after an "ERR:" log line and the message box the too-old case shows, for a file of a version
// later than SAVE_FILE_VERSION.
bool chunk_file_version_too_new(const ChunkFileState &state);
// Once the writer's chunk count and table are read, checks them against this program's table of rows:
// false, with an "ERR:" log line, when the count lists fewer chunks than the table has rows or more than
// 300, when the writer's table gives a chunk no records, gives a grid or one of the game rows another
// layout than this table's, or gives any row both another record size and another count. Other rows may
// hold more or fewer records, or longer or shorter ones: save_chunk_read moves them into place.
bool chunk_file_table_readable(const ChunkFileState &state, const SaveChunkDescriptor *table, int32_t rows,
                               std::initializer_list<int32_t> game_rows);

// The rows of a read saved game or map file that make its map, in the file's bytes.
struct ChunkFileMap {
    const uint8_t *scenario; // ScenarioRecord
    const uint8_t *terrain;  // 228 x 228 u32
    const uint8_t *images;   // 228 x 228 i32
    uint32_t random_a;
    uint32_t random_b;
};
// Whether the rows make a map this program could have written: a size of 1 to 226 tiles each way, random
// registers that are not 0, exactly the cells outside the playable diamond marked off the map, and a
// picture on the map. False, with an "ERR:" log line naming the file and what it lacks, otherwise.
bool chunk_file_map_sound(const ChunkFileState &state, const ChunkFileMap &map);
