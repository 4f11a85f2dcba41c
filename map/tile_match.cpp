// Tile-context matching: neighbour snapshots, the pattern tables and the first-fit matcher.
#include "map/tile_match.h"

#include "map/map_directions.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"

#include <cstddef>

namespace
{

// A base row as written in the tables: "#?.?#?.?" with # present, . absent, ? either; turns 1, 2 or 4
// adds that many quarter turns (the base row included) after it.
struct PatternSpec {
    // Character d describes direction d, with 0, 2, 4, 6 the orthogonal neighbours and the odd
    // ones the diagonals. Any character other than # or . is read as "either" without an error, so
    // a typo here loosens the row instead of failing to compile.
    const char *states;
    // One picture offset per view column, where map orientations 0, 2, 4 and 6 select o0, o1, o2
    // and o3.
    uint8_t o0, o1, o2, o3;
    // How many consecutive pictures, starting at the chosen offset, are interchangeable variants
    // of this row. Offset 32 with count 4 covers 32 to 35, so the offsets of neighbouring columns
    // or rows must leave that much room.
    uint8_t count;
    // Handed out as pattern_extra on a match. Turning a row copies it unchanged, so rows whose
    // extra depends on direction have to be written out one by one.
    uint8_t extra;
};

// The counter starts at 0 and is the only part of a row that changes at run time; the constexpr
// result also feeds the first-fit tables.
constexpr TilePatternRow pattern_row_from(const PatternSpec &s)
{
    TilePatternRow row{};
    for (int d = 0; d < 8; d++) {
        char c = s.states[d];
        row.states[d] = c == '#' ? PATTERN_PRESENT : c == '.' ? PATTERN_ABSENT : PATTERN_EITHER;
    }
    row.offsets[0] = s.o0;
    row.offsets[1] = s.o1;
    row.offsets[2] = s.o2;
    row.offsets[3] = s.o3;
    row.extra = s.extra;
    row.count = s.count;
    row.counter = 0;
    return row;
}

// One quarter turn: states move two directions on, offsets one orientation on.
constexpr TilePatternRow pattern_row_turned(const TilePatternRow &old)
{
    // The row "#?#?#?.?" with offsets 47, 46, 45, 44 has its gap at direction 6; one turn moves
    // the gap to direction 0 and makes the offsets 44, 47, 46, 45. Both shifts must stay in step,
    // or a rotated view would show the picture of a different side. Extra, count and counter are
    // carried over by the copy.
    TilePatternRow row = old;
    for (int d = 0; d < 8; d++)
        row.states[d] = old.states[(d + 6) % 8];
    for (int k = 0; k < 4; k++)
        row.offsets[k] = old.offsets[(k + 3) % 4];
    return row;
}

// Collects the rows of one table at compile time. The size N is fixed beforehand by the table's
// row constant, and n is compared with it by the static_asserts below.
template <size_t N> struct PatternBuilder {
    std::array<TilePatternRow, N> rows{};
    size_t n = 0;

    // A group of base rows followed by their turns, the whole group turned at once: for one base
    // row this is "base (×turns)"; the paved road table turns four base rows as one block.
    template <size_t G> constexpr void group(const PatternSpec (&bases)[G], int turns)
    {
        TilePatternRow current[G];
        for (size_t g = 0; g < G; g++)
            current[g] = pattern_row_from(bases[g]);
        // Turns are the outer loop, so bases A, B give A, B, A turned, B turned and so on. The
        // order matters because the first fitting row wins and its number is returned to the
        // caller.
        for (int t = 0; t < turns; t++) {
            for (size_t g = 0; g < G; g++) {
                // Rows past N are dropped but still counted, so a table that is too long ends with
                // n above N and fails its static_assert, just as one that is too short does.
                if (n < N)
                    rows[n] = current[g];
                n++;
                current[g] = pattern_row_turned(current[g]);
            }
        }
    }
    constexpr void add(const PatternSpec &base, int turns = 1)
    {
        // A single row is a group of one, with turns = 1 adding just the row itself.
        const PatternSpec one[1] = {base};
        group(one, turns);
    }
};

// clang-format off
constexpr PatternBuilder<WATER_EDGE_PATTERN_ROWS> build_water_edge()
{
    // Order is part of the meaning: rows are tried from top to bottom, so a new row must come
    // before any looser row that would also fit its snapshots. Rows symmetric under a half turn
    // take 2 turns and fully symmetric ones take 1, since further turns would only repeat states
    // already listed.
    PatternBuilder<WATER_EDGE_PATTERN_ROWS> b;
    b.add({"#?#?#?#?", 79, 79, 79, 79, 1, 0});
    b.add({"#?#?#?.?", 47, 46, 45, 44, 1, 0}, 4);
    b.add({"#?.?#?.?", 40, 42, 40, 42, 2, 0}, 2);
    // With count 4 the four columns use 32 to 35, 28 to 31, 24 to 27 and 36 to 39, which do not
    // overlap.
    b.add({"#?#?...?", 32, 28, 24, 36, 4, 0}, 4);
    b.add({"#?#?.#.?", 77, 76, 75, 78, 1, 0}, 4);
    b.add({"#?.....?", 16, 12, 8, 20, 4, 0}, 4);
    b.add({"#?.#...?", 69, 66, 63, 72, 1, 0}, 4);
    b.add({"#?...#.?", 70, 67, 64, 73, 1, 0}, 4);
    b.add({"#?.#.#.?", 71, 68, 65, 74, 1, 0}, 4);
    b.add({".#.#.#.#", 62, 62, 62, 62, 1, 0});
    b.add({".#.#.#..", 60, 59, 58, 61, 1, 0}, 4);
    b.add({".#...#..", 48, 49, 48, 49, 1, 0}, 2);
    b.add({".#.#....", 56, 55, 54, 57, 1, 0}, 4);
    b.add({".#......", 52, 51, 50, 53, 1, 0}, 4);
    b.add({"........", 0, 0, 0, 0, 6, 0});
    return b;
}

constexpr PatternBuilder<WALL_PATTERN_ROWS> build_wall()
{
    PatternBuilder<WALL_PATTERN_ROWS> b;
    b.add({"#?#?#?#?", 26, 26, 26, 26, 1, 0});
    b.add({"#?#?#?.?", 15, 10, 5, 16, 1, 0}, 4);
    b.add({"#?.?#?.?", 1, 4, 1, 4, 1, 0}, 2);
    b.add({"#?#?...?", 10, 7, 5, 12, 1, 0}, 4);
    b.add({"#?#?.#.?", 10, 22, 5, 12, 1, 0}, 4);
    b.add({"#?.....?", 3, 2, 1, 4, 1, 0}, 4);
    b.add({"#?.#...?", 22, 24, 1, 4, 1, 0}, 4);
    b.add({"#?...#.?", 25, 22, 1, 4, 1, 0}, 4);
    b.add({"#?.#.#.?", 22, 22, 1, 4, 1, 0}, 4);
    b.add({".#.#.#.#", 22, 22, 22, 22, 1, 0});
    b.add({".#.#.#..", 22, 22, 23, 22, 1, 0}, 4);
    b.add({".#...#..", 17, 18, 17, 18, 1, 0}, 2);
    b.add({".#.#....", 22, 21, 19, 22, 1, 0}, 4);
    b.add({".#......", 21, 20, 19, 22, 1, 0}, 4);
    b.add({"........", 0, 0, 0, 0, 1, 0});
    return b;
}

constexpr PatternBuilder<WALL_TOWER_PATTERN_ROWS> build_wall_tower()
{
    // Here some snapshots fit no row: one with no orthogonal neighbour present, and one with all
    // four present but a diagonal absent. The matcher then returns 0 and leaves its outputs as
    // they were.
    PatternBuilder<WALL_TOWER_PATTERN_ROWS> b;
    b.add({"#?.?.?.?", 16, 15, 10, 5, 1, 0}, 4);
    b.add({"#?#?.?.?", 27, 12, 28, 22, 1, 0}, 4);
    // This row and the next have the states of one quarter turn, but turning this one would give
    // offsets 32, 31, 32, 31 instead of 30, 29, 30, 29, so both are written out.
    b.add({"#?.?#?.?", 31, 32, 31, 32, 1, 0});
    b.add({".?#?.?#?", 30, 29, 30, 29, 1, 0});
    b.add({"#?#?#?.?", 29, 32, 31, 30, 1, 0}, 4);
    b.add({"########", 33, 33, 33, 33, 1, 0});
    return b;
}

constexpr PatternBuilder<ROCK_PATTERN_ROWS> build_rock()
{
    PatternBuilder<ROCK_PATTERN_ROWS> b;
    b.add({"#?#?#?#?", 29, 29, 29, 29, 1, 0});
    b.add({"#?#?#?.?", 25, 28, 27, 26, 1, 0}, 4);
    b.add({"#?#?.?.?", 8, 14, 12, 10, 2, 0}, 4);
    b.add({"#?.?#?.?", 0, 4, 0, 4, 4, 0}, 2);
    b.add({"#?.?.?.?", 16, 22, 18, 20, 2, 0}, 4);
    b.add({".?.?.?.?", 24, 24, 24, 24, 1, 0});
    b.add({"????????", 24, 24, 24, 24, 1, 0});
    return b;
}

constexpr PatternBuilder<GROUNDWATER_EDGE_PATTERN_ROWS> build_groundwater_edge()
{
    PatternBuilder<GROUNDWATER_EDGE_PATTERN_ROWS> b;
    b.add({"#?#?#?#?", 14, 14, 14, 14, 6, 0});
    b.add({"#?#?#?.?", 14, 14, 14, 14, 6, 0}, 4);
    b.add({"#?.?#?.?", 14, 14, 14, 14, 6, 0}, 2);
    b.add({"#?#?#?.?", 14, 14, 14, 14, 6, 0}, 4);
    b.add({"#?#?...?", 1, 7, 5, 3, 1, 0}, 4);
    b.add({"#?.....?", 0, 6, 4, 2, 1, 0}, 4);
    b.add({".#...#..", 12, 13, 12, 13, 1, 0}, 2);
    b.add({".#......", 8, 11, 10, 9, 1, 0}, 4);
    b.add({"........", 14, 14, 14, 14, 6, 0});
    return b;
}

constexpr PatternBuilder<ROAD_PATTERN_ROWS> build_road()
{
    PatternBuilder<ROAD_PATTERN_ROWS> b;
    b.add({"#?#?#?#?", 17, 17, 17, 17, 1, 0});
    b.add({"#?#?#?.?", 13, 16, 15, 14, 1, 0}, 4);
    b.add({"#?#?.?.?", 4, 7, 6, 5, 1, 0}, 4);
    b.add({"#?.?#?.?", 0, 1, 0, 1, 1, 0}, 2);
    b.add({"#?.?.?.?", 8, 11, 10, 9, 1, 0}, 4);
    b.add({".?.?.?.?", 12, 12, 12, 12, 1, 0});
    b.add({"????????", 12, 12, 12, 12, 1, 0});
    return b;
}

constexpr PatternBuilder<PAVED_ROAD_PATTERN_ROWS> build_paved_road()
{
    PatternBuilder<PAVED_ROAD_PATTERN_ROWS> b;
    b.add({"#.#.#.#.", 17, 17, 17, 17, 1, 0});
    // These four rows differ only in the diagonals 1 and 3 between the present sides 0, 2 and 4.
    // They are turned as a block so that all four come before their first turn, which keeps the
    // row numbers in that order.
    const PatternSpec block[4] = {
        {"#.#.#?.?", 13, 16, 15, 14, 1, 0},
        {"#####?.?", 18, 21, 20, 19, 1, 0},
        {"#.###?.?", 26, 33, 32, 31, 1, 0},
        {"###.#?.?", 30, 29, 28, 27, 1, 0},
    };
    b.group(block, 4);
    b.add({"###?...?", 22, 25, 24, 23, 1, 0}, 4);
    b.add({"#.#.####", 34, 37, 36, 35, 1, 0}, 4);
    b.add({"#.#.#.##", 38, 41, 40, 39, 1, 0}, 4);
    b.add({"#####.##", 42, 45, 44, 43, 1, 0}, 4);
    b.add({"###.###.", 46, 47, 46, 47, 1, 0}, 2);
    b.add({"#?#?.?.?", 4, 7, 6, 5, 1, 0}, 4);
    b.add({"#?.?#?.?", 0, 1, 0, 1, 1, 0}, 2);
    b.add({"#?.?.?.?", 8, 11, 10, 9, 1, 0}, 4);
    b.add({"........", 12, 12, 12, 12, 1, 0});
    b.add({"########", 48, 48, 48, 48, 1, 0});
    b.add({"????????", 12, 12, 12, 12, 1, 0});
    return b;
}

// The extra value is the canal's connection code.
constexpr PatternBuilder<CANAL_PATTERN_ROWS> build_canal()
{
    PatternBuilder<CANAL_PATTERN_ROWS> b;
    // The turns are spelled out because each needs its own extra value. The offsets still follow
    // the turning rule: 2, 5, 4, 3 here becomes 3, 2, 5, 4 in the next row, while extra goes from
    // 7 to 8.
    b.add({"#?#?.?.?", 2, 5, 4, 3, 1, 7});
    b.add({".?#?#?.?", 3, 2, 5, 4, 1, 8});
    b.add({".?.?#?#?", 4, 3, 2, 5, 1, 9});
    b.add({"#?.?.?#?", 5, 4, 3, 2, 1, 10});
    b.add({"#?.?#?.?", 1, 0, 1, 0, 1, 5});
    b.add({".?#?.?#?", 0, 1, 0, 1, 1, 6});
    b.add({"#?.?.?.?", 1, 0, 1, 0, 1, 1});
    b.add({".?#?.?.?", 0, 1, 0, 1, 1, 2});
    b.add({".?.?#?.?", 1, 0, 1, 0, 1, 3});
    b.add({".?.?.?#?", 0, 1, 0, 1, 1, 4});
    b.add({"#?#?#?.?", 10, 13, 12, 11, 1, 11});
    b.add({".?#?#?#?", 11, 10, 13, 12, 1, 12});
    b.add({"#?.?#?#?", 12, 11, 10, 13, 1, 13});
    b.add({"#?#?.?#?", 13, 12, 11, 10, 1, 14});
    b.add({"#?#?#?#?", 14, 14, 14, 14, 1, 15});
    // Reached when no orthogonal neighbour is present: the canal gets offset 1 and connection code
    // 0.
    b.add({"????????", 1, 1, 1, 1, 1, 0});
    return b;
}
// clang-format on

// A table whose base rows and turns do not add up to its row count fails to compile here.
constexpr auto water_edge_built = build_water_edge();
constexpr auto wall_built = build_wall();
constexpr auto wall_tower_built = build_wall_tower();
constexpr auto rock_built = build_rock();
constexpr auto groundwater_edge_built = build_groundwater_edge();
constexpr auto road_built = build_road();
constexpr auto paved_road_built = build_paved_road();
constexpr auto canal_built = build_canal();
static_assert(water_edge_built.n == WATER_EDGE_PATTERN_ROWS);
static_assert(wall_built.n == WALL_PATTERN_ROWS);
static_assert(wall_tower_built.n == WALL_TOWER_PATTERN_ROWS);
static_assert(rock_built.n == ROCK_PATTERN_ROWS);
static_assert(groundwater_edge_built.n == GROUNDWATER_EDGE_PATTERN_ROWS);
static_assert(road_built.n == ROAD_PATTERN_ROWS);
static_assert(paved_road_built.n == PAVED_ROAD_PATTERN_ROWS);
static_assert(canal_built.n == CANAL_PATTERN_ROWS);

// The first row of a table that fits each snapshot, by the snapshot's eight present bits (bit d for
// direction d): row number + 1, 0 when no row fits. The rows' states never change, so the first fit of
// a snapshot is fixed when the table is built; only the variant counters run.
using FirstFits = std::array<uint8_t, 256>;

// Tries each of the 256 possible snapshots against the rows in order. For the road table, mask 5
// has only directions 0 and 2 present; the rows needing four or three sides fail and "#?#?.?.?" at
// index 5 fits, so entry 5 holds 6.
template <size_t N> constexpr FirstFits first_fits_of(const std::array<TilePatternRow, N> &rows)
{
    // Row numbers are stored plus one in a byte, so 255 rows is the largest table that can be
    // represented.
    static_assert(N < 256);
    FirstFits first{};
    for (int mask = 0; mask < 256; mask++) {
        for (size_t i = 0; i < N; i++) {
            bool fits = true;
            for (int d = 0; d < 8 && fits; d++) {
                const uint8_t state = rows[i].states[d];
                const bool present = (mask >> d) & 1;
                fits = state == PATTERN_EITHER || (state == PATTERN_PRESENT) == present;
            }
            if (fits) {
                first[mask] = static_cast<uint8_t>(i + 1);
                break;
            }
        }
    }
    return first;
}

constexpr FirstFits water_edge_first = first_fits_of(water_edge_built.rows);
constexpr FirstFits wall_first = first_fits_of(wall_built.rows);
constexpr FirstFits wall_tower_first = first_fits_of(wall_tower_built.rows);
constexpr FirstFits rock_first = first_fits_of(rock_built.rows);
constexpr FirstFits groundwater_edge_first = first_fits_of(groundwater_edge_built.rows);
constexpr FirstFits road_first = first_fits_of(road_built.rows);
constexpr FirstFits paved_road_first = first_fits_of(paved_road_built.rows);
constexpr FirstFits canal_first = first_fits_of(canal_built.rows);

// A neighbour cell outside the square reads as an off-map cell.
uint32_t terrain_at(int32_t grid_offset)
{
    // Neighbour offsets are added to a tile without a check by the callers, so near the first and
    // last cells of the grid the sum can leave the array. This test keeps the read inside it.
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return TERRAIN_OFFMAP_WORD;
    return terrain_grid[grid_offset];
}

int32_t building_type_at(int32_t grid_offset)
{
    // Type 0 stands for a cell outside the grid, so callers can compare the result with a building
    // type without testing the offset first.
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return 0;
    return building_get(building_grid[grid_offset]).type;
}

// Gatehouse types without a name of their own.
constexpr int GATEHOUSE_58 = 58;
constexpr int GATEHOUSE_170 = 170;
constexpr int GATEHOUSE_200 = 200;
constexpr int GATEHOUSE_201 = 201;

// A submerged road counts as road wherever this mask is used. The places that test TERRAIN_ROAD
// alone treat it differently.
constexpr uint32_t ROAD_LIKE = TERRAIN_ROAD | TERRAIN_SUBMERGED_ROAD;

} // namespace

