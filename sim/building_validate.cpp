// The load-time check of the building array.
#include "sim/building_validate.h"

#include "core/int_queue.h"
#include "core/log.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/storage_record.h"
#include "sim/building_images.h"
#include "sim/building_pools.h"

#include <cstring>

namespace
{

// 228 x 228 tiles; a footprint origin must lie inside the square.
constexpr int32_t GRID_SIZE = 228;

// Id 0 passes because it stands for no figure, so an empty link is never reported as a fault. The
// last valid id is MAX_FIGURES - 1.
bool figure_id_ok(int32_t id)
{
    return id >= 0 && id < MAX_FIGURES;
}

bool building_ref_ok(int32_t id)
{
    return id >= 0 && id < MAX_BUILDINGS;
}

bool is_venue(int32_t type)
{
    return type == BUILD_MUSICIAN || type == BUILD_JUGGLER || type == BUILD_DANCER;
}

// Records that cannot be repaired: a state, type or position outside every table.
const char *fatal_fault(const Building &b)
{
    // These three tests run before any repair, because repair_record looks up properties and house
    // class by type and so needs a type known to be valid.
    if (b.state > BUILDING_STATE_CLEARED)
        return "state";
    if (!building_type_is_valid(b.type))
        return "type";
    // x and y run from 0 to 227 and the offset from 0 to 51983, which is 228 * 228 - 1.
    if (b.x < 0 || b.x >= GRID_SIZE || b.y < 0 || b.y >= GRID_SIZE || b.grid_offset < 0 ||
        b.grid_offset >= GRID_SIZE * GRID_SIZE)
        return "position";
    return nullptr;
}

// Each check clears or repairs one field and names it; the record's first fault is logged.
struct Repairs {
    int32_t id;
    // Stays null while the record has no fault; building_array_validate reads that as nothing to
    // log or count.
    const char *first = nullptr;
    void note(const char *field)
    {
        if (!first)
            first = field;
    }
};

// A template because the figure links are stored in fields of differing integer types. The field
// is tested at its stored value and cleared to 0, meaning no figure.
template <typename T> void clear_figure(Repairs &r, T &field, const char *name)
{
    if (!figure_id_ok(field)) {
        field = 0;
        r.note(name);
    }
}

// A link to the record itself is cleared too, since following the parts from it would never end.
// self is 1 or more here, so an empty link of 0 is left alone without a note.
template <typename T> void clear_building(Repairs &r, T &field, const char *name, int32_t self)
{
    if (!building_ref_ok(field) || field == self) {
        field = 0;
        r.note(name);
    }
}

void repair_record(Building &b, Repairs &r)
{
    const BuildingProperties &props = building_properties_get(b.type);
    // A kind without a footprint of its own (a temple complex's add-on) stands at its tile with size 0.
    const int32_t least = props.size == 0 ? 0 : 1;
    // With a type size of 3, a stored 9 becomes 3. Where the type's size is 0, a stored 0 is kept
    // and a stored 9 becomes 0. Size 1 is the last resort when the type's own size is over 6.
    if (b.size < least || b.size > 6) {
        b.size = props.size >= least && props.size <= 6 ? props.size : 1;
        r.note("size");
    }
    if (b.owner >= CITY_RECORD_COUNT) {
        b.owner = 1;
        r.note("owner");
    }
    int32_t house_class = house_class_of_type(b.type);
    // Must come before the house level check, which trusts the class to tell houses from other
    // buildings. A type that is no house loses its class; a class of 0 on a house type is left as
    // it is.
    if (b.house_class > 4 || (b.house_class != 0 && house_class == 0)) {
        b.house_class = static_cast<uint8_t>(house_class);
        r.note("house class");
    }
    // A house's level is its type's distance from BUILD_HOUSE_FIRST, so the fifth type after the
    // first has level 5. Other buildings use sub_type for other things, such as a native hut's
    // link.
    if (b.house_class != 0 && b.sub_type != b.type - BUILD_HOUSE_FIRST) {
        b.sub_type = static_cast<int16_t>(b.type - BUILD_HOUSE_FIRST);
        r.note("house level");
    }
    if (b.labor_category < -1 || b.labor_category > 9) {
        b.labor_category = static_cast<int8_t>(props.labor_category);
        r.note("labour category");
    }
    if (b.storage_record >= MAX_STORAGE_RECORDS) {
        b.storage_record = 0;
        r.note("storage record");
    }
    if (b.ferry_queue >= FERRY_QUEUE_COUNT) {
        b.ferry_queue = 0;
        r.note("ferry queue");
    }
    // REPAIR_QUEUE_COUNT itself is accepted here, while the ferry queue must stay below its count.
    if (b.repair_queue > REPAIR_QUEUE_COUNT) {
        b.repair_queue = 0;
        r.note("repair queue");
    }
    clear_building(r, b.prev_part, "previous part", r.id);
    clear_building(r, b.next_part, "next part", r.id);
    // Tested apart from the part links because a partner of -1 is a legal value that
    // clear_building would wipe.
    if (b.partner_id < -1 || b.partner_id >= MAX_BUILDINGS || b.partner_id == r.id) {
        b.partner_id = 0;
        r.note("partner");
    }
    if (b.formation_id < 0 || b.formation_id >= MAX_FORMATIONS) {
        b.formation_id = 0;
        r.note("formation");
    }
    clear_figure(r, b.agent, "walker");
    clear_figure(r, b.second_agent, "second walker");
    clear_figure(r, b.immigrant, "immigrant");
    clear_figure(r, b.agent_3, "third walker");
    clear_figure(r, b.agent_4, "fourth walker");
    for (int16_t &w : b.walker_ids)
        clear_figure(r, w, "docker");
    // A shipyard keeps its job word here; everything else a figure id.
    if (b.type != BUILD_SHIPYARD)
        clear_figure(r, b.boat_id, "boat");
    // Only these three types have their links tested as figure ids; on other types the values are
    // left untouched.
    if (is_venue(b.type))
        for (int16_t &link : b.links)
            clear_figure(r, link, "entertainer");
}

// Wipes the whole record so that the second pass finds it free and drops the links leading to it.
// The number logged is id + 1, so record 5 appears as 6.
void free_record(int32_t id, const char *what)
{
    log_write("ERR:building record refused, bad ", what, id + 1);
    std::memset(&g_buildings[id], 0, sizeof(Building));
}

} // namespace

