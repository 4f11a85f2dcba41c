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

// Whether the square of side tiles from (left, top) lies wholly inside the band one cell around a map
// rectangle of width x height tiles, where no tile needs a test. Int is wide enough for the sums.
template <class Int> bool square_in_band(Int left, Int top, Int side, Int width, Int height)
{
    return left >= -1 && top >= -1 && left + side - 1 <= width && top + side - 1 <= height;
}

// Ring k lies wholly inside the band; so do all rings inside it.
bool rings_inside(int32_t x, int32_t y, int32_t s, int32_t k)
{
    const MapViewRecord &v = map_view_record;
    return square_in_band<int64_t>(int64_t{x} - k, int64_t{y} - k, int64_t{s} + 2 * int64_t{k}, v.map_width,
                                   v.map_height);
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
bool add_square_rows(int8_t *grid, int32_t x, int32_t y, int32_t s, int32_t n, const int32_t values[])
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
    int8_t *row = &grid[first];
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
bool add_square_rows_bytes(int8_t *grid, int32_t x, int32_t y, int32_t s, int32_t n, const int32_t values[])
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
    int8_t *row = &grid[first];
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

// Ring k of size s around (x, y) into grid, each changed tile clamped to -100..100.
void add_ring_exact(int8_t *grid, int32_t x, int32_t y, int32_t s, int32_t k, int32_t value)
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
            grid[o] = desirability_clamped(grid[o], value);
        }
        return;
    }
    for (int32_t i = 0; i < count; i++) {
        if (map_ring_tile_outside(x, y, s, k, i))
            continue;
        int32_t o = map_grid_offset(x + e[i].dx, y + e[i].dy);
        grid[o] = desirability_clamped(grid[o], value);
    }
}

// Rings 1..n of a source with the values of its schedule into grid, one ring after the other as the
// clamp after every add requires.
void add_rings_exact(int8_t *grid, int32_t x, int32_t y, int32_t s, const int32_t values[], int32_t n)
{
    if (n > 0 && s <= FOOTPRINT_RING_MAX_SIZE && rings_inside(x, y, s, n)) {
#if defined(__SSE2__)
        if (add_square_rows_bytes(grid, x, y, s, n, values))
            return;
#endif
        if (add_square_rows(grid, x, y, s, n, values))
            return;
    }
    for (int32_t k = 1; k <= n; k++)
        add_ring_exact(grid, x, y, s, k, values[k - 1]);
}

// The fast way through a recompute pass. Every tile keeps two shares: the sum of the positive values its
// sources add and the sum of the magnitudes of the negative ones, in unsigned bytes that stop at 255.
// While start + positive share <= 100 and start - negative share >= -100 (start within -100..100), every
// running sum of the tile's adds, in any order, lies between those two bounds, so no clamp along the way
// changes anything and the clamped result is start + positive - negative. The shares are sums, so the
// sources add them in any order and with plain saturating byte adds; a tile outside those bounds is
// settled afterwards by the exact pass, source after source with the clamp after each.
// The shares are 0 between passes (the settling clears them). The arrays are padded so that sixteen
// lanes from any tile of the grid stay inside; lanes past a square add 0, so the padding stays 0.
constexpr int32_t SHARE_PAD = 32;
alignas(16) uint8_t share_pos[MAP_GRID_CELLS + SHARE_PAD];
alignas(16) uint8_t share_neg[MAP_GRID_CELLS + SHARE_PAD];
// 0xff on the tiles the shares could not settle, 0 elsewhere; all 0 between passes. Only the runs of
// sixteen tiles listed in unsettled_runs can hold marks.
alignas(16) uint8_t unsettled[MAP_GRID_CELLS];
int32_t unsettled_runs[MAP_GRID_CELLS / 16];
int32_t unsettled_run_count;
// The grid the exact pass works on: it starts as a copy of desirability_grid, where unsettled tiles
// still hold their start value.
alignas(16) int8_t exact_grid[MAP_GRID_CELLS];