// These are writable copies of the built tables because the variant counters run in them. Their
// states must not be altered at run time: the first-fit tables were computed from the constexpr
// originals and would no longer agree.
std::array<TilePatternRow, WATER_EDGE_PATTERN_ROWS> water_edge_patterns = water_edge_built.rows;
std::array<TilePatternRow, WALL_PATTERN_ROWS> wall_patterns = wall_built.rows;
std::array<TilePatternRow, WALL_TOWER_PATTERN_ROWS> wall_tower_patterns = wall_tower_built.rows;
std::array<TilePatternRow, ROCK_PATTERN_ROWS> rock_patterns = rock_built.rows;
std::array<TilePatternRow, GROUNDWATER_EDGE_PATTERN_ROWS> groundwater_edge_patterns =
    groundwater_edge_built.rows;
std::array<TilePatternRow, ROAD_PATTERN_ROWS> road_patterns = road_built.rows;
std::array<TilePatternRow, PAVED_ROAD_PATTERN_ROWS> paved_road_patterns = paved_road_built.rows;
std::array<TilePatternRow, CANAL_PATTERN_ROWS> canal_patterns = canal_built.rows;

namespace
{

// Ties a table, recognised by its address and full row count, to its precomputed first fits. A new
// table that is not listed still matches correctly, only by the slower row scan.
struct KnownTable {
    const TilePatternRow *table;
    int32_t rows;
    const FirstFits *first;
};

// The tables in the order of how often the terrain passes match them.
const KnownTable known_tables[] = {
    {road_patterns.data(), ROAD_PATTERN_ROWS, &road_first},
    {paved_road_patterns.data(), PAVED_ROAD_PATTERN_ROWS, &paved_road_first},
    {water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS, &water_edge_first},
    {groundwater_edge_patterns.data(), GROUNDWATER_EDGE_PATTERN_ROWS, &groundwater_edge_first},
    {canal_patterns.data(), CANAL_PATTERN_ROWS, &canal_first},
    {rock_patterns.data(), ROCK_PATTERN_ROWS, &rock_first},
    {wall_patterns.data(), WALL_PATTERN_ROWS, &wall_first},
    {wall_tower_patterns.data(), WALL_TOWER_PATTERN_ROWS, &wall_tower_first},
};

} // namespace

