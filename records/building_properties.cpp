// The built-in per-type table of footprint size, fire immunity, placement ghost picture and labour category.
#include "records/building_properties.h"

#include <cstddef>
#include <iterator>

// clang-format off
// {size, fireproof, image group, image offset, labour category}
const BuildingProperties building_properties[] = {
    {0, 0,   0,   0, -1}, // 0 BUILD_NOTHING
    {0, 0,   0,   0, -1}, // 1
    {0, 0,   0,   0, -1}, // 2
    {0, 0,   0,   0, -1}, // 3
    {0, 0,   0,   0, -1}, // 4
    {1, 0, 540,   0, -1}, // 5
    {1, 0,   0,  26, -1}, // 6
    {2, 0, 547,   0,  0}, // 7
    {1, 0, 506,   2, -1}, // 8
    {0, 0,   0,   0, -1}, // 9 BUILD_DIG
    {1, 0,   0,   0, -1}, // 10 BUILD_HOUSE1
    {1, 0,   0,   0, -1}, // 11 BUILD_HOUSE2
    {1, 0,   0,   0, -1}, // 12 BUILD_HOUSE3
    {1, 0,   0,   0, -1}, // 13 BUILD_HOUSE4
    {1, 0,   0,   0, -1}, // 14 BUILD_HOUSE5
    {1, 0,   0,   0, -1}, // 15 BUILD_HOUSE6
    {1, 0,   0,   0, -1}, // 16 BUILD_HOUSE7
    {1, 0,   0,   0, -1}, // 17 BUILD_HOUSE8
    {1, 0,   0,   0, -1}, // 18 BUILD_HOUSE9
    {1, 0,   0,   0, -1}, // 19 BUILD_HOUSE10
    {2, 0,   0,   0, -1}, // 20 BUILD_HOUSE11
    {2, 0,   0,   0, -1}, // 21 BUILD_HOUSE12
    {2, 0,   0,   0, -1}, // 22 BUILD_HOUSE13
    {2, 0,   0,   0, -1}, // 23 BUILD_HOUSE14
    {3, 0,   0,   0, -1}, // 24 BUILD_HOUSE15
    {3, 0,   0,   0, -1}, // 25 BUILD_HOUSE16
    {3, 0,   0,   0, -1}, // 26 BUILD_HOUSE17
    {3, 0,   0,   0, -1}, // 27 BUILD_HOUSE18
    {4, 0,   0,   0, -1}, // 28 BUILD_HOUSE19
    {4, 0,   0,   0, -1}, // 29 BUILD_HOUSE20
    {1, 0,   0,   0,  2}, // 30 BUILD_MUSICIAN
    {1, 0,   0,   0,  2}, // 31 BUILD_JUGGLER
    {4, 0, 286,   0,  2}, // 32 BUILD_SENET_HOUSE
    {2, 0,   0,   0,  2}, // 33 BUILD_DANCER
    {3, 0, 320,   0,  2}, // 34 BUILD_MUSICIAN_TRAIN
    {4, 0, 321,   0,  2}, // 35 BUILD_DANCER_TRAIN
    {2, 0, 315,   0,  2}, // 36 BUILD_JUGGLING_TRAIN
    {3, 0,   0,   0, -1}, // 37
    {1, 1, 437,   0, -1}, // 38 BUILD_PLAZA
    {1, 1, 328,   0, -1}, // 39 BUILD_SMALL_PARK
    {3, 1, 335,   0, -1}, // 40
    {1, 1, 330,   0, -1}, // 41
    {2, 1, 277,   0, -1}, // 42
    {3, 1, 276,   0, -1}, // 43
    {3, 1, 335,   0, -1}, // 44
    {3, 1, 335,   0, -1}, // 45
    {1, 0, 337,   0,  5}, // 46
    {2, 0, 444,   0,  5}, // 47 BUILD_MORTUARY
    {0, 0,   0,   0, -1}, // 48
    {1, 0, 336,   0,  5}, // 49
    {3, 0, 335,   0, -1}, // 50 BUILD_DIST_CENTRE
    {2, 0, 311,   0,  4}, // 51 BUILD_SCHOOL
    {0, 0,   0,   0, -1}, // 52
    {3, 0, 312,   0,  4}, // 53 BUILD_LIBRARY
    {4, 1, 335,   1, -1}, // 54 BUILD_TRAINING_GROUND
    {1, 0, 333,   0,  6}, // 55 BUILD_PREFECTURE
    {3, 1,   0,   0, -1}, // 56 BUILD_ARCH
    {3, 1, 335,   0,  8}, // 57 BUILD_FORT
    {2, 1,   0,   1,  8}, // 58
    {2, 1,   0,   0,  8}, // 59
    {3, 0, 294,   0,  3}, // 60 BUILD_TEMP_OSIRIS_SMALL
    {3, 0, 288,   0,  3}, // 61 BUILD_TEMP_RA_SMALL
    {3, 0, 289,   0,  3}, // 62 BUILD_TEMP_PTAH_SMALL
    {3, 0, 290,   0,  3}, // 63 BUILD_TEMP_SETH_SMALL
    {3, 0, 345,   0,  3}, // 64 BUILD_TEMP_BAST_SMALL
    {3, 0, 294,   1,  3}, // 65 BUILD_TEMP_OSIRIS_LARGE
    {3, 0, 288,   1,  3}, // 66 BUILD_TEMP_RA_LARGE
    {3, 0, 289,   1,  3}, // 67 BUILD_TEMP_PTAH_LARGE
    {3, 0, 290,   1,  3}, // 68 BUILD_TEMP_SETH_LARGE
    {3, 0, 345,   1,  3}, // 69 BUILD_TEMP_BAST_LARGE
    {2, 0, 291,   0,  0}, // 70 BUILD_MARKET
    {4, 0, 368,   0,  0}, // 71 BUILD_GRANARY
    {1, 0, 351,   0,  1}, // 72 BUILD_WAREHOUSE
    {1, 0, 351,   0, -1}, // 73
    {3, 0, 523,   0,  1}, // 74 BUILD_SHIPYARD
    {3, 0, 546,   0,  1}, // 75 BUILD_DOCK
    {2, 0, 515,   0,  0}, // 76 BUILD_FISHING_WHARF
    {3, 0, 354,   0, -1}, // 77
    {4, 0, 355,   0, -1}, // 78
    {5, 0, 356,   0, -1}, // 79
    {2, 1, 453,   0, -1}, // 80 BUILD_MISSION
    {1, 0, 350,   0,  6}, // 81 BUILD_ENG_POST
    {1, 1,   0,   0, -1}, // 82
    {1, 1,   0,   0, -1}, // 83
    {0, 0,   0,   0,  7}, // 84
    {5, 0, 434,   0,  7}, // 85
    {2, 0, 332,   0,  7}, // 86
    {0, 0,   0,   0,  7}, // 87
    {1, 1, 452,   0, -1}, // 88 BUILD_NATIVE_HUT
    {2, 1, 452,   2, -1}, // 89 BUILD_NATIVE_CHEIF
    {2, 1, 547,   0,  0}, // 90 BUILD_WATERLIFT
    {0, 0,   0,   0, -1}, // 91
    {1, 1, 292,   0, -1}, // 92 BUILD_WELL
    {1, 1, 325,   0, -1}, // 93 BUILD_NATIVE_FEILD
    {4, 0, 442,   0,  8}, // 94 BUILD_MILITARY_ACADEMY
    {3, 0, 435,   0,  8}, // 95 BUILD_BARRACKS
    {0, 0,   0,   0, -1}, // 96
    {0, 0,   0,  -1,  0}, // 97
    {2, 0,   0,   0, -1}, // 98
    {1, 1,   0,   0, -1}, // 99 BUILD_RUIN
    {3, 0, 494,   0,  1}, // 100 BUILD_BARLEY_FARM
    {3, 0, 494,   0,  1}, // 101 BUILD_FLAX_FARM
    {3, 0, 494,   0,  0}, // 102 BUILD_WHEAT_FARM
    {3, 0, 494,   0,  0}, // 103 BUILD_LETTUCE_FARM
    {3, 0, 494,   0,  0}, // 104 BUILD_POM_FARM
    {3, 0, 494,   0,  0}, // 105 BUILD_CHICPEAS_FARM
    {2, 0, 456,   0,  1}, // 106 BUILD_QUARRY
    {2, 0, 439,   0,  1}, // 107 BUILD_SPECIAL_QUARRY
    {2, 0, 334,   0,  1}, // 108 BUILD_LUMBER_MILL
    {2, 0, 309,   0,  1}, // 109 BUILD_CLAY_PIT
    {2, 0, 385,   0,  1}, // 110 BUILD_BREWERY
    {2, 0, 391,   0,  1}, // 111 BUILD_LINEN_WORKSHOP
    {2, 0, 392,   0,  8}, // 112 BUILD_WEAPONS_WORKSHOP
    {2, 0, 388,   0,  1}, // 113 BUILD_LUX_GOODS_WORKSHOP
    {2, 0, 394,   0,  1}, // 114 BUILD_POTTERY_WORKSHOP
    {2, 0, 445,   0,  0}, // 115 BUILD_HUNTING_LODGE
    {1, 1,   0,   0, -1}, // 116 BUILD_MAP_GRASS
    {1, 1,   0,   0, -1}, // 117 BUILD_MAP_TREES
    {1, 1,   0,   0, -1}, // 118 BUILD_MAP_WATER
    {1, 1,   0,   0, -1}, // 119 BUILD_MAP_EARTHQUAKE
    {1, 1,   0,   0, -1}, // 120 BUILD_MAP_SCRUB
    {1, 1,   0,   0, -1}, // 121
    {1, 1,   0,   0, -1}, // 122 BUILD_MAP_MEADOW
    {1, 1,   0,   0, -1}, // 123 BUILD_MAP_PLATEAU
    {1, 1,   0,   0, -1}, // 124 BUILD_MAP_ANTI_PLATEAU
    {1, 1,   0,   0, -1}, // 125 BUILD_MAP_ROAD
    {1, 1,   0,   0, -1}, // 126 BUILD_MAP_INVASION_POINT
    {1, 1,   0,   0, -1}, // 127 BUILD_MAP_ENTRY_POINT
    {1, 1,   0,   0, -1}, // 128 BUILD_MAP_EXIT_POINT
    {2, 1,   0,   0, -1}, // 129 BUILD_MAP_RAMP
    {1, 1,   0,   0, -1}, // 130 BUILD_MAP_RIVER_IN
    {1, 1,   0,   0, -1}, // 131 BUILD_MAP_RIVER_OUT
    {1, 1,   0,   0, -1}, // 132 BUILD_MAP_FISHING_POINT
    {1, 1,   0,   0, -1}, // 133 BUILD_MAP_KILLER_POINT
    {1, 1,   0,   0, -1}, // 134 BUILD_MAP_FLOODPLAIN
    {0, 0,   0,   0, -1}, // 135 BUILD_MAP_IRRIGATION
    {2, 0, 520,   0,  6}, // 136 BUILD_FERRY
    {1, 0, 540,   0, -1}, // 137
    {1, 0, 367,   0, -1}, // 138 BUILD_NO_ACCESS
    {1, 1,   0,   0, -1}, // 139 BUILD_MAP_PREY_POINT
    {1, 0, 344,   0,  3}, // 140 BUILD_SHRINE_GOD0
    {1, 0, 341,   0,  3}, // 141 BUILD_SHRINE_GOD1
    {1, 0, 342,   0,  3}, // 142 BUILD_SHRINE_GOD2
    {1, 0, 343,   0,  3}, // 143 BUILD_SHRINE_GOD3
    {1, 0, 340,   0,  3}, // 144 BUILD_SHRINE_GOD4
    {1, 0, 344,   0,  3}, // 145
    {1, 0, 344,   0,  3}, // 146
    {1, 0, 344,   0,  3}, // 147
    {1, 0, 344,   0,  3}, // 148
    {1, 0, 344,   0,  3}, // 149 BUILD_SHRINE_GOD9
    {0, 0,   0,   0, -1}, // 150
    {3, 0, 294,   1,  3}, // 151 BUILD_TEMP_SMALL5
    {3, 0, 294,   1,  3}, // 152 BUILD_TEMP_SMALL6
    {3, 0, 294,   1,  3}, // 153
    {3, 0, 294,   1,  3}, // 154
    {3, 0, 294,   1,  3}, // 155
    {3, 0, 294,   1,  3}, // 156 BUILD_TEMP_LARGE5
    {3, 0, 294,   1,  3}, // 157 BUILD_TEMP_LARGE6
    {3, 0, 294,   1,  3}, // 158
    {3, 0, 294,   1,  3}, // 159
    {3, 0, 294,   1,  3}, // 160 BUILD_TEMP_LARGE9
    {2, 0, 454,   0,  1}, // 161 BUILD_GOLD_MINE
    {2, 0, 457,   0,  1}, // 162 BUILD_GEM_MINE
    {1, 0, 505,   0, -1}, // 163 BUILD_MAP_ORDINARY_ROCK
    {1, 0, 505,   0, -1}, // 164 BUILD_MAP_GOLD_ROCK
    {1, 0, 505,   0, -1}, // 165 BUILD_MAP_GEM_ROCK
    {1, 0, 505,   0, -1}, // 166 BUILD_MAP_FINISHING_ROCK
    {1, 0, 347,   0,  6}, // 167 BUILD_FIREHOUSE
    {1, 0,   0,  26, -1}, // 168
    {1, 0, 407,  26, -1}, // 169
    {2, 1,   0,   1, -1}, // 170
    {2, 1, 404,   1, -1}, // 171 BUILD_STONE_GATEHOUSE
    {2, 1, 404,   0,  8}, // 172
    {2, 1, 404,   0,  8}, // 173 BUILD_STONE_TOWER
    {0, 0,   0,   0, -1}, // 174
    {0, 0,   0,   0, -1}, // 175
    {0, 0,   0,   0, -1}, // 176
    {2, 0, 360,   0,  1}, // 177 BUILD_CARPENTER_LODGE
    {2, 0, 326,   0,  1}, // 178 BUILD_BRICKLAYER_LODGE
    {2, 0, 357,   0,  1}, // 179 BUILD_STONEMASON_LODGE
    {2, 0, 338,   0,  5}, // 180 BUILD_LARGE_WELL
    {2, 0, 514,   0,  8}, // 181 BUILD_TRANSPORT_WHARF
    {3, 0, 525,   0,  8}, // 182 BUILD_WARSHIP_WHARF
    {2, 1, 338,   0, -1}, // 183 BUILD_PYRAMID
    {3, 0, 331,   0,  7}, // 184
    {4, 0, 442,   0,  8}, // 185 BUILD_MILITARY_ACADEMY2
    {4, 0, 442,   0,  8}, // 186 BUILD_MILITARY_ACADEMY3
    {4, 0, 316,   0,  7}, // 187 BUILD_PALACE1
    {5, 0, 308,   0,  7}, // 188 BUILD_PALACE2
    {6, 0, 287,   0,  7}, // 189 BUILD_PALACE3
    {2, 0, 314,   0,  0}, // 190
    {4, 0, 368,   0,  0}, // 191 BUILD_GRANARY2
    {3, 0, 524,   0,  0}, // 192
    {1, 0, 351,   0,  0}, // 193 BUILD_WAREHOUSE2
    {3, 0, 346,   0,  0}, // 194 BUILD_MEAT_FARM
    {2, 0, 346,   0,  1}, // 195 BUILD_REED_FARM
    {3, 0, 346,   0,  0}, // 196 BUILD_FIGS_FARM
    {1, 1,   0,   0, -1}, // 197 BUILD_MAP_MARSHLAND
    {1, 1,   0,   0, -1}, // 198 BUILD_MAP_SAND_DUNE
    {2, 0, 346,   0,  0}, // 199 BUILD_PEASANT_HOUSE
    {2, 1,   0,   0,  8}, // 200
    {2, 1,   0,   0,  8}, // 201
    {2, 1, 430,   0,  8}, // 202 BUILD_LARGE_STONE_GATEHOUSE
    {2, 0, 313,   0,  1}, // 203 BUILD_PAPYRUS_WORKSHOP
    {2, 0, 393,   0,  1}, // 204 BUILD_BRICK_MAKER
    {4, 0, 389,   0,  8}, // 205 BUILD_CHARIOT_BUILDER
    {2, 0, 339,   0,  5}, // 206
    {3, 1, 576,   0,  7}, // 207 BUILD_OBELISK3x3
    {5, 1, 576,   0,  7}, // 208 BUILD_OBELISK5x5
    {5, 0,   0,   0, -1}, // 209 BUILD_FESTIVAL
    {6, 0, 576,   0,  7}, // 210 BUILD_SPHINX
    {0, 0,   0,   0, -1}, // 211 BUILD_TEMP_UPGRADE1
    {0, 0,   0,   0, -1}, // 212 BUILD_TEMP_UPGRADE2
    {1, 0, 576,   0,  7}, // 213 BUILD_SUN_TEMPLE
    {1, 1,   0,   0, -1}, // 214 BUILD_MAP_DISEMBARK_POINT
    {1, 1, 497,   0,  7}, // 215 BUILD_THINGAMABOB
    {2, 0, 307,   0,  1}, // 216 BUILD_GRANITE_QUARRY
    {2, 0, 465,   0,  1}, // 217 BUILD_COPPER_MINE
    {2, 1, 572,   0,  7}, // 218 BUILD_MORTUARY_TEMPLE
    {2, 1, 573,   0,  7}, // 219 BUILD_CAUSEWAY
    {2, 1, 574,   0,  7}, // 220 BUILD_VALLEY_TEMPLE
    {2, 0, 466,   0,  1}, // 221 BUILD_SANDSTONE_QUARRY
    {1, 1, 576,   0,  7}, // 222 BUILD_MAUSOLEUM
};
// clang-format on
static_assert(std::size(building_properties) == BUILD_TYPE_COUNT, "one properties row per building type");

