// The built-in tables of the wild animals by climate and the herd layouts.
#include "figure/herd_tables.h"

#include "figure/figure_handlers.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"

#include <algorithm>

// clang-format off
const int32_t herd_prey_table[HERD_CLIMATES][HERD_TABLE_FIELDS] = {
    {FIG_BIRDS,    0x40000, 7, 0, 4, 8, 5,  0, 0, 0, 0, 9},
    {FIG_ANTELOPE, 0,       7, 0, 4, 8, 10, 0, 0, 0, 0, 9},
    {FIG_OSTRICH,  0,       7, 0, 4, 8, 8,  0, 0, 0, 0, 9},
};
// The first two rows have move interval and radius 0, so update_predators looks for a new point at
// every update once such a herd is full. The third row's 1 in the fourth column stops births after
// its last member is gone.
const int32_t herd_predator_table[HERD_CLIMATES][HERD_TABLE_FIELDS] = {
    {FIG_HIPPO, 0x40004,   3, 0, 16, 0,  0,  1, 90, 4,  10, 9},
    {FIG_CROC,  0x40004,   1, 0, 32, 0,  0,  1, 50, 2,  0,  9},
    {FIG_HYENA, 0x2000000, 7, 1, 8,  16, 10, 0, 16, 10, 0,  9},
};

// The entries cover just the nine tiles of a 3 by 3 block, so later slots share spots with earlier
// ones.
const HerdOffset herd_layout5[16] = {
    {0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1},
    {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 0},
};
const HerdOffset herd_layout9[16] = {
    {0, 0}, {2, 1}, {-1, -1}, {1, 1}, {1, 0}, {-1, 1}, {3, 1}, {-2, -1},
    {0, 2}, {-4, 0}, {-1, 3}, {0, 3}, {1, 4}, {4, 0}, {2, 3}, {-3, 2},
};
// clang-format on

int32_t herd_climate()
{
    // Both tables are indexed with this result, so a climate of 7 reads row 2 and -1 reads row 0.
    return std::clamp<int32_t>(scenario_record.climate, 0, HERD_CLIMATES - 1);
}

const int32_t *herd_row(int32_t prey)
{
    return prey ? herd_prey_table[herd_climate()] : herd_predator_table[herd_climate()];
}

bool herd_prey_type(int32_t type)
{
    return type >= FIG_BIRDS && type <= FIG_ANTELOPE;
}

bool herd_predator_type(int32_t type)
{
    return type >= FIG_CROC && type <= FIG_HIPPO;
}

int32_t climate_animal_figure_type()
{
    return herd_prey_table[herd_climate()][HERD_FIELD_TYPE];
}