int32_t building_array_validate()
{
    int32_t touched = 0;
    // Record 0 is the inert answer to every bad id and must read as all zeros.
    static const Building zero{};
    if (std::memcmp(&g_buildings[0], &zero, sizeof zero) != 0) {
        std::memset(&g_buildings[0], 0, sizeof(Building));
        log_write("ERR:building record 0 was not empty", nullptr, 0);
        touched++;
    }
    int32_t highest = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_FREE)
            continue;
        // A refused record skips the repairs and does not raise highest.
        if (const char *fault = fatal_fault(b)) {
            free_record(id, fault);
            touched++;
            continue;
        }
        Repairs repairs{id};
        repair_record(b, repairs);
        if (repairs.first) {
            log_write("ERR:building record repaired, bad ", repairs.first, id + 1);
            touched++;
        }
        highest = id;
    }
    // Part links to records freed above must not lead anywhere; nor a native hut's link to its chief's hut.
    for (int32_t id = 1; id <= highest; id++) {
        Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_FREE)
            continue;
        // The range test stands first because sub_type was not tested as a building id in the
        // first pass, and it is about to index the array.
        if (b.type == BUILD_NATIVE_HUT && b.sub_type != 0 &&
            (!building_ref_ok(b.sub_type) || g_buildings[b.sub_type].state == BUILDING_STATE_FREE)) {
            b.sub_type = 0;
            log_write("ERR:building record repaired, native hut of no chief's hut ", nullptr, id + 1);
            touched++;
        }
        // The links can index the array directly, as the first pass has already put both within
        // range for every record still in use.
        if ((b.prev_part && g_buildings[b.prev_part].state == BUILDING_STATE_FREE) ||
            (b.next_part && g_buildings[b.next_part].state == BUILDING_STATE_FREE)) {
            if (b.prev_part && g_buildings[b.prev_part].state == BUILDING_STATE_FREE)
                b.prev_part = 0;
            if (b.next_part && g_buildings[b.next_part].state == BUILDING_STATE_FREE)
                b.next_part = 0;
            log_write("ERR:building record repaired, part of a free record ", nullptr, id + 1);
            touched++;
        }
    }
    // A stored value above the last used record is kept as long as it is inside the array; it is
    // corrected only when too low or past the end.
    if (highest_building_id < highest || highest_building_id >= MAX_BUILDINGS) {
        log_write("ERR:highest building id out of step, now ", nullptr, highest + 1);
        highest_building_id = highest;
    }
    // Runs after the correction above, so that the highest id ever is never below the current one.
    if (highest_building_id_ever < highest_building_id || highest_building_id_ever >= MAX_BUILDINGS)
        highest_building_id_ever = highest_building_id;
    if (building_creation_counter < 0)
        building_creation_counter = 0;
    return touched;
}

// The check comes first so that the rebinding steps start from repaired fields. Its result is
// dropped; faults show only in the log.
void buildings_after_load()
{
    building_array_validate();
    storage_records_rebind();
    shipyard_repair_queues_rebind();
    ferry_queues_rebind();
    building_images_refresh_all();
}