// The type number is itself the row index, with no search and no type stored in the row. The
// compiler checks only the number of rows, so a swapped pair, or one row added and another
// dropped, would still build and give every type in between its neighbour's size, picture and
// labour category. The result is a reference into the constant table: it stays valid for the whole
// process, callers do not own it, and two calls with the same type return the same row.
const BuildingProperties &building_properties_get(int type)
{
    // This test has to come before the index. The parameter is a signed int, and a negative one
    // cast to std::size_t becomes a huge number that would read far outside the table. A rejected
    // type gets row 0 instead of an error: size 0, not fireproof, image group 0 and offset 0,
    // labour category -1. Unused types such as 1 and 91 hold the same values, so a caller cannot
    // tell a rejected type from a blank row by its fields, and must cope with a footprint of 0 in
    // both cases.
    if (!building_type_is_valid(type))
        return building_properties[0];
    // The cast only changes the index to an unsigned type and relies on the check above for its
    // range. Type 71, for example, gives {4, 0, 368, 0, 0}: a footprint edge of 4 tiles, not
    // fireproof, picture 0 of image group 368, labour category 0. The last valid index is 222,
    // since the table has 223 rows.
    return building_properties[static_cast<std::size_t>(type)];
}

// Decides by type number alone. It looks at no map tile, so the caller has to find out for itself
// whether the ground is floodplain, and whether the tiles are free. The answer does not come from
// the properties table either: changing a row there leaves it as it was, and a new type that may
// stand on floodplain has to be named here or be counted as a farm by building_type_is_farm.
bool building_type_allowed_on_floodplain(int type)
{
    // The exceptions that are not farms are listed first, and whatever is not listed goes on to
    // the farm test. Matching is on the exact number, so a type that looks alike is not covered by
    // its twin: type 7 has the same size and picture as the water lift, 90, but still takes the
    // default branch.
    switch (type) {
    // Road and canal are written as bare numbers, which must stay in step with the row numbers of
    // the properties table. If types were ever renumbered, these two labels would go on compiling
    // and quietly let other types through.
    case 5: // road
    case 8: // canal
    // A true result says nothing about the footprint. This type is allowed here although its row
    // in the properties table has size 0, so code that walks the tiles by that size would visit
    // none for it.
    case BUILD_DIG:
    case BUILD_WATERLIFT:
        return true;
    default:
        // The farm types are kept in one place, the helper, so a farm added there is accepted here
        // with no new case. The type reaches the helper without a call to building_type_is_valid
        // first, so for a number outside the table the answer is whatever the helper returns,
        // unlike building_properties_get, which falls back to row 0.
        return building_type_is_farm(type);
    }
}