// Sources of one kind share their schedule: a building type's model row, or one of the terrain kinds.
constexpr int32_t SLOT_PLAZA = BUILDING_MODEL_ROWS;
constexpr int32_t SLOT_ROCK_PLAZA = BUILDING_MODEL_ROWS + 1;
constexpr int32_t SLOT_PARK = BUILDING_MODEL_ROWS + 2;
constexpr int32_t SLOT_RUBBLE = BUILDING_MODEL_ROWS + 3;
constexpr int32_t SLOTS = BUILDING_MODEL_ROWS + 4;

// Model rows used by terrain sources.
constexpr int32_t MODEL_ROW_ROCK_PLAZA = 10;
constexpr int32_t MODEL_ROW_PLAZA = 38;
constexpr int32_t MODEL_ROW_SMALL_PARK = 39;

// The four schedule values of a slot's sources: value, step_every, step, range.
struct SlotSchedule {
    int32_t value, step_every, step, range;
    bool operator==(const SlotSchedule &) const = default;
};

SlotSchedule slot_schedule(int32_t slot)
{
    if (slot == SLOT_RUBBLE)
        return SlotSchedule{-2, 1, 1, 2};
    const int32_t row = slot == SLOT_PLAZA        ? MODEL_ROW_PLAZA
                        : slot == SLOT_ROCK_PLAZA ? MODEL_ROW_ROCK_PLAZA
                        : slot == SLOT_PARK       ? MODEL_ROW_SMALL_PARK
                                                  : slot;
    const BuildingModel &m = building_model_get(row);
    return SlotSchedule{m.desirability_value, m.desirability_step_size, m.desirability_step,
                        m.desirability_range};
}

// The ring count n of a slot's sources and the values of rings 1..n.
int32_t slot_values(int32_t slot, int32_t values[DESIRABILITY_MAX_RANGE])
{
    const SlotSchedule c = slot_schedule(slot);
    return desirability_schedule(c.value, c.step_every, c.step, c.range, values);
}

uint8_t share_byte(int64_t v)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255));
}

uint8_t share_add(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(std::min(a + b, 255));
}

// What the sources of one slot and footprint size add to the shares: the share of each ring, for the
// sources whose rings reach past the band. Kept from pass to pass while the slot's schedule stays the same.
struct SlotShares {
    uint8_t pos[DESIRABILITY_MAX_RANGE + 1]; // by ring, pos[0] = neg[0] = 0
    uint8_t neg[DESIRABILITY_MAX_RANGE + 1];
};
// The ring count and the kinds of share of each slot and size on their own, small enough to stay in the
// cache while the building records stream past.
constexpr uint8_t SHARES_MADE = 1;
constexpr uint8_t SHARES_POS = 2; // some ring has a positive share
constexpr uint8_t SHARES_NEG = 4; // some ring has a negative share
struct SlotKind {
    int8_t n; // rings with a share; 0 when the schedule adds nothing
    uint8_t flags;
};
// By slot and footprint size 1..6 (houses of one level come in several sizes); SHARES_MADE tells which
// are made for the schedule in slot_made_from.
SlotShares slot_shares[SLOTS][FOOTPRINT_RING_MAX_SIZE];
SlotKind slot_kinds[SLOTS][FOOTPRINT_RING_MAX_SIZE];
SlotSchedule slot_made_from[SLOTS];

#if defined(__SSE2__)
// The rows of the square a source inside the band adds, by slot, size and sign (index
// (slot * FOOTPRINT_RING_MAX_SIZE + size - 1) * 2 + sign, sign 1 for the negative shares): the first
// sixteen-lane step of rows 0..side-1, then their second step (a row is at most 6 + 2 * 6 tiles).
constexpr int32_t MAX_SQUARE_SIDE = FOOTPRINT_RING_MAX_SIZE + 2 * DESIRABILITY_MAX_RANGE;
using SquareRows = __m128i[2][MAX_SQUARE_SIDE];
SquareRows slot_rows[SLOTS * FOOTPRINT_RING_MAX_SIZE * 2];

int32_t slot_rows_index(int32_t slot, int32_t s, int32_t sign)
{
    return (slot * FOOTPRINT_RING_MAX_SIZE + s - 1) * 2 + sign;
}

