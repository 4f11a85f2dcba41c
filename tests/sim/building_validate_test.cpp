// The load-time check of the building array: a saved array with one stored index flipped at a time is
// repaired or refused, and nothing later indexes a table with the bad value.
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/storage_record.h"
#include "sim/building_pools.h"
#include "sim/building_validate.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The fixture fills g_buildings with nine records that point at one another and keeps a byte copy
// in saved_, so a test can spoil one field, run the check and restore. The array, ids and pools
// are globals shared with other tests, so they are cleared both before and after each one.
class BuildingValidateTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        clear();
        // A small saved city: a yard with its record, a shipyard with a repair queue, two ferry landings
        // with their queues and partners, a two-part venue, a fort and a native hut with its chief's hut.
        put(1, BUILD_WAREHOUSE, 1).storage_record = 1;
        put(2, BUILD_SHIPYARD, 3).repair_queue = 1;
        Building &f1 = put(3, BUILD_FERRY, 2);
        Building &f2 = put(4, BUILD_FERRY, 2);
        f1.ferry_queue = 1;
        f2.ferry_queue = 2;
        f1.partner_id = 4;
        f2.partner_id = 3;
        Building &v1 = put(5, BUILD_MUSICIAN, 1);
        Building &v2 = put(6, BUILD_MUSICIAN, 1);
        v1.next_part = 6;
        v2.prev_part = 5;
        v1.links[0] = 12;
        Building &fort = put(7, BUILD_FORT, 3);
        fort.formation_id = 4;
        fort.agent = 1999;
        put(8, BUILD_NATIVE_CHEIF, 2);
        put(9, BUILD_NATIVE_HUT, 1).sub_type = 8;
        highest_building_id = 9;
        highest_building_id_ever = 9;
        // The copy is taken last, once the links are in place. It holds the array alone: the
        // highest ids and the pool tables are not in it and have to be reset separately.
        std::memcpy(saved_.data(), g_buildings, sizeof g_buildings);
    }
    void TearDown() override
    {
        clear();
    }

    static void clear()
    {
        std::memset(g_buildings, 0, sizeof g_buildings);
        highest_building_id = 0;
        highest_building_id_ever = 0;
        building_creation_counter = 0;
        storage_records_clear();
        shipyard_repair_queues_clear();
        ferry_queues_clear();
    }

    // Writes a record straight into the array. It claims no pool slot and raises no highest id,
    // which is why SetUp sets both highest ids to 9 by hand. Position and offset are kept in step:
    // id 3 gets x 13, y 20 and grid offset 20 * 228 + 13 = 4573.
    static Building &put(int32_t id, int32_t type, int32_t size)
    {
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.owner = 1;
        b.type = static_cast<int16_t>(type);
        b.size = static_cast<uint8_t>(size);
        b.x = static_cast<int16_t>(10 + id);
        b.y = 20;
        b.grid_offset = 20 * 228 + 10 + id;
        b.labor_category = -1;
        return b;
    }

    std::vector<uint8_t> saved_ = std::vector<uint8_t>(sizeof g_buildings);
};

TEST_F(BuildingValidateTest, ASoundArrayIsLeftAsItWas)
{
    EXPECT_EQ(building_array_validate(), 0);
    EXPECT_EQ(std::memcmp(saved_.data(), g_buildings, sizeof g_buildings), 0);
}

