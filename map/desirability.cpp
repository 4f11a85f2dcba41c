// Desirability: ring schedules from the building model spread into desirability_grid.
#include "map/desirability.h"

#include "map/map_rings.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "sim/building_model.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

int8_t desirability_clamped(int32_t old, int64_t value)
{
    int64_t v = std::clamp<int64_t>(old + value, -100, 100);
    return static_cast<int8_t>(v);
}

// Ring k lies wholly inside the band one cell around the map rectangle, where no tile needs a test; so
// do all rings inside it.
bool rings_inside(int32_t x, int32_t y, int32_t s, int32_t k)
{
    const MapViewRecord &v = map_view_record;
    return int64_t{x} - k >= -1 && int64_t{y} - k >= -1 && int64_t{x} + s + k - 1 <= v.map_width &&
           int64_t{y} + s + k - 1 <= v.map_height;
}

// Eight grid bytes at a time, widened to 16 bits so that a value of up to +-256 and any old byte add without
// wrapping. GCC and clang turn these into SIMD instructions of the target (SSE2 on x86-64) at any -O level.
using Bytes8 = int8_t __attribute__((vector_size(8)));
using Lanes8 = int16_t __attribute__((vector_size(16)));
constexpr int32_t LANES = 8;
// A row of a square is at most 6 + 2 * 6 tiles: three chunks of eight lanes.
constexpr int32_t MAX_CHUNKS = (FOOTPRINT_RING_MAX_SIZE + 2 * DESIRABILITY_MAX_RANGE + LANES - 1) / LANES;

Lanes8 lanes_splat(int32_t v)
{
    const auto x = static_cast<int16_t>(v);
    return Lanes8{x, x, x, x, x, x, x, x};
}

// Lanes of a where the mask lane is all ones, of b elsewhere (a mask lane is 0 or -1).
Lanes8 lanes_select(Lanes8 mask, Lanes8 a, Lanes8 b)
{
    return (mask & a) | (~mask & b);
}

// What the lanes of one chunk of a square's rows add: dx is the column's distance left or right of the
// footprint (0 beside or over it), beside the value of ring dx (0 for dx = 0); live marks the columns of the
// square (the chunk may reach past its last column) and outer those of them outside the footprint's columns.
struct RowChunk {
    Lanes8 dx;
    Lanes8 beside;
    Lanes8 live;
    Lanes8 outer;
};

// All rings 1..n of an s x s footprint at once, row by row over the square they fill: a tile's ring is
// its larger distance from the footprint on either axis. Each tile of a source gets exactly one value,
// so the order of the tiles does not change the clamped result; the footprint itself is left alone.
// Rows go in chunks of eight tiles, every lane the clamped sum or, outside the square or inside the
// footprint, its own old byte. A chunk may read and write back bytes past the square's right side, so
// false (and nothing written) when the last chunk would end past the grid.
bool add_square_rows(int32_t x, int32_t y, int32_t s, int32_t n, const int32_t values[])
{
    const int32_t side = s + 2 * n;
    const int32_t chunks = (side + LANES - 1) / LANES;
    const int32_t first = map_grid_offset(x - n, y - n);
    if (first + (side - 1) * MAP_GRID_SIZE + chunks * LANES > MAP_GRID_CELLS)
        return false;
    int32_t v[DESIRABILITY_MAX_RANGE];
    for (int32_t k = 0; k < n; k++)
        v[k] = std::clamp(values[k], -256, 256);
    RowChunk chunk[MAX_CHUNKS];
    for (int32_t j = 0; j < chunks; j++) {
        Lanes8 column;
        for (int32_t i = 0; i < LANES; i++)
            column[i] = static_cast<int16_t>(j * LANES + i);
        const Lanes8 left = lanes_splat(n) - column;
        const Lanes8 right = column - lanes_splat(n + s - 1);
        RowChunk &c = chunk[j];
        c.dx = lanes_select(left > 0, left, lanes_select(right > 0, right, lanes_splat(0)));
        c.beside = lanes_splat(0);
        for (int32_t k = 1; k <= n; k++)
            c.beside = lanes_select(c.dx == lanes_splat(k), lanes_splat(v[k - 1]), c.beside);
        c.live = column < lanes_splat(side);
        c.outer = c.live & (c.dx > 0);
    }
    const Lanes8 low = lanes_splat(-100);
    const Lanes8 high = lanes_splat(100);
    int8_t *row = &desirability_grid[first];
    for (int32_t r = 0; r < side; r++, row += MAP_GRID_SIZE) {
        // d: the row's distance above or below the footprint, 0 beside it. Its tiles nearer than d on the
        // other axis are in ring d, the rest in the ring of their column.
        const int32_t d = r < n ? n - r : r >= n + s ? r - (n + s - 1) : 0;
        const Lanes8 ring_d = lanes_splat(d > 0 ? v[d - 1] : 0);
        for (int32_t j = 0; j < chunks; j++) {
            const RowChunk &c = chunk[j];
            const Lanes8 add = d > 0 ? lanes_select(c.dx <= lanes_splat(d), ring_d, c.beside) : c.beside;
            Bytes8 bytes;
            std::memcpy(&bytes, row + j * LANES, sizeof(bytes));
            const Lanes8 old = __builtin_convertvector(bytes, Lanes8);
            Lanes8 sum = old + add;
            sum = sum < low ? low : sum;
            sum = sum > high ? high : sum;
            bytes = __builtin_convertvector(lanes_select(d > 0 ? c.live : c.outer, sum, old), Bytes8);
            std::memcpy(row + j * LANES, &bytes, sizeof(bytes));
        }
    }
    return true;
}