// Shared working state: the snapshot functions fill it for one tile and the matcher reads it.
// Entry d belongs to direction d, and any non-zero value means present, so entries may hold raw
// terrain bits or sums. A later snapshot overwrites it, so match before moving to another tile.
int32_t tile_neighbour_snapshot[8];
// This and the next two are the matcher's results, valid only after it returned non-zero; a failed
// match leaves the values of the previous one.
int32_t pattern_image_offset;
int32_t pattern_extra;
// Variant within the row, from 0 to count - 1. It is not included in pattern_image_offset; the
// picture offset is the sum of the two.
int32_t pattern_step;

// Replaces all eight entries for the tile in map_current_tile, which must be set beforehand. Cells
// outside the grid count as present if their off-map word shares a bit with the mask.
void map_tile_snapshot_neighbours(uint32_t mask)
{
    for (int d = 0; d < 8; d++)
        tile_neighbour_snapshot[d] =
            (terrain_at(map_current_tile + route_direction_offsets[d]) & mask) ? 1 : 0;
}

void map_tile_snapshot_neighbours_excluding(uint32_t mask, uint32_t exclude)
{
    for (int d = 0; d < 8; d++) {
        uint32_t t = terrain_at(map_current_tile + route_direction_offsets[d]);
        // An excluded bit wins over a wanted one: a neighbour with bits from both masks reads as
        // absent.
        tile_neighbour_snapshot[d] = ((t & mask) && !(t & exclude)) ? 1 : 0;
    }
}