TEST_F(BuildingValidateTest, EachFlippedIndexIsRepaired)
{
    struct Case {
        const char *field;
        std::function<void()> corrupt;
        std::function<bool()> repaired;
    };
    Building *b = g_buildings;
    // Bad links fall back to 0, while size, owner and labour category fall back to 1. The bad
    // values probe different rules: MAX_FORMATIONS and MAX_FIGURES are the first values past the
    // range, 4 is a valid id but the ferry's own, and 100 is in range but names a free record,
    // which a range test alone would let through.
    const Case cases[] = {
        {"storage record", [b] { b[1].storage_record = 200; }, [b] { return b[1].storage_record == 0; }},
        {"repair queue", [b] { b[2].repair_queue = 11; }, [b] { return b[2].repair_queue == 0; }},
        {"ferry queue", [b] { b[3].ferry_queue = 50; }, [b] { return b[3].ferry_queue == 0; }},
        {"partner", [b] { b[3].partner_id = 4000; }, [b] { return b[3].partner_id == 0; }},
        {"partner itself", [b] { b[4].partner_id = 4; }, [b] { return b[4].partner_id == 0; }},
        {"next part", [b] { b[5].next_part = -3; }, [b] { return b[5].next_part == 0; }},
        {"previous part", [b] { b[6].prev_part = 4000; }, [b] { return b[6].prev_part == 0; }},
        {"part of a free record", [b] { b[6].prev_part = 100; }, [b] { return b[6].prev_part == 0; }},
        {"formation", [b] { b[7].formation_id = MAX_FORMATIONS; }, [b] { return b[7].formation_id == 0; }},
        {"walker", [b] { b[7].agent = MAX_FIGURES; }, [b] { return b[7].agent == 0; }},
        {"second walker", [b] { b[7].second_agent = -1; }, [b] { return b[7].second_agent == 0; }},
        {"docker", [b] { b[7].walker_ids[2] = 30000; }, [b] { return b[7].walker_ids[2] == 0; }},
        {"entertainer", [b] { b[5].links[0] = 2500; }, [b] { return b[5].links[0] == 0; }},
        {"size", [b] { b[1].size = 9; }, [b] { return b[1].size == 1; }},
        {"owner", [b] { b[1].owner = 7; }, [b] { return b[1].owner == 1; }},
        {"labour category", [b] { b[2].labor_category = 40; }, [b] { return b[2].labor_category == 1; }},
        {"house class of a non-house", [b] { b[1].house_class = 2; }, [b] { return b[1].house_class == 0; }},
        {"native hut's chief", [b] { b[9].sub_type = 4000; }, [b] { return b[9].sub_type == 0; }},
        {"native hut's chief below 0", [b] { b[9].sub_type = -2; }, [b] { return b[9].sub_type == 0; }},
        {"native hut of a free record", [b] { b[9].sub_type = 100; }, [b] { return b[9].sub_type == 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Without the restore, later cases would start from links already zeroed by earlier ones.
        // The highest id is outside the copy and the check may change it, so it is put back too.
        std::memcpy(g_buildings, saved_.data(), sizeof g_buildings);
        highest_building_id = 9;
        c.corrupt();
        // One flip counts as one repair even where two records name each other: dropping ferry 3's
        // partner 4000 adds no second count for ferry 4, which still names 3.
        EXPECT_EQ(building_array_validate(), 1);
        EXPECT_TRUE(c.repaired());
        EXPECT_EQ(g_buildings[1].state, BUILDING_STATE_IN_USE);
    }
}

TEST_F(BuildingValidateTest, RecordsWithoutAPlaceInAnyTableAreFreed)
{
    struct Case {
        const char *field;
        std::function<void(Building &)> corrupt;
    };
    // For these fields the record is freed instead of being given a fallback value. 228 is the
    // first column past 0 to 227, and 228 * 228 = 51984 the first offset past the grid. Record 5
    // is the one spoiled because record 6 names it as its previous part, so the dropped link shows
    // as a second repair.
    const Case cases[] = {
        {"state", [](Building &x) { x.state = 9; }},
        {"type", [](Building &x) { x.type = 223; }},
        {"negative type", [](Building &x) { x.type = -1; }},
        {"x", [](Building &x) { x.x = 228; }},
        {"grid offset", [](Building &x) { x.grid_offset = 228 * 228; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        std::memcpy(g_buildings, saved_.data(), sizeof g_buildings);
        c.corrupt(g_buildings[5]);
        EXPECT_EQ(building_array_validate(), 2); // the record, and the part that pointed at it
        EXPECT_EQ(g_buildings[5].state, BUILDING_STATE_FREE);
        EXPECT_EQ(g_buildings[5].type, 0);
        EXPECT_EQ(g_buildings[6].prev_part, 0);
    }
}

TEST_F(BuildingValidateTest, HighestIdsAreBroughtIntoRange)
{
    // 3 is a legal id but lies below records still in use, so it must be raised; the others lie
    // outside the array and must be pulled in.
    for (int32_t bad : {3, -5, 4000, 70000}) {
        SCOPED_TRACE(bad);
        highest_building_id = bad;
        highest_building_id_ever = bad;
        building_array_validate();
        EXPECT_GE(highest_building_id, 7);
        EXPECT_LT(highest_building_id, MAX_BUILDINGS);
        EXPECT_GE(highest_building_id_ever, highest_building_id);
        EXPECT_LT(highest_building_id_ever, MAX_BUILDINGS);
    }
}

TEST_F(BuildingValidateTest, AfterLoadEveryPoolIsBoundAgain)
{
    // 77 is no usable queue, so the ferry must get another one without taking queue 2 from ferry
    // 4. SetUp left the pools empty, so the owners found below come from the building records.
    // Repair queues are numbered from 1 but their owners are stored from 0: shipyard 2 with queue
    // 1 appears at index 0.
    g_buildings[3].ferry_queue = 77;
    buildings_after_load();
    EXPECT_EQ(storage_records[1].building_id, 1);
    EXPECT_EQ(shipyard_repair_queue_owner[0], 2);
    EXPECT_GT(g_buildings[3].ferry_queue, 0);
    EXPECT_LT(g_buildings[3].ferry_queue, FERRY_QUEUE_COUNT);
    EXPECT_EQ(ferry_queue_owner(g_buildings[3].ferry_queue), 3);
    EXPECT_EQ(ferry_queue_owner(2), 4);
}

} // namespace