// Sixteen lanes of a row of ring d: the share of ring d where dx <= d, the beside share elsewhere.
__m128i ring_row(__m128i dx, int32_t d, uint8_t share, __m128i beside)
{
    const __m128i nearer = _mm_cmpeq_epi8(_mm_min_epu8(dx, _mm_set1_epi8(static_cast<char>(d))), dx);
    return _mm_or_si128(_mm_and_si128(nearer, _mm_set1_epi8(static_cast<char>(share))),
                        _mm_andnot_si128(nearer, beside));
}

// The rows of the square of rings 1..n round an s x s footprint, for the shares by ring of one sign.
void make_square_rows(SquareRows &rows, int32_t s, int32_t n, const uint8_t share[])
{
    const int32_t side = s + 2 * n;
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (int32_t j = 0; j < 2; j++) {
        const __m128i column = _mm_add_epi8(lanes, _mm_set1_epi8(static_cast<char>(j * 16)));
        // The ring of each column: its distance left or right of the footprint, 0 beside or over it, 0xff
        // past the square. Columns are below 32: unsigned saturating differences give the distance.
        const __m128i dist = _mm_or_si128(_mm_subs_epu8(_mm_set1_epi8(static_cast<char>(n)), column),
                                          _mm_subs_epu8(column, _mm_set1_epi8(static_cast<char>(n + s - 1))));
        const __m128i live = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(side)), column);
        const __m128i dx = _mm_or_si128(dist, _mm_andnot_si128(live, _mm_set1_epi8(-1)));
        // The rows beside the footprint: each column the share of its own ring, 0 over the footprint and
        // past the square.
        __m128i beside = _mm_setzero_si128();
        for (int32_t k = 1; k <= n; k++)
            beside =
                _mm_or_si128(beside, _mm_and_si128(_mm_cmpeq_epi8(dx, _mm_set1_epi8(static_cast<char>(k))),
                                                   _mm_set1_epi8(static_cast<char>(share[k]))));
        // Row r lies d rows above or below the footprint (0 beside it): its columns with dx <= d are in
        // ring d, the others in the ring of their column.
        for (int32_t r = 0; r < MAX_SQUARE_SIDE; r++) {
            const int32_t d = r < n ? n - r : r >= n + s ? r - (n + s - 1) : 0;
            rows[j][r] = r < side ? ring_row(dx, d, share[d], beside) : _mm_setzero_si128();
        }
    }
}
#endif

// Forgets the shares made for a slot whose schedule has changed since.
void check_slot_shares()
{
    for (int32_t slot = 0; slot < SLOTS; slot++) {
        const SlotSchedule now = slot_schedule(slot);
        if (!(slot_made_from[slot] == now)) {
            slot_made_from[slot] = now;
            for (SlotKind &k : slot_kinds[slot])
                k.flags = 0;
        }
    }
}

// Makes the shares, rows and kind of a slot and size for the schedule in slot_made_from.
[[gnu::noinline]] SlotKind make_slot_kind(int32_t slot, int32_t s)
{
    SlotKind &kind = slot_kinds[slot][s - 1];
    int32_t values[DESIRABILITY_MAX_RANGE];
    const SlotSchedule &c = slot_made_from[slot];
    const int32_t n = desirability_schedule(c.value, c.step_every, c.step, c.range, values);
    SlotShares &e = slot_shares[slot][s - 1];
    bool any_pos = false;
    bool any_neg = false;
    e.pos[0] = e.neg[0] = 0;
    for (int32_t k = 1; k <= DESIRABILITY_MAX_RANGE; k++) {
        e.pos[k] = k <= n ? share_byte(values[k - 1]) : 0;
        e.neg[k] = k <= n ? share_byte(-int64_t{values[k - 1]}) : 0;
        any_pos |= e.pos[k] != 0;
        any_neg |= e.neg[k] != 0;
    }
#if defined(__SSE2__)
    make_square_rows(slot_rows[slot_rows_index(slot, s, 0)], s, n, e.pos);
    make_square_rows(slot_rows[slot_rows_index(slot, s, 1)], s, n, e.neg);
#endif
    // A source of zeros changes no tile whose start lies within the clamp (the others are unsettled).
    kind.n = static_cast<int8_t>(any_pos || any_neg ? n : 0);
    kind.flags = static_cast<uint8_t>(SHARES_MADE | (any_pos ? SHARES_POS : 0) | (any_neg ? SHARES_NEG : 0));
    return kind;
}

