// The city records as a file layout: byte round trips, index checks and the fields two owners share.
#include "records/city_record.h"
#include "tests/support/byte_round_trip.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The tests here write to the two global city records and to the current city index, so they share
// this fixture, which puts both back after each test. They treat a record as raw bytes: a field is
// right when it lands at its fixed offset in the saved layout, and a second name for the same
// bytes must read the same value.
class CityRecords : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so leftover pattern bytes cannot reach the
        // next test.
        std::memset(g_city_records, 0, sizeof(g_city_records));
        current_city_index = CITY_PLAYER;
    }
};

} // namespace

TEST_F(CityRecords, BothRecordsRoundTripThroughBytes)
{
    // The saved chunk is the pair of records, 2 x 18904 bytes with nothing between them.
    ASSERT_EQ(sizeof(g_city_records), size_t{2} * 18904);
    const std::vector<uint8_t> saved = pattern_bytes(sizeof(g_city_records), 5);
    std::memcpy(g_city_records, saved.data(), saved.size());

    std::vector<uint8_t> out(sizeof(g_city_records));
    std::memcpy(out.data(), g_city_records, out.size());
    std::memset(g_city_records, 0, sizeof(g_city_records));
    // Shows that the clear took effect, so the match below comes from the copy back and not from
    // bytes that were still there.
    EXPECT_EQ(g_city_records[1].treasury, 0);
    std::memcpy(g_city_records, out.data(), out.size());

    EXPECT_EQ(out, saved);
    EXPECT_EQ(std::memcmp(g_city_records, saved.data(), saved.size()), 0);
    int32_t treasury_of_1;
    // Record 1 starts at 18904 and its treasury 12 bytes later, at 18916. Copying the four bytes
    // out avoids reading an int32_t through a byte pointer.
    std::memcpy(&treasury_of_1, saved.data() + 18904 + 0x0C, 4);
    EXPECT_EQ(g_city_records[1].treasury, treasury_of_1);

    // A copy of a record keeps every byte, the reserved ones too.
    CityRecord copy = g_city_records[0];
    // Record 0 opens the chunk, so the copy is compared with the first 18904 saved bytes.
    EXPECT_EQ(std::memcmp(&copy, saved.data(), sizeof copy), 0);
}

TEST_F(CityRecords, IndexOutsideThePairFallsBackToThePlayer)
{
    struct Case {
        int32_t index;
        int expected;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, CITY_PLAYER}, {-1, CITY_PLAYER}, {INT32_MIN, CITY_PLAYER}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // Addresses are compared, since two records with equal contents would look the same by
        // value.
        EXPECT_EQ(&city_record_get(c.index), &g_city_records[c.expected]);
        // The index is stored unchecked, so the fallback has to happen when city_current reads it.
        current_city_index = c.index;
        EXPECT_EQ(&city_current(), &g_city_records[c.expected]);
    }
}

// Names that two owners give to the same bytes must read one value, and a field that sits inside another
// owner's range (the sphinx stage among the need counters) must touch no neighbour.
TEST_F(CityRecords, SharedFieldsAliasAndNeighboursStayApart)
{
    // Each case writes one field, states which bytes must change, and then reads the record
    // through other fields.
    struct Case {
        const char *name;
        std::function<void(CityRecord &)> write;
        size_t offset;
        std::vector<uint8_t> bytes; // little-endian
        // Where the field has no second name, this checks instead that nearby fields stayed zero.
        std::function<bool(const CityRecord &)> alias_sees;
    };
    // Values are chosen so that the byte order or width shows: 0x01020304 is stored as 4, 3, 2, 1,
    // and 600 is 0x258, stored as 0x58, 0x02. Mothballed flags take two bytes each, so number 35
    // lies 35 * 2 = 70 bytes after the first.
    const Case cases[] = {
        {"sphinx stage among the need counters",
         [](CityRecord &r) { r.sphinx_stage = 16; },
         0x433A,
         {16, 0},
         [](const CityRecord &r) {
             return r.houses_lacking_food_types == 0 && r.houses_lacking_health_1 == 0;
         }},
        {"kingdom rating is the fourth rating",
         [](CityRecord &r) { r.kingdom_rating = 0x01020304; },
         0x42D8,
         {4, 3, 2, 1},
         [](const CityRecord &r) { return r.ratings[3] == 0x01020304; }},
        {"lavish gift is the third gift cost",
         [](CityRecord &r) { r.gift_costs[2] = 600; },
         0x457C,
         {0x58, 0x02, 0, 0},
         [](const CityRecord &r) { return r.gift_size_lavish == 600; }},
        {"last month's migration is the festival advisor's word",
         [](CityRecord &r) { r.festival_expenses_year = 9; },
         0x475C,
         {9, 0, 0, 0},
         [](const CityRecord &r) { return r.migration_last_month == 9; }},
        {"mothballed resource 35",
         [](CityRecord &r) { r.industry_mothballed[35] = 1; },
         0x28B6 + 70,
         {1, 0},
         [](const CityRecord &r) { return r.resource_mothballed[35] == 1; }},
        {"god moods",
         [](CityRecord &r) { r.god_moods[4] = 100; },
         0x439E,
         {100},
         [](const CityRecord &r) { return r.god_mood[4] == 100; }},
        {"labour priority of category 9",
         [](CityRecord &r) { r.labor[9].priority = 9; },
         0x2BF0,
         {9, 0, 0, 0},
         [](const CityRecord &r) { return r.workers_employed == 0; }},
        {"entry tile offset between the entry and exit tiles",
         [](CityRecord &r) { r.entry_offset = -1; },
         0x277C,
         {0xff, 0xff, 0xff, 0xff},
         [](const CityRecord &r) { return r.entry_y == 0 && r.exit_x == 0; }},
    };
    std::vector<uint8_t> raw(sizeof(CityRecord));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CityRecord &r = g_city_records[0];
        // Starting from zero means that any non-zero byte found below was written by this case.
        std::memset(&r, 0, sizeof r);
        c.write(r);
        std::memcpy(raw.data(), &r, raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            const bool inside = i >= c.offset && i < c.offset + c.bytes.size();
            const uint8_t want = inside ? c.bytes[i - c.offset] : 0;
            // ASSERT ends the test at the first wrong byte; a shifted field could otherwise report
            // a failure for many of the 18904 bytes.
            ASSERT_EQ(raw[i], want) << "byte 0x" << std::hex << i;
        }
        EXPECT_TRUE(c.alias_sees(r));
    }
}
