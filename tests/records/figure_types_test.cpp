// Figure type numbering and the name table.
#include "records/figure_types.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <string>

// Ties the figure type numbers to the name table from three directions: every valid type has its
// own FIG_ name, a list of constants keeps fixed numbers, and numbers outside the table get an
// empty name. The lookup function and the table itself are both read, so they cannot drift apart
// for the listed types.
TEST(FigureTypes, EveryTypeHasOneUniqueName)
{
    std::set<std::string> seen;
    for (int type = 0; type < FIG_TYPE_COUNT; type++) {
        SCOPED_TRACE(type);
        const std::string name = figure_type_name(type);
        EXPECT_EQ(name.rfind("FIG_", 0), 0u) << name;
        // The prefix alone is four characters, so this asks for at least one more after it.
        EXPECT_GT(name.size(), 4u);
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
    // Unique names would still pass if the whole table were shifted, so entries near both ends are
    // pinned.
    EXPECT_STREQ(figure_type_name(1), "FIG_IMMIGRANT");
    EXPECT_STREQ(figure_type_name(FIG_TYPE_COUNT - 1), "FIG_EGYPT_TRANSPORT");
}

// Spells the type once and uses it as both value and text: CASE(FIG_CART, 4) becomes {FIG_CART, 4,
// "FIG_CART"}.
#define CASE(type, number)                                                                                   \
    {                                                                                                        \
        type, number, #type                                                                                  \
    }

TEST(FigureTypes, NumbersUsedAcrossTheGameMatchTheNames)
{
    // Figure types that other rules name by their number.
    const struct {
        int constant, number;
        const char *name;
    } cases[] = {
        CASE(FIG_IMMIGRANT, 1),      CASE(FIG_EMMIGRANT, 2),    CASE(FIG_VAGRANT, 3),
        CASE(FIG_CART, 4),           CASE(FIG_WAREHOUSEMAN, 9), CASE(FIG_LEG_MISS, 11),
        CASE(FIG_LEG_HEAVY, 13),     CASE(FIG_JUGGLER, 15),     CASE(FIG_BULLFIGHTER, 18),
        CASE(FIG_FISHING_BOAT, 25),  CASE(FIG_PRIEST, 27),      CASE(FIG_TEACHER, 29),
        CASE(FIG_APOTHECARY, 33),    CASE(FIG_PATRICIAN, 40),   CASE(FIG_BARBARIAN, 41),
        CASE(FIG_WALLGUY, 42),       CASE(FIG_BARB_DONKEY, 58), CASE(FIG_PLAYER_MISSILE, 60),
        CASE(FIG_BALLISTA, 62),      CASE(FIG_MISSIONARY, 64),  CASE(FIG_SHIPWRECK, 67),
        CASE(FIG_ENEMY_MISSILE, 71), CASE(FIG_TRANSPORT, 77),   CASE(FIG_WARSHIP, 78),
        CASE(FIG_LABORER, 85),       CASE(FIG_POLICEMAN, 88),   CASE(FIG_MAGISTRATE, 89),
        CASE(FIG_PLAGUE_DUDE, 98),   CASE(FIG_BEDOUIN, 99),
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.constant, c.number);
        // Looks up by the literal number, not the constant, so a misplaced name fails even when
        // the constant is right.
        EXPECT_STREQ(figure_type_name(c.number), c.name);
        EXPECT_STREQ(figure_type_names[static_cast<size_t>(c.number)], c.name);
    }
}

#undef CASE

TEST(FigureTypes, OutOfRangeTypesHaveNoName)
{
    // Figure types are read from saved games.
    for (int type : {-1, FIG_TYPE_COUNT, 255, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(type);
        // 255 is invalid too, so a type that fits in one byte still needs this check.
        EXPECT_FALSE(figure_type_is_valid(type));
        EXPECT_STREQ(figure_type_name(type), "");
    }
}