// The kind of share of the sources of a slot with an s x s footprint, made when needed.
SlotKind slot_kind(int32_t slot, int32_t s)
{
    const SlotKind kind = slot_kinds[slot][s - 1];
    return (kind.flags & SHARES_MADE) ? kind : make_slot_kind(slot, s);
}

// The shares of rings 1..n of a source whose rings reach past the band: tile by tile from the ring
// tables, skipping the tiles outside.
void add_shares_by_rings(int32_t x, int32_t y, int32_t s, int32_t n, const SlotShares &e)
{
    const FootprintRingTable &t = footprint_rings[s];
    const int64_t w = map_view_record.map_width;
    const int64_t h = map_view_record.map_height;
    const int64_t start_x = map_view_record.map_start_x;
    const int64_t start_y = map_view_record.map_start_y;
    for (int32_t k = 1; k <= n; k++) {
        const FootprintRingEntry *ring = &t.entries[t.first[k]];
        for (int32_t i = 0; i < t.count[k]; i++) {
            // The outside test of the ring tables, inline: beyond the band, or (with odd bounds) beyond
            // the grid's square.
            const int64_t tx = int64_t{x} + ring[i].dx;
            const int64_t ty = int64_t{y} + ring[i].dy;
            if (tx < -1 || ty < -1 || tx > w || ty > h || tx + start_x < 0 || ty + start_y < 0 ||
                tx + start_x >= MAP_GRID_SIZE || ty + start_y >= MAP_GRID_SIZE)
                continue;
            const int32_t o = map_grid_offset(static_cast<int32_t>(tx), static_cast<int32_t>(ty));
            share_pos[o] = share_add(share_pos[o], e.pos[k]);
            share_neg[o] = share_add(share_neg[o], e.neg[k]);
        }
    }
}

// Whether a source with n rings round an s x s footprint at (x, y) adds its shares square by square
// (else tile by tile from the ring tables).
bool source_by_rows([[maybe_unused]] int32_t x, [[maybe_unused]] int32_t y, [[maybe_unused]] int32_t s,
                    [[maybe_unused]] int32_t n)
{
#if defined(__SSE2__)
    return rings_inside(x, y, s, n);
#else
    return false;
#endif
}

#if defined(__SSE2__)
void add_row_shares(uint8_t *row, __m128i add)
{
    auto *at = reinterpret_cast<__m128i *>(row);
    _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), add));
}

// The rows of a square of the given side from its first tile on.
void add_square_shares(uint8_t *first, const SquareRows &rows, int32_t side)
{
    if (side <= 16) {
        for (int32_t r = 0; r < side; r++, first += MAP_GRID_SIZE)
            add_row_shares(first, rows[0][r]);
    } else {
        for (int32_t r = 0; r < side; r++, first += MAP_GRID_SIZE) {
            add_row_shares(first, rows[0][r]);
            add_row_shares(first + 16, rows[1][r]);
        }
    }
}
#endif

// Every building in use with the model row of its type, by id.
template <class Fn> void visit_buildings(Fn &&fn)
{
    const int32_t last = std::min(highest_building_id, MAX_BUILDINGS - 1);
    for (int32_t id = 1; id <= last; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        // A type outside the model table takes row 0, as building_model_get gives it.
        fn(b.x, b.y, b.size, b.type >= 0 && b.type < BUILDING_MODEL_ROWS ? b.type : 0);
    }
}

// The squares the buildings inside the band add, one for each sign of share a building has, by id.
struct PendingSquare {
    uint32_t first; // grid offset of the square's first tile, with SQUARE_NEG for the negative shares
    uint16_t rows;  // index into slot_rows
    uint16_t side;
};
constexpr uint32_t SQUARE_NEG = 0x80000000u;
PendingSquare pending_squares[2 * MAX_BUILDINGS + 1];

