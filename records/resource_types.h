// Resource (goods) numbers, the consumers' input codes, the house and market stock slots, and load sizes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Arrays by resource have 36 entries; 0 is none, goods lists use 1..30, foods are 1..8.
inline constexpr int RESOURCE_COUNT = 36;
inline constexpr int RESOURCE_NONE = 0;
inline constexpr int RESOURCE_WHEAT = 1;
inline constexpr int RESOURCE_MEAT = 2;
inline constexpr int RESOURCE_LETTUCE = 3;
inline constexpr int RESOURCE_CHICKPEAS = 4;
inline constexpr int RESOURCE_POMEGRANATES = 5;
inline constexpr int RESOURCE_FIGS = 6;
inline constexpr int RESOURCE_FISH = 7;
inline constexpr int RESOURCE_GAME = 8;
inline constexpr int RESOURCE_STRAW = 9;
inline constexpr int RESOURCE_WEAPONS = 10;
inline constexpr int RESOURCE_CLAY = 11;
inline constexpr int RESOURCE_BRICKS = 12;
inline constexpr int RESOURCE_POTTERY = 13;
inline constexpr int RESOURCE_BARLEY = 14;
inline constexpr int RESOURCE_BEER = 15;
inline constexpr int RESOURCE_FLAX = 16;
inline constexpr int RESOURCE_LINEN = 17;
inline constexpr int RESOURCE_GEMS = 18;
inline constexpr int RESOURCE_LUXURY_GOODS = 19;
inline constexpr int RESOURCE_TIMBER = 20;
inline constexpr int RESOURCE_GOLD = 21;
inline constexpr int RESOURCE_REED = 22;
inline constexpr int RESOURCE_PAPYRUS = 23;
inline constexpr int RESOURCE_STONE = 24;
inline constexpr int RESOURCE_SPECIAL_STONE = 25;
inline constexpr int RESOURCE_GRANITE = 26;
// 27 has no name and no use in the city; trade leaves it out as well.
inline constexpr int RESOURCE_CHARIOTS = 28;
inline constexpr int RESOURCE_COPPER = 29;
inline constexpr int RESOURCE_SANDSTONE = 30;

inline constexpr int RESOURCE_FOOD_FIRST = RESOURCE_WHEAT;
inline constexpr int RESOURCE_FOOD_LAST = RESOURCE_GAME;
inline constexpr int RESOURCE_GOODS_FIRST = 1;
inline constexpr int RESOURCE_GOODS_LAST = RESOURCE_SANDSTONE;

// Goods move in loads of 100 units.
inline constexpr int RESOURCE_LOAD = 100;
inline constexpr int STORAGE_SPACE_CAPACITY = 400;
inline constexpr int STORAGE_YARD_CAPACITY = 3200;
inline constexpr int GRANARY_CAPACITY = 3200;
inline constexpr int STORAGE_CART_CAPACITY = 400;
inline constexpr int LABORER_BLOCK_AMOUNT = 400;

constexpr bool resource_is_food(int r)
{
    return r >= RESOURCE_FOOD_FIRST && r <= RESOURCE_FOOD_LAST;
}

// A good of the goods lists, 1..30.
constexpr bool resource_is_good(int r)
{
    return r >= RESOURCE_GOODS_FIRST && r <= RESOURCE_GOODS_LAST;
}

// Trade deals in resources 1..30 except 27.
constexpr bool resource_is_tradable(int r)
{
    return resource_is_good(r) && r != 27;
}

// The raw material a workshop makes a finished good from (weapons from copper, pottery from clay, beer
// from barley, linen from flax, luxury goods from gems, papyrus from reed, chariots from timber); any other
// resource stands for itself.
constexpr int resource_raw_material(int r)
{
    switch (r) {
    case RESOURCE_WEAPONS:
        return RESOURCE_COPPER;
    case RESOURCE_POTTERY:
        return RESOURCE_CLAY;
    case RESOURCE_BEER:
        return RESOURCE_BARLEY;
    case RESOURCE_LINEN:
        return RESOURCE_FLAX;
    case RESOURCE_LUXURY_GOODS:
        return RESOURCE_GEMS;
    case RESOURCE_PAPYRUS:
        return RESOURCE_REED;
    case RESOURCE_CHARIOTS:
        return RESOURCE_TIMBER;
    default:
        return r;
    }
}

