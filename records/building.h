// The building records: one 264-byte record per building, part or ruin, in one array for the life of the
// process. The array is saved byte for byte, so the layout below is also a file layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_BUILDINGS = 4000;

// Values of Building::state. Removal states are carried out by the daily sweep of the same day.
constexpr uint8_t BUILDING_STATE_FREE = 0;
constexpr uint8_t BUILDING_STATE_IN_USE = 1;
// Footprint taken off the map at the sweep, then freed.
constexpr uint8_t BUILDING_STATE_REMOVE = 2;
// Created this day; live from the next sweep.
constexpr uint8_t BUILDING_STATE_CREATED = 3;
// The map already shows rubble; a house's people leave the population at the sweep.
constexpr uint8_t BUILDING_STATE_DESTROYED = 4;
// Freed only: the map is already changed or the building never had tiles.
constexpr uint8_t BUILDING_STATE_FREE_ONLY = 5;
// As REMOVE, when the player (clear land) or the undo removed it.
constexpr uint8_t BUILDING_STATE_CLEARED = 6;

constexpr int BUILDING_INVENTORY_SLOTS = 12;
constexpr int BUILDING_SERVICE_SLOTS = 18;

// Index into a house's service_access bytes (record offset 0x6c + index). Each byte is set by the
// service walker's visit and lowered by 1 a day.
enum BuildingService : int {
    SERVICE_JUGGLER = 0,
    SERVICE_MUSICIAN = 1,
    SERVICE_PHYSICIAN = 2,
    SERVICE_DANCER = 3,
    SERVICE_MAGISTRATE = 4,
    SERVICE_BULLFIGHTER = 5,
    SERVICE_TEACHER = 6,
    SERVICE_LIBRARIAN = 7,
    SERVICE_UNUSED_8 = 8,
    SERVICE_DENTIST = 9,
    SERVICE_APOTHECARY = 10,
    SERVICE_WATER_CARRIER = 11,
    SERVICE_EMBALMER = 12,
    SERVICE_PRIEST_GOD0 = 13, // priests of gods 0..4 at 13..17
};

// The 44 bytes from record offset 0x54 to 0x7f read per building kind. Every view below starts at 0x54.

// Markets: twelve stock words one word into the area, at 0x56..0x6d (the last runs over the first two
// service bytes). Entries 0..7 the foods 1..8, 8 resource 15, 9 resource 13, 10 resource 17, 11 resource 19.
struct BuildingMarketView {
    int16_t unused_0x54;
    int16_t stock[12]; // 0x56
    uint8_t unused_0x6e[18];
};

// Granaries: nine words from 0x56: entry 0 the free space (3200 minus the foods held), 1..8 foods 1..8.
struct BuildingGranaryView {
    int16_t unused_0x54;
    int16_t stock[9]; // 0x56
    uint8_t unused_0x68[24];
};

// Farms, workshops, gatherers and shipyards: the progress word; fishing wharves: the catch word.
struct BuildingIndustryView {
    int16_t production_progress; // 0x54
    int16_t unused_0x56[7];
    int16_t wharf_catch; // 0x64, filled by the fishing boat
    uint8_t unused_0x66[26];
};

// Pyramid parts (type 183). The main part is id - sub_type; its completion mark is house_entertainment
// (0x80).
struct PyramidPart {
    uint8_t size_index;         // 0x54 size of the whole monument, the same in every part
    uint8_t stage;              // 0x55 2..11 site preparation, 0 laying upwards, 1 top layer reached
    uint8_t blocks_in_layer;    // 0x56
    uint8_t layer;              // 0x57 level = layer * 6 + blocks_in_layer
    uint8_t top_layer;          // 0x58
    uint8_t spot1_level;        // 0x59 0 = work spot not built
    uint8_t spot2_level;        // 0x5a
    uint8_t tile_mask;          // 0x5b bits 0..3 for tiles +0, +1, +228, +229 done this stage
    int16_t spot1_x;            // 0x5c pixel offsets of the work-spot images
    int16_t spot1_y;            // 0x5e
    int16_t spot2_x;            // 0x60
    int16_t spot2_y;            // 0x62
    int32_t spot_image;         // 0x64
    int16_t worker;             // 0x68 figure bound to the part, 0 none
    int16_t blocks_remaining;   // 0x6a main part only
    int32_t deferred_part;      // 0x6c part drawn in this part's turn
    int32_t deferred_coords[4]; // 0x70 its screen coordinates
};