// The buildings' shares. The building records are read once, by id as they lie in memory: the buildings
// whose rings reach past the band add theirs at once, the others list their squares, which are added
// after in eight interleaved runs, so that buildings next to each other (often of ids next to each
// other) do not follow each other: the rows one writes are then out of the store buffer before the next
// reads them.
void add_building_shares()
{
    [[maybe_unused]] int32_t pending = 0;
    // The map's bounds in locals: the stores to the list below could otherwise be taken to change them.
    const int32_t width = map_view_record.map_width;
    const int32_t height = map_view_record.map_height;
    const int32_t first_tile = map_view_record.map_first_tile;
    visit_buildings([&](int32_t x, int32_t y, int32_t s, int32_t slot) {
        if (s <= 0 || s > FOOTPRINT_RING_MAX_SIZE)
            return; // no ring table: the exact adder writes nothing either
        const SlotKind k = slot_kind(slot, s);
        if (k.n == 0)
            return;
        // The square of rings 1..n from (left, top), side tiles a side: by rows when it lies in the band
        // one cell round the map (coordinates are 16-bit, so none of this overflows).
        const int32_t left = x - k.n;
        const int32_t top = y - k.n;
        const int32_t side = s + 2 * k.n;
#if defined(__SSE2__)
        const bool by_rows = square_in_band<int32_t>(left, top, side, width, height);
#else
        const bool by_rows = false;
#endif
        if (!by_rows) {
            add_shares_by_rings(x, y, s, k.n, slot_shares[slot][s - 1]);
            return;
        }
#if defined(__SSE2__)
        const auto first = static_cast<uint32_t>(first_tile + MAP_GRID_SIZE * top + left);
        const auto rows = static_cast<uint16_t>(slot_rows_index(slot, s, 0));
        // A square for each sign of share, listed without a branch on the signs (which change from one
        // building to the next).
        pending_squares[pending] = PendingSquare{first, rows, static_cast<uint16_t>(side)};
        pending += (k.flags & SHARES_POS) ? 1 : 0;
        pending_squares[pending] =
            PendingSquare{first | SQUARE_NEG, static_cast<uint16_t>(rows + 1), static_cast<uint16_t>(side)};
        pending += (k.flags & SHARES_NEG) ? 1 : 0;
#endif
    });
#if defined(__SSE2__)
    for (int32_t start = 0; start < 8; start++) {
        for (int32_t i = start; i < pending; i += 8) {
            const PendingSquare q = pending_squares[i];
            uint8_t *shares = (q.first & SQUARE_NEG) ? share_neg : share_pos;
            add_square_shares(&shares[q.first & ~SQUARE_NEG], slot_rows[q.rows], q.side);
        }
    }
#endif
}

// The grid gets start + positive share - negative share on every tile where that is the exact result;
// the other tiles keep their start value and are marked in unsettled. The shares are left at 0 for the
// next pass. With FROM_ZERO every start is 0 and the grid is not read. True when some tile is unsettled.
template <bool FROM_ZERO> bool settle_shares()
{
#if defined(__SSE2__)
    static_assert(MAP_GRID_CELLS % 16 == 0);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(-1);
    const __m128i hundred = _mm_set1_epi8(100);
    const __m128i span = _mm_set1_epi8(static_cast<char>(200));
    unsettled_run_count = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o += 16) {
        auto *at = reinterpret_cast<__m128i *>(&desirability_grid[o]);
        auto *pos_at = reinterpret_cast<__m128i *>(&share_pos[o]);
        auto *neg_at = reinterpret_cast<__m128i *>(&share_neg[o]);
        const __m128i pos = _mm_load_si128(pos_at);
        const __m128i neg = _mm_load_si128(neg_at);
        _mm_store_si128(pos_at, zero);
        _mm_store_si128(neg_at, zero);
        __m128i over;
        __m128i settled;
        if constexpr (FROM_ZERO) {
            over = _mm_or_si128(_mm_subs_epu8(pos, hundred), _mm_subs_epu8(neg, hundred));
            settled = _mm_cmpeq_epi8(over, zero);
            _mm_storeu_si128(at, _mm_and_si128(settled, _mm_sub_epi8(pos, neg)));
        } else {
            // start + 100 as an unsigned byte: 0..200 for a start within the clamp, the room down to
            // -100, and 200 minus it the room up to 100; above 200 for a start outside the clamp.
            const __m128i start = _mm_loadu_si128(at);
            const __m128i room_down = _mm_add_epi8(start, hundred);
            const __m128i room_up = _mm_subs_epu8(span, room_down);
            over = _mm_or_si128(_mm_or_si128(_mm_subs_epu8(pos, room_up), _mm_subs_epu8(neg, room_down)),
                                _mm_subs_epu8(room_down, span));
            settled = _mm_cmpeq_epi8(over, zero);
            const __m128i sum = _mm_sub_epi8(_mm_add_epi8(start, pos), neg);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(settled, sum), _mm_andnot_si128(settled, start)));
        }
        if (_mm_movemask_epi8(settled) != 0xffff) {
            _mm_store_si128(reinterpret_cast<__m128i *>(&unsettled[o]), _mm_xor_si128(settled, ones));
            unsettled_runs[unsettled_run_count++] = o;
        }
    }
    return unsettled_run_count != 0;