void map_tile_snapshot_or_bit(uint32_t mask, int32_t k)
{
    // Shifting by a negative amount is undefined and bit 31 would be the sign bit, so any k
    // outside 0 to 30 leaves the snapshot unchanged.
    if (k < 0 || k > 30)
        return;
    for (int d = 0; d < 8; d++) {
        // Only sets bits and never clears them, so the array must already hold a snapshot.
        // Separate values of k keep several conditions apart in one entry.
        if (terrain_at(map_current_tile + route_direction_offsets[d]) & mask)
            tile_neighbour_snapshot[d] |= 1 << k;
    }
}

void map_tile_snapshot_marked_rock()
{
    for (int d = 0; d < 8; d++) {
        int32_t n = map_current_tile + route_direction_offsets[d];
        tile_neighbour_snapshot[d] =
            ((terrain_at(n) & TERRAIN_ROCK) && n >= 0 && n < MAP_GRID_CELLS && (bitfields_grid[n] & 0x80))
                ? 1
                : 0;
    }
}

bool map_tile_snapshot_wall_buildings()
{
    bool any = false;
    for (int d = 0; d < 8; d++) {
        // Diagonals are forced to absent, so only orthogonal neighbours count and can make the
        // result true.
        if (d & 1) {
            tile_neighbour_snapshot[d] = 0;
            continue;
        }
        // Keeps the raw terrain bit instead of 1. The matcher only asks for non-zero; a caller
        // that needs 1 has to normalise first.
        tile_neighbour_snapshot[d] = static_cast<int32_t>(
            terrain_at(map_current_tile + route_direction_offsets[d]) & TERRAIN_WALL_BUILDING);
        if (tile_neighbour_snapshot[d])
            any = true;
    }
    return any;
}

