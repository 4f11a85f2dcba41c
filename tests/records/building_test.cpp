// The building array as a file layout: byte round trips, id checks and the per-kind overlays.
#include "records/building.h"
#include "tests/support/byte_round_trip.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The global building array is treated as raw bytes here, because its memory layout is also the
// layout of the saved chunk. The tests fill records with byte patterns, copy them whole or field
// by field, and write single fields through the views that share the same storage. Since the array
// is shared by the whole test program, the fixture clears it after each test. A field that is
// moved, resized or added without care changes offsets and makes one of these checks fail.
class BuildingArray : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        std::memset(g_buildings, 0, sizeof(g_buildings));
    }
};

} // namespace

TEST_F(BuildingArray, WholeArrayRoundTripsThroughBytes)
{
    // The saved chunk is the array itself: 4000 records of 264 bytes, nothing between them.
    ASSERT_EQ(sizeof(g_buildings), size_t{MAX_BUILDINGS} * 264);
    // Filled with a pattern instead of meaningful records: a byte that is moved or lost shows up,
    // and no field value has to make sense.
    const std::vector<uint8_t> saved = pattern_bytes(sizeof(g_buildings), 7);
    std::memcpy(g_buildings, saved.data(), saved.size());

    std::vector<uint8_t> out(sizeof(g_buildings));
    std::memcpy(out.data(), g_buildings, out.size());
    // Cleared between saving and loading, so the values compared afterwards can come from the
    // copied bytes alone; the type of record 2000 confirms it.
    std::memset(g_buildings, 0, sizeof(g_buildings));
    EXPECT_EQ(g_buildings[2000].type, 0);
    std::memcpy(g_buildings, out.data(), out.size());

    EXPECT_EQ(out, saved);
    EXPECT_EQ(std::memcmp(g_buildings, saved.data(), saved.size()), 0);
    int16_t type_of_17;
    // Reads the type of record 17 straight from the saved bytes: 17 * 264 + 16 = 4504. memcpy is
    // used because a byte buffer need not be aligned for a 16-bit read. The check ties the field
    // to offset 0x10, which the round trip alone would not notice.
    std::memcpy(&type_of_17, saved.data() + 17 * 264 + 0x10, 2);
    EXPECT_EQ(g_buildings[17].type, type_of_17);
}