#else
    unsettled_run_count = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        const int32_t start = FROM_ZERO ? 0 : desirability_grid[o];
        const bool bad =
            start < -100 || start > 100 || start + share_pos[o] > 100 || start - share_neg[o] < -100;
        if (!bad)
            desirability_grid[o] = static_cast<int8_t>(start + share_pos[o] - share_neg[o]);
        else if (FROM_ZERO)
            desirability_grid[o] = 0;
        share_pos[o] = share_neg[o] = 0;
        if (bad) {
            unsettled[o] = 0xff;
            if (unsettled_run_count == 0 || unsettled_runs[unsettled_run_count - 1] != o / 16 * 16)
                unsettled_runs[unsettled_run_count++] = o / 16 * 16;
        }
    }
    return unsettled_run_count != 0;
#endif
}

// Per row of the band (tile rows -1..height) the first and last column of its unsettled tiles (first >
// last for a row without any), to pass over the sources that touch none of them.
struct UnsettledRows {
    int32_t first[MAP_GRID_SIZE + 2];
    int32_t last[MAP_GRID_SIZE + 2];
    int32_t rows;
};

void find_unsettled_rows(UnsettledRows &u)
{
    const MapViewRecord &v = map_view_record;
    u.rows = std::clamp(v.map_height + 2, 0, MAP_GRID_SIZE + 2);
    for (int32_t r = 0; r < u.rows; r++) {
        u.first[r] = INT32_MAX;
        u.last[r] = INT32_MIN;
    }
    for (int32_t i = 0; i < unsettled_run_count; i++) {
        for (int32_t o = unsettled_runs[i]; o < unsettled_runs[i] + 16; o++) {
            if (!unsettled[o])
                continue;
            // The tile of grid offset o: x + 1 runs 0..227 along a grid row for x = -1..226.
            const int64_t from = int64_t{o} - v.map_first_tile + 1 + 2 * MAP_GRID_SIZE;
            if (from < 0)
                continue;
            const auto x = static_cast<int32_t>(from % MAP_GRID_SIZE) - 1;
            const auto y = static_cast<int32_t>(from / MAP_GRID_SIZE) - 2;
            if (x < -1 || x > v.map_width || y < -1 || y + 1 >= u.rows)
                continue; // outside the band: no source reaches it
            u.first[y + 1] = std::min(u.first[y + 1], x);
            u.last[y + 1] = std::max(u.last[y + 1], x);
        }
    }
}

// Whether the square of rings 1..n of a source holds an unsettled tile of the band.
bool touches_unsettled(const UnsettledRows &u, int32_t x, int32_t y, int32_t s, int32_t n)
{
    const int64_t x0 = int64_t{x} - n;
    const int64_t x1 = int64_t{x} + s - 1 + n;
    const int64_t r0 = std::max<int64_t>(int64_t{y} - n + 1, 0);
    const int64_t r1 = std::min<int64_t>(int64_t{y} + s + n, u.rows - 1);
    for (int64_t r = r0; r <= r1; r++) {
        if (u.first[r] <= x1 && u.last[r] >= x0)
            return true;
    }
    return false;
}