void map_tile_snapshot_add_walls()
{
    for (int d = 0; d < 8; d++) {
        // Adds to what is there, so a preceding snapshot is required. A neighbour counted twice
        // merely gets a larger value, which still means present once.
        if (terrain_at(map_current_tile + route_direction_offsets[d]) & TERRAIN_WALL)
            tile_neighbour_snapshot[d] += 1;
    }
}

void map_tile_snapshot_gatehouses()
{
    // Adds gatehouses to an existing snapshot: matching directions are set to 1, and the others
    // keep their value, including a present one.
    for (int d = 0; d < 8; d += 2) {
        int32_t n = map_current_tile + route_direction_offsets[d];
        if (!(terrain_at(n) & TERRAIN_WALL_BUILDING))
            continue;
        const Building &b = building_get(building_grid[n]);
        // The break only leaves the switch and goes on to the subtype test, while the continue in
        // the default case moves to the next direction.
        switch (b.type) {
        case GATEHOUSE_58:
        case GATEHOUSE_170:
        case BUILD_STONE_GATEHOUSE:
        case GATEHOUSE_200:
        case GATEHOUSE_201:
        case BUILD_LARGE_STONE_GATEHOUSE:
            break;
        default:
            continue;
        }
        // Subtype 1 runs north-south, 2 east-west.
        int32_t wanted = (d == 0 || d == 4) ? 1 : 2;
        if (b.sub_type == wanted)
            tile_neighbour_snapshot[d] = 1;
    }
}