// Obelisks (types 207, 208): sub_type is the monument slot; the completion mark is house_entertainment.
struct ObeliskView {
    uint8_t unused_0x54;
    uint8_t progress; // 0x55 percent, 100 = complete
    uint8_t unused_0x56[42];
};

// Sun temple (213) and mausoleum (222) parts; sub_type is the part index.
struct MonumentSitePart {
    int32_t slot;                  // 0x54 monument slot, copied into every part
    int32_t stage;                 // 0x58 0 while the site is bare
    int32_t worker;                // 0x5c figure bound to the part
    int32_t main_flag;             // 0x60 1 on the main building
    int32_t placement_orientation; // 0x64 mausoleum
    int32_t completion_flags;      // 0x68 main building; the sun temple's completion mark
    int32_t placement_x;           // 0x6c mausoleum
    int32_t placement_y;           // 0x70 mausoleum
    uint8_t mausoleum_mark;        // 0x74 the mausoleum's completion mark
    uint8_t unused_0x75[11];
};

static_assert(sizeof(BuildingMarketView) == 44 && sizeof(BuildingGranaryView) == 44);
static_assert(sizeof(BuildingIndustryView) == 44 && sizeof(PyramidPart) == 44);
static_assert(sizeof(ObeliskView) == 44 && sizeof(MonumentSitePart) == 44);