template <class Visit> void settle_exactly(Visit &&visit)
{
    static UnsettledRows rows;
    find_unsettled_rows(rows);
    std::memcpy(exact_grid, desirability_grid, sizeof(exact_grid));
    visit([](int32_t x, int32_t y, int32_t s, int32_t slot) {
        if (s <= 0)
            return;
        int32_t values[DESIRABILITY_MAX_RANGE];
        const int32_t n = slot_values(slot, values);
        if (n > 0 && touches_unsettled(rows, x, y, s, n))
            add_rings_exact(exact_grid, x, y, s, values, n);
    });
    for (int32_t i = 0; i < unsettled_run_count; i++) {
        const int32_t o = unsettled_runs[i];
        for (int32_t j = o; j < o + 16; j++) {
            if (unsettled[j])
                desirability_grid[j] = exact_grid[j];
            unsettled[j] = 0;
        }
    }
}

// One pass of the recompute onto desirability_grid (or onto a cleared grid with FROM_ZERO): add_shares adds
// the shares of all its sources, which settle what they can, and the exact pass goes over the sources
// visit names, in its order, for the rest.
template <bool FROM_ZERO, class AddShares, class Visit>
void desirability_pass(AddShares &&add_shares, Visit &&visit)
{
    check_slot_shares();
    add_shares();
    if (settle_shares<FROM_ZERO>())
        settle_exactly(visit);
}

// Bits of the sixteen tiles from o on that may be a source of the terrain pass: a plaza mark, a park or
// rubble.
uint32_t terrain_candidates(int32_t o)
{
#if defined(__SSE2__)
    const __m128i marks = _mm_loadu_si128(reinterpret_cast<const __m128i *>(&bitfields_grid[o]));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(TERRAIN_PARK | TERRAIN_RUBBLE));
    const __m128i zero = _mm_setzero_si128();
    __m128i terrain[4];
    for (int32_t i = 0; i < 4; i++)
        terrain[i] = _mm_and_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(&terrain_grid[o + 4 * i])), wanted);
    const auto mark_bits = static_cast<uint32_t>(_mm_movemask_epi8(marks));
    __m128i none[4];
    for (int32_t i = 0; i < 4; i++)
        none[i] = _mm_cmpeq_epi32(terrain[i], zero);
    const __m128i packed =
        _mm_packs_epi16(_mm_packs_epi32(none[0], none[1]), _mm_packs_epi32(none[2], none[3]));
    const auto with_terrain = static_cast<uint32_t>(~_mm_movemask_epi8(packed)) & 0xffffu;
    return with_terrain | mark_bits;
#else
    uint32_t bits = 0;
    for (int32_t i = 0; i < 16; i++) {
        if ((bitfields_grid[o + i] & 0x80) || (terrain_grid[o + i] & (TERRAIN_PARK | TERRAIN_RUBBLE)))
            bits |= 1u << i;
    }
    return bits;
#endif
}