void map_tile_snapshot_canal_links()
{
    const int32_t t = map_current_tile;
    const uint32_t tt = terrain_at(t);
    // The three steps below only add links, so this clearing must come first or links of the
    // previously drawn tile would remain. Diagonals stay 0.
    for (int d = 0; d < 8; d++)
        tile_neighbour_snapshot[d] = 0;
    // On flood plain, a canal also connects to open water beside it.
    if (tt & TERRAIN_FLOODPLAIN) {
        for (int d = 0; d < 8; d += 2) {
            if (terrain_at(t + route_direction_offsets[d]) & TERRAIN_WATER)
                tile_neighbour_snapshot[d] = 1;
        }
    }
    for (int d = 0; d < 8; d += 2) {
        int32_t n = t + route_direction_offsets[d];
        uint32_t nt = terrain_at(n);
        if (!(nt & TERRAIN_CANAL))
            continue;
        bool n_road = (nt & ROAD_LIKE) != 0;
        bool link;
        // A canal under a road links only along a line that the road crosses. For d = 0 the cells
        // at directions 2 and 6 are checked; with road on neither, the road does not run across
        // and there is no link. Two neighbouring road tiles never link this way.
        if (tt & TERRAIN_ROAD) {
            // The two neighbours of t beside the line t-n.
            bool side = (terrain_at(t + route_direction_offsets[(d + 2) % 8]) & ROAD_LIKE) ||
                        (terrain_at(t + route_direction_offsets[(d + 6) % 8]) & ROAD_LIKE);
            link = !n_road && side;
        } else {
            // The two diagonal neighbours of t on n's side.
            bool diag = (terrain_at(t + route_direction_offsets[(d + 7) % 8]) & ROAD_LIKE) ||
                        (terrain_at(t + route_direction_offsets[(d + 1) % 8]) & ROAD_LIKE);
            // The same rule seen from the other end: when n carries the road, the diagonals beside
            // it are n's own side neighbours. For d = 0 these are directions 7 and 1. For plain
            // road, both tiles thus reach the same answer and neither picture shows a one-sided
            // link.
            link = !n_road || diag;
        }
        if (link)
            tile_neighbour_snapshot[d] = 1;
    }
    for (int d = 0; d < 8; d += 2) {
        int32_t n = t + route_direction_offsets[d];
        if (!(terrain_at(n) & TERRAIN_BUILDING) || building_type_at(n) != BUILD_WATERLIFT)
            continue;
        const Building &b = building_get(building_grid[n]);
        bool vertical = (d == 0 || d == 4);
        bool even = (b.variant & 1) == 0;
        // The low bit of the variant gives the lift's axis: variant 2 links at directions 0 and 4,
        // variant 3 at 2 and 6. A neighbour on the other axis is skipped.
        if (vertical != even)
            continue;
        // If the tile is road and so is the cell opposite the lift, the road runs straight towards
        // the lift instead of across the canal, so no link is made. For a lift at direction 2 the
        // opposite cell is direction 6.
        bool both_road =
            (tt & TERRAIN_ROAD) && (terrain_at(t + route_direction_offsets[(d + 4) % 8]) & TERRAIN_ROAD);
        if (!both_road)
            tile_neighbour_snapshot[d] = 1;
    }
}