// Field names follow the record's owner; where other code names the same bytes differently an anonymous
// union gives both names for one value. Bytes marked reserved are never written and stay zero.
struct Building {
    uint8_t state; // 0x00 BUILDING_STATE_*
    uint8_t owner; // 0x01 city record index
    uint8_t reserved_0x02;
    uint8_t size;         // 0x03 footprint edge in tiles, 1..6
    uint8_t house_merged; // 0x04 four 1x1 houses merged into one 2x2
    uint8_t house_class;  // 0x05 0 not a house, else size class 1..4
    int16_t x;            // 0x06 footprint origin tile
    int16_t y;            // 0x08
    uint8_t reserved_0x0a[2];
    int32_t grid_offset; // 0x0c of the origin tile
    int16_t type;        // 0x10 0..222; 10..29 the house levels
    union {              // 0x12 house level; input code; part index or per-type part data
        int16_t sub_type;
        int16_t subtype;
    };
    union { // 0x14 road network of the access road tile
        uint8_t roadnet;
        uint8_t road_network;
    };
    uint8_t reserved_0x15;
    int16_t creation_sequence; // 0x16
    union {                    // 0x18 houses reached by its walkers, capped at 300
        int16_t acc;
        int16_t houses_in_reach;
    };
    int16_t rel; // 0x1a labour share, hundredths of a percent
    union {      // 0x1c houses: people living there
        int16_t pop;
        int16_t house_occupants;
    };
    int16_t spare_room; // 0x1e
    union {             // 0x20 road distance from the city entry, 0 = not connected
        int16_t rome;
        int16_t entry_distance;
    };
    int16_t max_pop;    // 0x22
    int16_t no_contact; // 0x24
    int16_t access_x;   // 0x26 road tile used by its walkers
    int16_t access_y;   // 0x28
    union {             // 0x2a main walker or cart; a ferry landing's boat; a house's thief
        int16_t agent;
        int16_t walker_id;
    };
    int16_t second_agent;  // 0x2c labour seeker; a market's food buyer
    int16_t immigrant;     // 0x2e
    int16_t agent_3;       // 0x30 third walker (a tower's ballista)
    uint8_t spawn_counter; // 0x32
    uint8_t reserved_0x33;
    uint8_t tile_variant_even; // 0x34 origin tile's random byte & 6
    uint8_t water_sup;         // 0x35
    uint8_t water_dep;         // 0x36 never set
    uint8_t reserved_0x37;
    int16_t prev_part; // 0x38 0 for the main part
    int16_t next_part; // 0x3a 0 for the last part
    int16_t goods;     // 0x3c stock of the first input or raw material
    uint8_t reserved_0x3e;
    uint8_t well_sup; // 0x3f
    union {           // 0x40 workers employed
        int16_t employees;
        int16_t workers;
    };
    int8_t labor_category;   // 0x42 0..9, -1 none
    uint8_t output_resource; // 0x43
    union {                  // 0x44 granary/yard trade flag; consumers: has a road tile
        uint8_t storage_flag;
        uint8_t usable;
    };
    uint8_t reserved_0x45;
    int16_t damage;          // 0x46
    int16_t fire_risk;       // 0x48
    int16_t fire_timer;      // 0x4a ruins: burning time
    uint8_t properties_flag; // 0x4c
    uint8_t tile_variant;    // 0x4d origin tile's random byte & 0x7f
    uint8_t tax_cvr;         // 0x4e 50 after a tax collector's visit, -1 a day
    uint8_t reserved_0x4f;
    int16_t formation_id; // 0x50 forts
    uint8_t reserved_0x52[2];
    union { // 0x54..0x7f, read by building kind
        struct {
            int16_t inventory[BUILDING_INVENTORY_SLOTS];    // 0x54 houses: foods 1..8, then 15, 13, 17, 19
            uint8_t service_access[BUILDING_SERVICE_SLOTS]; // 0x6c houses: BuildingService
            uint8_t house_no_room;                          // 0x7e
            uint8_t house_food_level;                       // 0x7f
        };
        struct {
            int16_t production_progress; // 0x54 farms and workshops
        };
        struct {
            uint8_t monument_size;    // 0x54 a pyramid's size byte
            uint8_t obelisk_progress; // 0x55
        };
        BuildingMarketView market;
        BuildingGranaryView granary;
        BuildingIndustryView industry;
        ObeliskView obelisk;
        MonumentSitePart monument_site;
        PyramidPart pyramid;
    };
    int8_t house_entertainment; // 0x80 pyramids and obelisks: completion mark
    int8_t house_education;     // 0x81 0..2
    int8_t house_health;        // 0x82 0..2
    int8_t house_religion;      // 0x83 gods served 0..5
    uint8_t devolve_delay;      // 0x84
    uint8_t evolve_reason;      // 0x85
    uint8_t problem_shown;  // 0x86 set with the problem flags; the problem overlay's minimap mark
    uint8_t disease_struck; // 0x87
    // Docks; no offsets are known for these, so they take reserved bytes.
    int16_t dock_hold;     // 0x88 the docker working the crane, 0 none
    uint8_t dock_activity; // 0x8a 120 while a docker works the crane, minus 1 per docker tick
    uint8_t reserved_0x8b;
    int32_t taxes_paid;  // 0x8c houses, 1/10000 units this year
    int32_t tax_problem; // 0x90 houses: 1 or 2 marks a tax problem; nothing in the city sets it
    uint8_t reserved_0x94[10];
    int16_t links[4];     // 0x9e venue entertainers; market demand for 13, 19, 17, 15; water lift links
    uint8_t shows;        // 0xa6 venues: shows playing; farms, lodges, gatherers: walkers out
    uint8_t show_days[3]; // 0xa7 juggler, musician, dancer; farms 0xa7 labour days; complexes 0xa9 add-on
    uint8_t variant;      // 0xaa statue/shrine variant; orientation of docks, wharves, large temples
    uint8_t reserved_0xab;
    uint8_t market_slot;   // 0xac
    uint8_t zero_0xad;     // 0xad always 0
    int16_t walker_ids[3]; // 0xae docks: their dockers
    union {                // 0xb4 docks and wharves: boat; shipyards: job word; floodplain farms: laborer
        int16_t boat_id;
        int16_t ship_at_berth;
        uint16_t shipyard_state; // 0x1000 + figure type being built, 0x2000 + boat id being repaired
    };
    int16_t agent_4;       // 0xb6 second cart or buyer
    int32_t stored_funds;  // 0xb8 palace and mansion
    uint8_t hunger_months; // 0xbc
    uint8_t fire_kind;     // 0xbd
    int8_t desirability;   // 0xbe
    union {                // 0xbf set by clear land and the flood, cleared by undo
        uint8_t map_changed;
        uint8_t marked_for_removal;
    };
    uint8_t near_water;     // 0xc0
    uint8_t storage_record; // 0xc1 StorageRecord index
    uint8_t sentiment;      // 0xc2 houses 0..100; native huts 100
    uint8_t spawn_state;    // 0xc3
    union {                 // 0xc4 ferry landings: partner landing, -1 when it was removed
        int32_t partner_id;
        int32_t ferry_partner;
    };
    int16_t monument_data;      // 0xc8
    uint8_t ferry_queue;        // 0xca
    uint8_t repair_queue;       // 0xcb shipyards: repair queue index + 1
    int16_t second_input_stock; // 0xcc
    int16_t input_2;            // 0xce input code of the second input
    int32_t venue_links[3];     // 0xd0 road-junction venues
    int32_t orders[2];          // 0xdc set from the information window
    int32_t crime;              // 0xe4 houses 0..1000
    int32_t malaria_risk;       // 0xe8
    int32_t health_data[4];     // 0xec malaria countdown, mark months, distance to water, distance to marsh
    int32_t disease_risk;       // 0xfc
    int32_t display_value;      // 0x100 problem flags of the problem overlay (main parts)
    int16_t deliveries;         // 0x104 carts on the way with the first input
    int16_t deliveries_2;       // 0x106 second input; granaries: the food on the way
};