#if defined(__SSE2__)
// add_square_rows with sixteen tiles a step in their own bytes: a value within -127..127 added with
// saturation to a byte within -100..100 and clamped to -100..100 gives what the exact sum clamped gives
// (a sum beyond the byte's range lies beyond the clamp too). False, and nothing written, for a value
// outside -127..127 or a square whose last step would end past the grid.
bool add_square_rows_bytes(int32_t x, int32_t y, int32_t s, int32_t n, const int32_t values[])
{
    constexpr int32_t STEP = 16;
    constexpr int32_t MAX_STEPS = (FOOTPRINT_RING_MAX_SIZE + 2 * DESIRABILITY_MAX_RANGE + STEP - 1) / STEP;
    const int32_t side = s + 2 * n;
    const int32_t steps = (side + STEP - 1) / STEP;
    const int32_t first = map_grid_offset(x - n, y - n);
    if (first + (side - 1) * MAP_GRID_SIZE + steps * STEP > MAP_GRID_CELLS)
        return false;
    int8_t v[DESIRABILITY_MAX_RANGE + 1] = {};
    for (int32_t k = 0; k < n; k++) {
        if (values[k] < -127 || values[k] > 127)
            return false;
        v[k + 1] = static_cast<int8_t>(values[k]);
    }
    // Per step of a row: the ring of each column (its distance left or right of the footprint, 0 beside
    // or over it), the value of that ring, the columns of the square and those outside the footprint.
    struct Step {
        __m128i dx, beside, live, outer;
    };
    Step step[MAX_STEPS];
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i zero = _mm_setzero_si128();
    for (int32_t j = 0; j < steps; j++) {
        const __m128i column = _mm_add_epi8(lanes, _mm_set1_epi8(static_cast<char>(j * STEP)));
        // Columns are below 48: unsigned saturating differences give the distance on either side.
        const __m128i dx = _mm_or_si128(_mm_subs_epu8(_mm_set1_epi8(static_cast<char>(n)), column),
                                        _mm_subs_epu8(column, _mm_set1_epi8(static_cast<char>(n + s - 1))));
        __m128i beside = zero;
        for (int32_t k = 1; k <= n; k++)
            beside =
                _mm_or_si128(beside, _mm_and_si128(_mm_cmpeq_epi8(dx, _mm_set1_epi8(static_cast<char>(k))),
                                                   _mm_set1_epi8(v[k])));
        const __m128i live = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(side)), column);
        step[j] = Step{dx, beside, live, _mm_andnot_si128(_mm_cmpeq_epi8(dx, zero), live)};
    }
    const __m128i sign = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i low = _mm_set1_epi8(static_cast<char>(-100 ^ 0x80));
    const __m128i high = _mm_set1_epi8(static_cast<char>(100 ^ 0x80));
    int8_t *row = &desirability_grid[first];
    for (int32_t r = 0; r < side; r++, row += MAP_GRID_SIZE) {
        // d: the row's distance above or below the footprint, 0 beside it. Its tiles nearer than d on the
        // other axis are in ring d, the rest in the ring of their column.
        const int32_t d = r < n ? n - r : r >= n + s ? r - (n + s - 1) : 0;
        const __m128i ring_d = _mm_set1_epi8(v[d]);
        const __m128i d_bytes = _mm_set1_epi8(static_cast<char>(d));
        for (int32_t j = 0; j < steps; j++) {
            const Step &c = step[j];
            __m128i add = c.beside;
            __m128i write = c.outer;
            if (d > 0) {
                // Columns with dx <= d: ring d; the others keep their column's ring.
                const __m128i nearer = _mm_cmpgt_epi8(_mm_add_epi8(d_bytes, _mm_set1_epi8(1)), c.dx);
                add = _mm_or_si128(_mm_and_si128(nearer, ring_d), _mm_andnot_si128(nearer, c.beside));
                write = c.live;
            }
            auto *at = reinterpret_cast<__m128i *>(row + j * STEP);
            const __m128i old = _mm_loadu_si128(at);
            // Clamped in unsigned order: the sign bit flipped, -100..100 becomes 28..228.
            __m128i sum = _mm_xor_si128(_mm_adds_epi8(old, add), sign);
            sum = _mm_xor_si128(_mm_min_epu8(_mm_max_epu8(sum, low), high), sign);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(write, sum), _mm_andnot_si128(write, old)));
        }
    }
    return true;
}
#endif