void map_tile_snapshot_invert()
{
    // Any non-zero value becomes 0, so raw bits and sums need no normalising before this call.
    for (int32_t &e : tile_neighbour_snapshot)
        e = e ? 0 : 1;
}

void map_tile_snapshot_normalise()
{
    for (int32_t &e : tile_neighbour_snapshot)
        e = e ? 1 : 0;
}

int32_t map_tile_snapshot_count()
{
    int32_t n = 0;
    // Counts entries, not their values: an entry holding 3 adds one. The result lies between 0 and
    // 8.
    for (int32_t e : tile_neighbour_snapshot)
        n += e ? 1 : 0;
    return n;
}

namespace
{

bool pattern_row_fits(const TilePatternRow &row)
{
    for (int d = 0; d < 8; d++) {
        uint8_t s = row.states[d];
        if (s == PATTERN_EITHER)
            continue;
        // Judges presence by non-zero, the same test the mask in first_fitting_row uses; the two
        // must agree, as the matcher checks the looked-up row again with this function.
        bool present = tile_neighbour_snapshot[d] != 0;
        if ((s == PATTERN_PRESENT) != present)
            return false;
    }
    return true;
}

int32_t pattern_counter_advance(TilePatternRow &row)
{
    // Steps before reading, so a row with count 4 gives 1, 2, 3, 0 after a reset. A count of 0 or
    // 1 always gives 0.
    row.counter++;
    if (row.counter >= row.count)
        row.counter = 0;
    return row.counter;
}

// Seeds are random bytes in practice; a negative seed still gives a step inside the row's variants.
int32_t pattern_seed_step(const TilePatternRow &row, int32_t seed)
{
    // A count of 0 is treated as 1 to avoid dividing by zero. The second remainder handles
    // negative seeds: with count 4, seed -5 gives -1, then 3, and seed 10 gives 2.
    int32_t c = row.count ? row.count : 1;
    return ((seed % c) + c) % c;
}

// The first fits of one of the system's own tables read whole, or null for any other table.
const FirstFits *first_fits_for(const TilePatternRow *table, int32_t rows)
{
    for (const KnownTable &k : known_tables) {
        // With a different row count the precomputed fit could lie beyond the rows the caller
        // allowed, so a known table read in part falls back to the scan.
        if (k.table == table)
            return k.rows == rows ? k.first : nullptr;
    }
    return nullptr;
}

// The row number (from 0) of the first row that fits the snapshot, or rows when none does.
int32_t first_fitting_row(const TilePatternRow *table, int32_t rows)
{
    if (const FirstFits *first = first_fits_for(table, rows)) {
        int32_t mask = 0;
        for (int d = 0; d < 8; d++)
            mask |= (tile_neighbour_snapshot[d] != 0 ? 1 : 0) << d;
        const int32_t fit = (*first)[static_cast<size_t>(mask)];
        // Stored numbers start at 1, so 0 means no fit. Returning rows then ends the matcher's
        // loop before its first pass.
        return fit ? fit - 1 : rows;
    }
    for (int32_t i = 0; i < rows; i++) {
        if (pattern_row_fits(table[i]))
            return i;
    }
    return rows;
}

} // namespace