// A failure here means a field moved and saved games no longer load: fix the field, not the assert.
static_assert(sizeof(Building) == 264);
static_assert(std::is_trivially_copyable_v<Building>);
static_assert(std::is_standard_layout_v<Building>);
static_assert(offsetof(Building, state) == 0x00);
static_assert(offsetof(Building, owner) == 0x01);
static_assert(offsetof(Building, size) == 0x03);
static_assert(offsetof(Building, house_merged) == 0x04);
static_assert(offsetof(Building, house_class) == 0x05);
static_assert(offsetof(Building, x) == 0x06);
static_assert(offsetof(Building, y) == 0x08);
static_assert(offsetof(Building, grid_offset) == 0x0c);
static_assert(offsetof(Building, type) == 0x10);
static_assert(offsetof(Building, sub_type) == 0x12 && offsetof(Building, subtype) == 0x12);
static_assert(offsetof(Building, roadnet) == 0x14 && offsetof(Building, road_network) == 0x14);
static_assert(offsetof(Building, creation_sequence) == 0x16);
static_assert(offsetof(Building, acc) == 0x18 && offsetof(Building, houses_in_reach) == 0x18);
static_assert(offsetof(Building, rel) == 0x1a);
static_assert(offsetof(Building, pop) == 0x1c && offsetof(Building, house_occupants) == 0x1c);
static_assert(offsetof(Building, spare_room) == 0x1e);
static_assert(offsetof(Building, rome) == 0x20 && offsetof(Building, entry_distance) == 0x20);
static_assert(offsetof(Building, max_pop) == 0x22);
static_assert(offsetof(Building, no_contact) == 0x24);
static_assert(offsetof(Building, access_x) == 0x26);
static_assert(offsetof(Building, access_y) == 0x28);
static_assert(offsetof(Building, agent) == 0x2a && offsetof(Building, walker_id) == 0x2a);
static_assert(offsetof(Building, second_agent) == 0x2c);
static_assert(offsetof(Building, immigrant) == 0x2e);
static_assert(offsetof(Building, agent_3) == 0x30);
static_assert(offsetof(Building, spawn_counter) == 0x32);
static_assert(offsetof(Building, tile_variant_even) == 0x34);
static_assert(offsetof(Building, water_sup) == 0x35);
static_assert(offsetof(Building, water_dep) == 0x36);
static_assert(offsetof(Building, prev_part) == 0x38);
static_assert(offsetof(Building, next_part) == 0x3a);
static_assert(offsetof(Building, goods) == 0x3c);
static_assert(offsetof(Building, well_sup) == 0x3f);
static_assert(offsetof(Building, employees) == 0x40 && offsetof(Building, workers) == 0x40);
static_assert(offsetof(Building, labor_category) == 0x42);
static_assert(offsetof(Building, output_resource) == 0x43);
static_assert(offsetof(Building, storage_flag) == 0x44 && offsetof(Building, usable) == 0x44);
static_assert(offsetof(Building, damage) == 0x46);
static_assert(offsetof(Building, fire_risk) == 0x48);
static_assert(offsetof(Building, fire_timer) == 0x4a);
static_assert(offsetof(Building, properties_flag) == 0x4c);
static_assert(offsetof(Building, tile_variant) == 0x4d);
static_assert(offsetof(Building, tax_cvr) == 0x4e);
static_assert(offsetof(Building, formation_id) == 0x50);
static_assert(offsetof(Building, inventory) == 0x54);
static_assert(offsetof(Building, production_progress) == 0x54);
static_assert(offsetof(Building, monument_size) == 0x54 && offsetof(Building, obelisk_progress) == 0x55);
static_assert(offsetof(Building, pyramid.size_index) == 0x54 && offsetof(Building, pyramid.worker) == 0x68);
static_assert(offsetof(Building, market.stock) == 0x56);
static_assert(offsetof(Building, granary.stock) == 0x56);
static_assert(offsetof(Building, industry.wharf_catch) == 0x64);
static_assert(offsetof(Building, obelisk.progress) == 0x55);
static_assert(offsetof(Building, monument_site.completion_flags) == 0x68);
static_assert(offsetof(Building, monument_site.mausoleum_mark) == 0x74);
static_assert(offsetof(Building, service_access) == 0x6c);
static_assert(offsetof(Building, house_no_room) == 0x7e);
static_assert(offsetof(Building, house_food_level) == 0x7f);
static_assert(offsetof(Building, house_entertainment) == 0x80);
static_assert(offsetof(Building, house_education) == 0x81);
static_assert(offsetof(Building, house_health) == 0x82);
static_assert(offsetof(Building, house_religion) == 0x83);
static_assert(offsetof(Building, devolve_delay) == 0x84);
static_assert(offsetof(Building, evolve_reason) == 0x85);
static_assert(offsetof(Building, disease_struck) == 0x87);
static_assert(offsetof(Building, taxes_paid) == 0x8c);
static_assert(offsetof(Building, problem_shown) == 0x86 && offsetof(Building, tax_problem) == 0x90);
static_assert(offsetof(Building, links) == 0x9e);
static_assert(offsetof(Building, shows) == 0xa6);
static_assert(offsetof(Building, show_days) == 0xa7);
static_assert(offsetof(Building, variant) == 0xaa);
static_assert(offsetof(Building, dock_hold) == 0x88 && offsetof(Building, dock_activity) == 0x8a);
static_assert(offsetof(Building, market_slot) == 0xac);
static_assert(offsetof(Building, walker_ids) == 0xae);
static_assert(offsetof(Building, boat_id) == 0xb4 && offsetof(Building, ship_at_berth) == 0xb4);
static_assert(offsetof(Building, shipyard_state) == 0xb4);
static_assert(offsetof(Building, agent_4) == 0xb6);
static_assert(offsetof(Building, stored_funds) == 0xb8);
static_assert(offsetof(Building, hunger_months) == 0xbc);
static_assert(offsetof(Building, fire_kind) == 0xbd);
static_assert(offsetof(Building, desirability) == 0xbe);
static_assert(offsetof(Building, map_changed) == 0xbf && offsetof(Building, marked_for_removal) == 0xbf);
static_assert(offsetof(Building, near_water) == 0xc0);
static_assert(offsetof(Building, storage_record) == 0xc1);
static_assert(offsetof(Building, sentiment) == 0xc2);
static_assert(offsetof(Building, spawn_state) == 0xc3);
static_assert(offsetof(Building, partner_id) == 0xc4 && offsetof(Building, ferry_partner) == 0xc4);
static_assert(offsetof(Building, monument_data) == 0xc8);
static_assert(offsetof(Building, ferry_queue) == 0xca);
static_assert(offsetof(Building, repair_queue) == 0xcb);
static_assert(offsetof(Building, second_input_stock) == 0xcc);
static_assert(offsetof(Building, input_2) == 0xce);
static_assert(offsetof(Building, venue_links) == 0xd0);
static_assert(offsetof(Building, orders) == 0xdc);
static_assert(offsetof(Building, crime) == 0xe4);
static_assert(offsetof(Building, malaria_risk) == 0xe8);
static_assert(offsetof(Building, health_data) == 0xec);
static_assert(offsetof(Building, disease_risk) == 0xfc);
static_assert(offsetof(Building, display_value) == 0x100);
static_assert(offsetof(Building, deliveries) == 0x104);
static_assert(offsetof(Building, deliveries_2) == 0x106);

// The whole array, ids 0..3999; id 0 is never live and stays all zeros.
extern Building g_buildings[MAX_BUILDINGS];
// Highest id in use; building loops run from 1 to it. Saved.
extern int32_t highest_building_id;
// Highest id ever used in this game. Saved.
extern int32_t highest_building_id_ever;
// Next creation sequence number.
extern int32_t building_creation_counter;

// The record of id, or the inert record 0 for an id outside 1..3999 (ids may come from files). Callers
// only read through a bad id; record 0 must stay zero.
// Both inline: every tick asks them in its innermost loops.
inline Building &building_get(int32_t id);
// True for 1..3999.
inline bool building_id_valid(int32_t id)
{
    return id > 0 && id < MAX_BUILDINGS;
}

inline Building &building_get(int32_t id)
{
    return building_id_valid(id) ? g_buildings[id] : g_buildings[0];
}