// The terrain sources of the playable tiles, row by row. A plaza mark on a tile with neither road nor rock
// adds nothing; with drop_stray_marks it is also cleared (else only counted in stray).
template <class Fn> void visit_terrain(Fn &&fn, bool drop_stray_marks, bool &stray)
{
    const auto tile = [&](int32_t x, int32_t y, int32_t o) {
        const uint32_t t = terrain_grid[o];
        if (bitfields_grid[o] & 0x80) {
            if (t & TERRAIN_ROAD)
                fn(x, y, 1, SLOT_PLAZA);
            else if (t & TERRAIN_ROCK)
                fn(x, y, 1, SLOT_ROCK_PLAZA);
            else if (drop_stray_marks)
                bitfields_grid[o] &= 0x7f;
            else
                stray = true;
        } else if (t & TERRAIN_PARK) {
            fn(x, y, 1, SLOT_PARK);
        } else if (t & TERRAIN_RUBBLE) {
            fn(x, y, 1, SLOT_RUBBLE);
        }
    };
    for (int32_t r = 0; r < map_view_record.map_height; r++) {
        int32_t o = map_row_first_offset[r];
        int32_t x = map_row_first_x[r];
        const int32_t end = map_row_end_x[r];
        // Most tiles are no source: sixteen at a time, only those that may be one are looked at. The runs
        // of the row that hold any are listed first, without a branch on each (whether a run holds one is
        // seldom what it was for the run before), then visited in order.
        struct Run {
            int32_t x;
            int32_t o;
            uint32_t bits;
        };
        Run runs[MAP_GRID_SIZE / 16 + 1];
        int32_t listed = 0;
        for (; x + 16 <= end; x += 16, o += 16) {
            const uint32_t bits = terrain_candidates(o);
            runs[listed] = Run{x, o, bits};
            listed += bits != 0 ? 1 : 0;
        }
        for (int32_t k = 0; k < listed; k++) {
            for (uint32_t bits = runs[k].bits; bits != 0; bits &= bits - 1) {
                const int32_t i = __builtin_ctz(bits);
                tile(runs[k].x + i, r, runs[k].o + i);
            }
        }
        for (; x < end; x++, o++)
            tile(x, r, o);
    }
}

// The terrain sources inside the band by kind (plaza, rock plaza, park, rubble): the grid offsets of their
// squares' first tiles. The scan lists them; each kind adds its squares after it.
static_assert(MAP_GRID_CELLS <= 65536);
constexpr int32_t TERRAIN_KINDS = SLOTS - SLOT_PLAZA;
uint16_t terrain_squares[TERRAIN_KINDS][MAP_GRID_CELLS];

void add_terrain_shares(bool &stray)
{
    int32_t count[TERRAIN_KINDS] = {};
    visit_terrain(
        [&count](int32_t x, int32_t y, int32_t s, int32_t slot) {
            const SlotKind k = slot_kind(slot, s);
            if (k.n == 0)
                return;
            if (!source_by_rows(x, y, s, k.n)) {
                add_shares_by_rings(x, y, s, k.n, slot_shares[slot][s - 1]);
                return;
            }
            const int32_t kind = slot - SLOT_PLAZA;
            terrain_squares[kind][count[kind]++] = static_cast<uint16_t>(map_grid_offset(x - k.n, y - k.n));
        },
        false, stray);
#if defined(__SSE2__)
    // In eight interleaved runs, as the buildings' squares.
    for (int32_t kind = 0; kind < TERRAIN_KINDS; kind++) {
        const SlotKind k = slot_kinds[SLOT_PLAZA + kind][0];
        for (int32_t sign = 0; sign < 2 && count[kind] != 0; sign++) {
            if (!(k.flags & (sign == 0 ? SHARES_POS : SHARES_NEG)))
                continue;
            uint8_t *shares = sign == 0 ? share_pos : share_neg;
            const SquareRows &rows = slot_rows[slot_rows_index(SLOT_PLAZA + kind, 1, sign)];
            const int32_t side = 1 + 2 * k.n;
            for (int32_t start = 0; start < 8; start++) {
                for (int32_t i = start; i < count[kind]; i += 8)
                    add_square_shares(&shares[terrain_squares[kind][i]], rows, side);
            }
        }
    }
#endif
}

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
    const int32_t n = desirability_schedule(value, step_every, step, range, values);
    add_rings_exact(desirability_grid, x, y, s, values, n);
}

void desirability_add_ring(int32_t x, int32_t y, int32_t s, int32_t k, int32_t value)
{
    add_ring_exact(desirability_grid, x, y, s, k, value);
}

void desirability_from_terrain()
{
    bool stray = false;
    desirability_pass<false>([&stray] { add_terrain_shares(stray); },
                             [&stray](auto &&fn) { visit_terrain(fn, false, stray); });
    if (stray)
        visit_terrain([](int32_t, int32_t, int32_t, int32_t) {}, true, stray);
}

void desirability_from_buildings()
{
    desirability_pass<true>(add_building_shares, [](auto &&fn) { visit_buildings(fn); });
}