// Finds the first row that fits the current snapshot and publishes its offset, extra and variant
// step. The result is the position in search order plus one, so a backward search that hits the
// last row returns 1. A null table, no rows or no fit returns 0.
int32_t map_tiles_match_pattern(TilePatternRow *table, int32_t rows, int32_t seed, int32_t backwards)
{
    if (!table || rows <= 0)
        return 0;
    // The orientation comes from the map-view file; only 0, 2, 4 and 6 name a column.
    int32_t column = (map_view_record.orientation & 6) / 2;
    // The precomputed fits hold for top-down order only, so a backward search tests every row from
    // the last one up. A forward search starts at the known fit and succeeds on its first pass.
    for (int32_t i = backwards ? 0 : first_fitting_row(table, rows); i < rows; i++) {
        TilePatternRow &row = table[backwards ? rows - 1 - i : i];
        if (!pattern_row_fits(row))
            continue;
        pattern_image_offset = row.offsets[column];
        pattern_extra = row.extra;
        // The two directions use different seeds for "take the next variant": 0 when searching
        // backwards, any negative value when searching forwards. Seed 0 in a forward search
        // therefore gives step 0 and leaves the counter alone.
        if (backwards)
            pattern_step = seed == 0 ? pattern_counter_advance(row) : pattern_seed_step(row, seed);
        else
            pattern_step = seed < 0 ? pattern_counter_advance(row) : pattern_seed_step(row, seed);
        return i + 1;
    }
    return 0;
}

// Tells whether an offset could have come from this table in the current view, whatever the
// neighbours are. In column 0, water edge offset 34 belongs to the row at 32 with count 4 (step
// 2), while road offset 2 is in no row.
bool map_pattern_table_gives(const TilePatternRow *table, int32_t rows, int32_t offset)
{
    if (!table)
        return false;
    // Must pick the column exactly as the matcher does, or pictures would be tested against
    // another view's offsets.
    const int32_t column = (map_view_record.orientation & 6) / 2;
    for (int32_t i = 0; i < rows; i++) {
        const int32_t step = offset - table[i].offsets[column];
        if (step >= 0 && step < (table[i].count ? table[i].count : 1))
            return true;
    }
    return false;
}

// After a reset, the next counted match of a row with several variants gives step 1, not 0.
void map_pattern_counters_reset(TilePatternRow *table, int32_t rows)
{
    for (int32_t i = 0; i < rows; i++)
        table[i].counter = 0;
}

// The counters live as long as the program, so without this a new map would continue the variant
// sequence where the previous map left it.
void map_pattern_counters_reset_for_new_map()
{
    map_pattern_counters_reset(water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS);
    map_pattern_counters_reset(wall_patterns.data(), WALL_PATTERN_ROWS);
    map_pattern_counters_reset(wall_tower_patterns.data(), WALL_TOWER_PATTERN_ROWS);
    map_pattern_counters_reset(rock_patterns.data(), ROCK_PATTERN_ROWS);
    map_pattern_counters_reset(road_patterns.data(), ROAD_PATTERN_ROWS);
    map_pattern_counters_reset(paved_road_patterns.data(), PAVED_ROAD_PATTERN_ROWS);
    map_pattern_counters_reset(canal_patterns.data(), CANAL_PATTERN_ROWS);
}

bool map_road_crossing_at(int32_t grid_offset)
{
    // One grid row is 228 cells, so these are the neighbours above and below. One road on each
    // axis is enough: a corner counts as a crossing, a straight road does not. The tile itself is
    // not tested.
    bool north_south =
        (terrain_at(grid_offset - 228) & ROAD_LIKE) || (terrain_at(grid_offset + 228) & ROAD_LIKE);
    bool east_west = (terrain_at(grid_offset + 1) & ROAD_LIKE) || (terrain_at(grid_offset - 1) & ROAD_LIKE);
    return north_south && east_west;
}

// Works on the offset given, not on map_current_tile, and returns 0 to 4 links. Only the even
// entries of the snapshot are written; the diagonals keep whatever an earlier snapshot left, so
// fill them first if the pattern table looks at them.
int32_t map_road_links_orthogonal(int32_t grid_offset)
{
    int32_t links = 0;
    for (int d = 0; d < 8; d += 2) {
        int32_t n = grid_offset + route_direction_offsets[d];
        uint32_t nt = terrain_at(n);
        int32_t entry = static_cast<int32_t>(nt & ROAD_LIKE);
        if (nt & TERRAIN_BUILDING) {
            int32_t type = building_type_at(n);
            // Buildings of these two types are treated as road, so a road beside them is drawn as
            // joined to them.
            if (type == BUILD_FERRY || type == BUILD_NO_ACCESS)
                entry = 1;
        }
        tile_neighbour_snapshot[d] = entry;
        if (entry)
            links++;
    }
    return links;
}