void desirability_add_model_rings(int32_t x, int32_t y, int32_t s, const BuildingModel &m)
{
    desirability_add_rings(x, y, s, m.desirability_value, m.desirability_step_size, m.desirability_step,
                           m.desirability_range);
}

// Whether one of the eight tiles from o on is a source of the terrain pass: a plaza mark, a park or
// rubble.
bool any_source_among_eight(int32_t o)
{
    uint64_t marks;
    std::memcpy(&marks, &bitfields_grid[o], sizeof marks);
    uint32_t terrain = 0;
    for (int32_t i = 0; i < 8; i++)
        terrain |= terrain_grid[o + i];
    return (marks & 0x8080808080808080u) != 0 || (terrain & (TERRAIN_PARK | TERRAIN_RUBBLE)) != 0;
}

// Model rows used by terrain sources.
constexpr int32_t MODEL_ROW_ROCK_PLAZA = 10;
constexpr int32_t MODEL_ROW_PLAZA = 38;
constexpr int32_t MODEL_ROW_SMALL_PARK = 39;

} // namespace

int32_t desirability_schedule(int32_t value, int32_t step_every, int32_t step, int32_t range,
                              int32_t out[DESIRABILITY_MAX_RANGE])
{
    int32_t n = std::clamp(range, 0, DESIRABILITY_MAX_RANGE);
    int64_t v = value;
    int32_t counter = 0;
    for (int32_t k = 0; k < n; k++) {
        out[k] = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
        counter++;
        if (counter >= step_every) {
            v += step;
            counter = 0;
        }
    }
    return n;
}

void desirability_add_rings(int32_t x, int32_t y, int32_t s, int32_t value, int32_t step_every, int32_t step,
                            int32_t range)
{
    if (s <= 0)
        return;
    int32_t values[DESIRABILITY_MAX_RANGE];
    int32_t n = desirability_schedule(value, step_every, step, range, values);
    if (n > 0 && s <= FOOTPRINT_RING_MAX_SIZE && rings_inside(x, y, s, n)) {
#if defined(__SSE2__)
        if (add_square_rows_bytes(x, y, s, n, values))
            return;
#endif
        if (add_square_rows(x, y, s, n, values))
            return;
    }
    for (int32_t k = 1; k <= n; k++)
        desirability_add_ring(x, y, s, k, values[k - 1]);
}

void desirability_add_ring(int32_t x, int32_t y, int32_t s, int32_t k, int32_t value)
{
    if (map_ring_size(s, k) == 0)
        return;
    const FootprintRingTable &t = footprint_rings[s];
    const FootprintRingEntry *e = &t.entries[t.first[k]];
    int32_t count = t.count[k];
    if (rings_inside(x, y, s, k)) {
        // The band one cell round the rectangle lies in the square, so no tile needs a test.
        int32_t base = map_grid_offset(x, y);
        for (int32_t i = 0; i < count; i++) {
            int32_t o = base + e[i].delta;
            desirability_grid[o] = desirability_clamped(desirability_grid[o], value);
        }
        return;
    }
    for (int32_t i = 0; i < count; i++) {
        if (map_ring_tile_outside(x, y, s, k, i))
            continue;
        int32_t o = map_grid_offset(x + e[i].dx, y + e[i].dy);
        desirability_grid[o] = desirability_clamped(desirability_grid[o], value);
    }
}

void desirability_from_terrain()
{
    for (int32_t r = 0; r < map_view_record.map_height; r++) {
        int32_t o = map_row_first_offset[r];
        for (int32_t x = map_row_first_x[r]; x < map_row_end_x[r]; x++, o++) {
            // Most tiles are no source: eight at a time are passed over when none of them is.
            if (x + 8 <= map_row_end_x[r] && !any_source_among_eight(o)) {
                x += 7;
                o += 7;
                continue;
            }
            uint32_t t = terrain_grid[o];
            if (bitfields_grid[o] & 0x80) {
                if (t & TERRAIN_ROAD)
                    desirability_add_model_rings(x, r, 1, building_model_get(MODEL_ROW_PLAZA));
                else if (t & TERRAIN_ROCK)
                    desirability_add_model_rings(x, r, 1, building_model_get(MODEL_ROW_ROCK_PLAZA));
                else
                    bitfields_grid[o] &= 0x7f;
            } else if (t & TERRAIN_PARK) {
                desirability_add_model_rings(x, r, 1, building_model_get(MODEL_ROW_SMALL_PARK));
            } else if (t & TERRAIN_RUBBLE) {
                desirability_add_rings(x, r, 1, -2, 1, 1, 2);
            }
        }
    }
}

void desirability_from_buildings()
{
    std::memset(desirability_grid, 0, sizeof(desirability_grid));
    int32_t last = std::min(highest_building_id, MAX_BUILDINGS - 1);
    for (int32_t id = 1; id <= last; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        desirability_add_model_rings(b.x, b.y, b.size, building_model_get(b.type));
    }
}