// Copying every field by name must reproduce every byte: a byte no field covers would be lost when a
// record is rebuilt field by field (undo, repair passes), and would show up here.
TEST_F(BuildingArray, FieldByFieldCopyReproducesEveryByte)
{
    const std::vector<uint8_t> bytes = pattern_bytes(sizeof(Building), 11);
    Building a;
    std::memcpy(&a, bytes.data(), sizeof a);
    Building b;
    // Starts from zero, so a byte that no assignment below reaches stays 0 and differs from any
    // nonzero pattern byte in a.
    std::memset(&b, 0, sizeof b);

    b.state = a.state;
    b.owner = a.owner;
    b.reserved_0x02 = a.reserved_0x02;
    b.size = a.size;
    b.house_merged = a.house_merged;
    b.house_class = a.house_class;
    b.x = a.x;
    b.y = a.y;
    // Arrays cannot be assigned in C++, so array fields are copied with memcpy and their own size.
    std::memcpy(b.reserved_0x0a, a.reserved_0x0a, sizeof a.reserved_0x0a);
    b.grid_offset = a.grid_offset;
    b.type = a.type;
    b.sub_type = a.sub_type;
    b.roadnet = a.roadnet;
    b.reserved_0x15 = a.reserved_0x15;
    b.creation_sequence = a.creation_sequence;
    b.acc = a.acc;
    b.rel = a.rel;
    b.pop = a.pop;
    b.spare_room = a.spare_room;
    // Some storage has more than one name: entry_distance is this same word. One name for each
    // stretch of bytes is enough, here and for employees, boat_id, partner_id and map_changed
    // below.
    b.rome = a.rome;
    b.max_pop = a.max_pop;
    b.no_contact = a.no_contact;
    b.access_x = a.access_x;
    b.access_y = a.access_y;
    b.agent = a.agent;
    b.second_agent = a.second_agent;
    b.immigrant = a.immigrant;
    b.agent_3 = a.agent_3;
    b.spawn_counter = a.spawn_counter;
    b.reserved_0x33 = a.reserved_0x33;
    b.tile_variant_even = a.tile_variant_even;
    b.water_sup = a.water_sup;
    b.water_dep = a.water_dep;
    b.reserved_0x37 = a.reserved_0x37;
    b.prev_part = a.prev_part;
    b.next_part = a.next_part;
    b.goods = a.goods;
    b.reserved_0x3e = a.reserved_0x3e;
    b.well_sup = a.well_sup;
    b.employees = a.employees;
    b.labor_category = a.labor_category;
    b.output_resource = a.output_resource;
    b.storage_flag = a.storage_flag;
    b.reserved_0x45 = a.reserved_0x45;
    b.damage = a.damage;
    b.fire_risk = a.fire_risk;
    b.fire_timer = a.fire_timer;
    b.properties_flag = a.properties_flag;
    b.tile_variant = a.tile_variant;
    b.tax_cvr = a.tax_cvr;
    b.reserved_0x4f = a.reserved_0x4f;
    b.formation_id = a.formation_id;
    std::memcpy(b.reserved_0x52, a.reserved_0x52, sizeof a.reserved_0x52);
    // Covers the twelve words from 0x54 to 0x6b. The market, granary, industry and monument views
    // lie over these bytes and the service bytes after them, so they need no copies of their own.
    std::memcpy(b.inventory, a.inventory, sizeof a.inventory);
    std::memcpy(b.service_access, a.service_access, sizeof a.service_access);
    b.house_no_room = a.house_no_room;
    b.house_food_level = a.house_food_level;
    b.house_entertainment = a.house_entertainment;
    b.house_education = a.house_education;
    b.house_health = a.house_health;
    b.house_religion = a.house_religion;
    b.devolve_delay = a.devolve_delay;
    b.evolve_reason = a.evolve_reason;
    b.problem_shown = a.problem_shown;
    b.disease_struck = a.disease_struck;
    b.dock_hold = a.dock_hold;
    b.dock_activity = a.dock_activity;
    b.reserved_0x8b = a.reserved_0x8b;
    b.taxes_paid = a.taxes_paid;
    b.tax_problem = a.tax_problem;
    std::memcpy(b.reserved_0x94, a.reserved_0x94, sizeof a.reserved_0x94);
    std::memcpy(b.links, a.links, sizeof a.links);
    b.shows = a.shows;
    std::memcpy(b.show_days, a.show_days, sizeof a.show_days);
    b.variant = a.variant;
    b.reserved_0xab = a.reserved_0xab;
    b.market_slot = a.market_slot;
    b.zero_0xad = a.zero_0xad;
    std::memcpy(b.walker_ids, a.walker_ids, sizeof a.walker_ids);
    b.boat_id = a.boat_id;
    b.agent_4 = a.agent_4;
    b.stored_funds = a.stored_funds;
    b.hunger_months = a.hunger_months;
    b.fire_kind = a.fire_kind;
    b.desirability = a.desirability;
    b.map_changed = a.map_changed;
    b.near_water = a.near_water;
    b.storage_record = a.storage_record;
    b.sentiment = a.sentiment;
    b.spawn_state = a.spawn_state;
    b.partner_id = a.partner_id;
    b.monument_data = a.monument_data;
    b.ferry_queue = a.ferry_queue;
    b.repair_queue = a.repair_queue;
    b.second_input_stock = a.second_input_stock;
    b.input_2 = a.input_2;
    std::memcpy(b.venue_links, a.venue_links, sizeof a.venue_links);
    std::memcpy(b.orders, a.orders, sizeof a.orders);
    b.crime = a.crime;
    b.malaria_risk = a.malaria_risk;
    std::memcpy(b.health_data, a.health_data, sizeof a.health_data);
    b.disease_risk = a.disease_risk;
    b.display_value = a.display_value;
    b.deliveries = a.deliveries;
    b.deliveries_2 = a.deliveries_2;

    // Compares the whole record, reserved bytes and padding included. A new field must be added to
    // the list above, or this fails wherever its pattern byte is not 0.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST_F(BuildingArray, GetChecksTheIdRange)
{
    struct Case {
        int32_t id;
        bool valid;
    };
    // Valid ids run from 1 to 3999. Slot 0 exists in the array but is no building, and 4000 is the
    // first id past the end.
    const Case cases[] = {{0, false},    {1, true},   {2000, true},       {3999, true},
                          {4000, false}, {-1, false}, {INT32_MAX, false}, {INT32_MIN, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(building_id_valid(c.id), c.valid);
        // A bad id gives a reference to slot 0, not a null pointer, so a caller that must tell the
        // two apart has to ask building_id_valid first.
        Building *expected = c.valid ? &g_buildings[c.id] : &g_buildings[0];
        EXPECT_EQ(&building_get(c.id), expected);
    }
}

// Every kind reads the bytes from 0x54 on in its own way; a write through one view must land exactly
// where the other views and the saved files expect it, and nowhere else.
TEST_F(BuildingArray, OverlaysWriteTheirOwnBytes)
{
    // A case writes one field, names the offset and bytes that must change, and then reads the
    // same storage through another name. Both halves are needed: the bytes fix the place in the
    // saved record, the alias shows that the views agree.
    struct Case {
        const char *name;
        std::function<void(Building &)> write;
        size_t offset;
        std::vector<uint8_t> bytes; // little-endian
        std::function<bool(const Building &)> alias_sees;
    };
    // Offsets can be followed from the start of each view. Inventory begins at 0x54, so slot 11 is
    // at 0x54 + 22 = 0x6a; market stock begins one word later, at 0x56, so its slot 10 is at the
    // same 0x6a. Multi-byte values are listed low byte first: 3200 is 0x0c80, written as 0x80,
    // 0x0c.
    const Case cases[] = {
        {"house inventory slot 11 (luxury goods)",
         [](Building &b) { b.inventory[11] = 0x0203; },
         0x6a,
         {0x03, 0x02},
         [](const Building &b) { return b.market.stock[10] == 0x0203; }},
        {"market stock 11 runs into the first two service bytes",
         [](Building &b) { b.market.stock[11] = 0x0506; },
         0x6c,
         {0x06, 0x05},
         [](const Building &b) {
             // Stock 11 lies at 0x56 + 22 = 0x6c, just past the inventory, where the service bytes
             // begin. The low byte 0x06 falls on the first service and the high byte 0x05 on the
             // second, so a market record must not be read as having service access.
             return b.service_access[SERVICE_JUGGLER] == 0x06 && b.service_access[SERVICE_MUSICIAN] == 0x05;
         }},
        {"granary free space is inventory word 1",
         [](Building &b) { b.granary.stock[0] = 3200; },
         0x56,
         {0x80, 0x0c},
         [](const Building &b) { return b.inventory[1] == 3200; }},
        {"granary food 8",
         [](Building &b) { b.granary.stock[8] = 0x0107; },
         0x66,
         {0x07, 0x01},
         [](const Building &b) { return b.inventory[9] == 0x0107; }},
        {"production progress is inventory word 0",
         [](Building &b) { b.production_progress = 2000; },
         0x54,
         {0xd0, 0x07},
         [](const Building &b) { return b.industry.production_progress == 2000; }},
        {"fishing wharf catch word",
         [](Building &b) { b.industry.wharf_catch = 0x0908; },
         0x64,
         {0x08, 0x09},
         [](const Building &b) { return b.inventory[8] == 0x0908; }},
        {"obelisk progress",
         [](Building &b) { b.obelisk_progress = 100; },
         0x55,
         {100},
         [](const Building &b) { return b.obelisk.progress == 100 && b.pyramid.stage == 100; }},
        {"pyramid size byte",
         [](Building &b) { b.pyramid.size_index = 4; },
         0x54,
         {4},
         [](const Building &b) { return b.monument_size == 4; }},
        {"sun temple completion mark",
         [](Building &b) { b.monument_site.completion_flags = 1; },
         0x68,
         {1, 0, 0, 0},
         [](const Building &b) { return b.inventory[10] == 1; }},
        {"mausoleum completion mark",
         [](Building &b) { b.monument_site.mausoleum_mark = 1; },
         0x74,
         {1},
         [](const Building &b) { return b.service_access[SERVICE_UNUSED_8] == 1; }},
        {"pyramid deferred drawing ends before the completion mark",
         [](Building &b) { b.pyramid.deferred_coords[3] = -1; },
         0x7c,
         {0xff, 0xff, 0xff, 0xff},
         [](const Building &b) { return b.house_no_room == 0xff && b.house_food_level == 0xff; }},
        {"workers",
         [](Building &b) { b.workers = 0x1234; },
         0x40,
         {0x34, 0x12},
         [](const Building &b) { return b.employees == 0x1234; }},
        {"entry distance",
         [](Building &b) { b.entry_distance = 77; },
         0x20,
         {77, 0},
         [](const Building &b) { return b.rome == 77; }},
        {"ferry partner",
         [](Building &b) { b.ferry_partner = -1; },
         0xc4,
         {0xff, 0xff, 0xff, 0xff},
         [](const Building &b) { return b.partner_id == -1; }},
        {"shipyard job word",
         [](Building &b) { b.shipyard_state = 0x2000 + 42; },
         0xb4,
         {42, 0x20},
         [](const Building &b) { return b.boat_id == 0x2000 + 42 && b.ship_at_berth == b.boat_id; }},
        {"marked for removal",
         [](Building &b) { b.marked_for_removal = 1; },
         0xbf,
         {1},
         [](const Building &b) { return b.map_changed == 1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Building b;
        // With all bytes zero before the write, anything nonzero outside the expected range must
        // have come from it.
        std::memset(&b, 0, sizeof b);
        c.write(b);
        uint8_t raw[sizeof(Building)];
        std::memcpy(raw, &b, sizeof raw);
        // Walks the whole record, not just the expected bytes, so a field that is too wide or
        // misplaced is caught as well.
        for (size_t i = 0; i < sizeof raw; ++i) {
            const bool inside = i >= c.offset && i < c.offset + c.bytes.size();
            // For the first case, offset 0x6a with bytes 3 and 2: byte 0x6a must be 3, byte 0x6b
            // must be 2, and the others 0.
            const uint8_t want = inside ? c.bytes[i - c.offset] : 0;
            EXPECT_EQ(raw[i], want) << "byte 0x" << std::hex << i;
        }
        // Runs on the record just written, so the second name reads the value the write left
        // there.
        EXPECT_TRUE(c.alias_sees(b));
    }
}
