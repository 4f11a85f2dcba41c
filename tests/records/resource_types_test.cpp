// Resource numbering, input codes, stock slots and load sizes.
#include "records/resource_types.h"

#include <gtest/gtest.h>
#include <set>

// Checks the number mappings around resources: input codes, inventory slots, cart loads and trade.
// Where a mapping has a reverse, both directions are walked, because a one-way pass would miss an
// entry that only the other side holds. Numbers that map to nothing give a marker value, which the
// loops use to skip them or to compare with the resource's category.
TEST(ResourceTypes, InputCodesRoundTrip)
{
    std::set<int> codes;
    int with_code = 0;
    for (int r = 0; r < RESOURCE_COUNT; r++) {
        SCOPED_TRACE(r);
        const int code = resource_to_input_code(r);
        if (code == INPUT_CODE_NONE)
            continue;
        with_code++;
        EXPECT_GT(code, 0);
        EXPECT_LT(code, INPUT_CODE_COUNT);
        EXPECT_TRUE(codes.insert(code).second) << "two resources share input code " << code;
        EXPECT_EQ(input_code_to_resource(code), r);
        // Foods are held by granaries and eaten by houses; no consumer takes them as an input.
        EXPECT_FALSE(resource_is_food(r));
    }
    // The loop skips resources without a code, so the fixed count catches one that lost its code.
    EXPECT_EQ(with_code, 18);
    // The pass above sees only codes that some resource gives; this one finds a code that points
    // to a resource with a different code.
    for (int code = 0; code < INPUT_CODE_COUNT; code++) {
        SCOPED_TRACE(code);
        const int r = input_code_to_resource(code);
        if (r != RESOURCE_NONE) {
            EXPECT_EQ(resource_to_input_code(r), code);
        }
    }
    // Codes 0 and 2 are not used.
    EXPECT_EQ(input_code_to_resource(0), RESOURCE_NONE);
    EXPECT_EQ(input_code_to_resource(2), RESOURCE_NONE);
}

TEST(ResourceTypes, InputCodeLookupsRejectOutOfRangeNumbers)
{
    // Both numbers are read from building records of saved games.
    for (int r : {-1, RESOURCE_COUNT, 1000, -32768})
        EXPECT_EQ(resource_to_input_code(r), INPUT_CODE_NONE) << r;
    // A bad code answers just like an unused one, so callers have one value to test for.
    for (int code : {-1, INPUT_CODE_COUNT, 255, -32768})
        EXPECT_EQ(input_code_to_resource(code), RESOURCE_NONE) << code;
}

TEST(ResourceTypes, StockSlotsHoldFoodsThenMarketGoods)
{
    for (int r = RESOURCE_FOOD_FIRST; r <= RESOURCE_FOOD_LAST; r++)
        EXPECT_EQ(resource_inventory_slot(r), r - 1) << r;
    // Slots 8..11: beer, pottery, linen, luxury goods.
    EXPECT_EQ(resource_inventory_slot(RESOURCE_BEER), 8);
    EXPECT_EQ(resource_inventory_slot(RESOURCE_POTTERY), 9);
    EXPECT_EQ(resource_inventory_slot(RESOURCE_LINEN), 10);
    EXPECT_EQ(resource_inventory_slot(RESOURCE_LUXURY_GOODS), 11);
    for (int r = -1; r <= RESOURCE_COUNT; r++) {
        SCOPED_TRACE(r);
        const int slot = resource_inventory_slot(r);
        // A slot exists exactly when the resource is a food or a market good; -1 and
        // RESOURCE_COUNT must have none.
        EXPECT_EQ(slot >= 0, resource_is_food(r) || resource_is_market_good(r));
        // Without this check a slot of -1 would become a huge index after the cast.
        if (slot >= 0) {
            EXPECT_EQ(inventory_slot_resources[static_cast<size_t>(slot)], r);
        }
    }
}

TEST(ResourceTypes, CartsCarryOneLoadOfBlockGoodsWeaponsAndChariots)
{
    const std::set<int> one_load = {RESOURCE_BRICKS,  RESOURCE_STONE,     RESOURCE_SPECIAL_STONE,
                                    RESOURCE_GRANITE, RESOURCE_SANDSTONE, RESOURCE_WEAPONS,
                                    RESOURCE_CHARIOTS};
    for (int r = 1; r <= RESOURCE_GOODS_LAST; r++) {
        SCOPED_TRACE(r);
        // The set count is 1 or 0, so listed goods expect 100 and the others 400, four times as
        // much.
        EXPECT_EQ(storage_cart_max_load(r), one_load.count(r) ? 100 : 400);
    }
    EXPECT_EQ(STORAGE_YARD_CAPACITY / STORAGE_SPACE_CAPACITY, 8) << "a yard is eight spaces";
}

TEST(ResourceTypes, TradeLeavesOutResource27)
{
    EXPECT_FALSE(resource_is_tradable(RESOURCE_NONE));
    // Written as plain numbers, so the check does not depend on any constant's value.
    EXPECT_FALSE(resource_is_tradable(27));
    EXPECT_FALSE(resource_is_tradable(31));
    EXPECT_TRUE(resource_is_tradable(RESOURCE_WHEAT));
    EXPECT_TRUE(resource_is_tradable(RESOURCE_SANDSTONE));
}