// Most a storage cart carries of one resource: a full cart, but one load of the block goods (bricks,
// the four stones) and of weapons and chariots.
constexpr int storage_cart_max_load(int r)
{
    switch (r) {
    case RESOURCE_WEAPONS:
    case RESOURCE_BRICKS:
    case RESOURCE_STONE:
    case RESOURCE_SPECIAL_STONE:
    case RESOURCE_GRANITE:
    case RESOURCE_CHARIOTS:
    case RESOURCE_SANDSTONE:
        return RESOURCE_LOAD;
    default:
        return STORAGE_CART_CAPACITY;
    }
}

// Input codes: the second numbering by which a consumer building names its inputs (`sub_type` for the
// first, `input_2` for the second). City arrays by input code have 20 entries; 0 and 2 are never used.
inline constexpr int INPUT_CODE_NONE = 0;
inline constexpr int INPUT_CODE_COUNT = 20;

// clang-format off
inline constexpr std::array<int8_t, RESOURCE_COUNT> resource_input_codes = {
    0,                              // 0 none
    0, 0, 0, 0, 0, 0, 0, 0,         // 1..8 foods
    13,                             // 9 straw
    8, 5, 7,                        // 10 weapons, 11 clay, 12 bricks
    0,                              // 13 pottery
    9, 19, 1, 16, 10,               // 14 barley, 15 beer, 16 flax, 17 linen, 18 gems
    0,                              // 19 luxury goods
    4, 15, 11, 12, 3, 6,            // 20 timber, 21 gold, 22 reed, 23 papyrus, 24 stone, 25 special stone
    0, 0,                           // 26 granite, 27
    14, 17, 18,                     // 28 chariots, 29 copper, 30 sandstone
    0, 0, 0, 0, 0,                  // 31..35
};
// clang-format on

// Input code of a resource; INPUT_CODE_NONE for resources without one and for numbers out of range.
constexpr int resource_to_input_code(int r)
{
    return r >= 0 && r < RESOURCE_COUNT ? resource_input_codes[static_cast<std::size_t>(r)] : INPUT_CODE_NONE;
}

namespace resource_types_detail
{
constexpr std::array<int8_t, INPUT_CODE_COUNT> invert_input_codes()
{
    std::array<int8_t, INPUT_CODE_COUNT> out{};
    for (int r = 0; r < RESOURCE_COUNT; r++) {
        const int code = resource_input_codes[static_cast<std::size_t>(r)];
        if (code != INPUT_CODE_NONE)
            out[static_cast<std::size_t>(code)] = static_cast<int8_t>(r);
    }
    return out;
}
} // namespace resource_types_detail

// Resource of each input code, RESOURCE_NONE for the unused codes.
inline constexpr std::array<int8_t, INPUT_CODE_COUNT> input_code_resources =
    resource_types_detail::invert_input_codes();

// Resource named by an input code; RESOURCE_NONE for unused codes and numbers out of range.
constexpr int input_code_to_resource(int code)
{
    return code >= 0 && code < INPUT_CODE_COUNT ? input_code_resources[static_cast<std::size_t>(code)]
                                                : RESOURCE_NONE;
}

// House and market stock: twelve slots, the foods 1..8 in slots 0..7, then the four goods that markets
// hand out: beer, pottery, linen, luxury goods.
inline constexpr int INVENTORY_SLOT_COUNT = 12;
inline constexpr std::array<int8_t, INVENTORY_SLOT_COUNT> inventory_slot_resources = {
    RESOURCE_WHEAT,        RESOURCE_MEAT,    RESOURCE_LETTUCE, RESOURCE_CHICKPEAS,
    RESOURCE_POMEGRANATES, RESOURCE_FIGS,    RESOURCE_FISH,    RESOURCE_GAME,
    RESOURCE_BEER,         RESOURCE_POTTERY, RESOURCE_LINEN,   RESOURCE_LUXURY_GOODS,
};

// Stock slot of a resource in houses and markets; −1 for a resource that has none.
constexpr int resource_inventory_slot(int r)
{
    for (int slot = 0; slot < INVENTORY_SLOT_COUNT; slot++)
        if (inventory_slot_resources[static_cast<std::size_t>(slot)] == r && r != RESOURCE_NONE)
            return slot;
    return -1;
}

// The goods (not foods) that markets distribute.
constexpr bool resource_is_market_good(int r)
{
    return r == RESOURCE_POTTERY || r == RESOURCE_BEER || r == RESOURCE_LINEN || r == RESOURCE_LUXURY_GOODS;
}
