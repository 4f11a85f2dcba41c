// The monument catalogue, the city's three monument slots and the material questions: which goods the
// monuments the mission asks for still need, and how much of them.
#include "monument/monument_models.h"

#include "core/log.h"
#include "gfx/sprite_archive.h"
#include "monument/mausoleum.h"
#include "monument/monument_tables.h"
#include "monument/pyramid_site.h"
#include "monument/sun_temple.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/scenario_record.h"

// clang-format off
const MonumentModel monument_model_table[MONUMENT_MODEL_COUNT] = {
    {0, 0, 0, {0, 0, 0}, 0, 0},
    {1, 1, 0, {24, 25, 20}, 4, 1},  {1, 1, 1, {24, 25, 20}, 10, 1},
    {1, 2, 0, {12, 25, 20}, 4, 1},  {1, 2, 1, {12, 25, 20}, 12, 1}, {1, 2, 2, {12, 25, 20}, 26, 1},
    {1, 2, 3, {12, 25, 20}, 48, 1}, {1, 2, 4, {12, 25, 20}, 80, 1},
    {1, 3, 0, {24, 0, 20}, 3, 1},   {1, 3, 1, {24, 0, 20}, 9, 1},   {1, 3, 2, {24, 0, 20}, 20, 1},
    {1, 3, 3, {24, 0, 20}, 36, 1},  {1, 3, 4, {24, 0, 20}, 60, 1},
    {1, 4, 0, {24, 25, 20}, 4, 1},  {1, 4, 1, {24, 25, 20}, 12, 1}, {1, 4, 2, {24, 25, 20}, 26, 1},
    {1, 4, 3, {24, 25, 20}, 48, 1}, {1, 4, 4, {24, 25, 20}, 80, 1},
    {1, 5, 0, {12, 0, 0}, 2, 1},    {1, 5, 1, {12, 0, 0}, 3, 1},    {1, 5, 2, {12, 0, 0}, 11, 1},
    {2, 1, 0, {24, 20, 0}, 10, 0},
    {2, 2, 0, {26, 20, 0}, 1, 0},   {2, 2, 1, {26, 20, 0}, 3, 0},
    {2, 3, 0, {30, 20, 0}, 4, 1},
    {2, 4, 0, {30, 20, 0}, 5, 1},   {2, 4, 1, {30, 20, 0}, 5, 1},   {2, 4, 2, {30, 20, 0}, 5, 1},
};
// clang-format on

namespace
{

// One row per material of a model. Rows are found by searching, so their order is free, and a
// missing pair counts as no need.
struct FixedNeed {
    // Index of a row in monument_model_table, so moving rows in that table would silently give
    // these amounts to other monuments. Model 15, for example, is the row {1, 4, 2}.
    int16_t model;
    int16_t good;
    int32_t amount;
};
// clang-format off
constexpr FixedNeed FIXED_NEEDS[] = {
    {1, 24, 4800}, {1, 25, 19200}, {13, 24, 4800}, {13, 25, 19200},
    {2, 24, 21600}, {2, 25, 43200}, {14, 24, 21600}, {14, 25, 43200},
    {15, 24, 67200}, {15, 25, 76800}, {16, 24, 144000}, {16, 25, 120000}, {17, 24, 264000}, {17, 25, 160000},
    {3, 12, 4800}, {3, 25, 19200}, {4, 12, 21600}, {4, 25, 43200}, {5, 12, 67200}, {5, 25, 76800},
    {6, 12, 144000}, {6, 25, 120000}, {7, 12, 264000}, {7, 25, 160000},
    {8, 24, 4800}, {9, 24, 21600}, {10, 24, 67200}, {11, 24, 144000}, {12, 24, 264000},
    {18, 12, 10800}, {19, 12, 24000}, {20, 12, 42000},
    {22, 26, 10000}, {23, 26, 20000}, {24, 30, 38000}, {25, 30, 49600}, {26, 30, 49600}, {27, 30, 49600},
};
// clang-format on

CityRecord &player_city()
{
    return g_city_records[CITY_PLAYER];
}

// Linear search for a row, whose index is the model id. A negative size accepts the first row of
// the kind: (1, 4, 2) gives 15, while (2, 1, -1) gives 21. Row 0 has family 0 and so never matches
// a real family.
int32_t first_model(int32_t family, int32_t kind, int32_t size)
{
    for (int32_t m = 0; m < MONUMENT_MODEL_COUNT; m++) {
        const MonumentModel &r = monument_model_table[m];
        if (r.family == family && r.kind == kind && (size < 0 || r.size == size))
            return m;
    }
    return -1;
}

// The size is read from the first mausoleum the mission asks for, not from the building; without
// one it is 0, the smallest.
int32_t mausoleum_size_from_scenario()
{
    for (int16_t model : scenario_record.monuments) {
        const MonumentModel &r = monument_model_get(model);
        if (r.family == 2 && r.kind == 4)
            return r.size;
    }
    return 0;
}

// A building just created counts as well, so a monument can hold its slot before it reaches the
// in-use state. monument_material_still_needed is stricter and accepts only the in-use state.
bool building_in_use(int32_t id)
{
    const Building &b = building_get(id);
    return b.state == BUILDING_STATE_IN_USE || b.state == BUILDING_STATE_CREATED;
}

// Each monument type keeps its progress somewhere else, so the test goes by building type. Any
// other type answers false, which makes a slot pointing at such a building ask for no goods.
bool monument_unfinished(int32_t building_id)
{
    const Building &b = building_get(building_id);
    switch (b.type) {
    case BUILD_PYRAMID:
        return pyramid_percent_complete(building_id) < 100;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        return b.obelisk.progress != 100;
    case BUILD_SPHINX:
        // The stage is kept in the city record, not in the building, so the id plays no part in
        // this answer.
        return player_city().sphinx_stage < 16;
    case BUILD_SUN_TEMPLE:
        return sun_temple_progress(building_id) < 100;
    case BUILD_MAUSOLEUM:
        return mausoleum_progress(building_id) < 100;
    default:
        return false;
    }
}

// The sandstone the sun temple or the mausoleum a building belongs to still needs (their progress
// records' remaining-material figure).
int32_t sandstone_still_needed(int32_t building_id)
{
    // Everything that is not a sun temple is treated as a mausoleum, so callers must check the
    // type first.
    if (building_get(building_id).type == BUILD_SUN_TEMPLE) {
        SunTempleProgress p;
        sun_temple_progress(building_id, &p);
        return p.sandstone_needed;
    }
    MausoleumProgress p;
    mausoleum_progress(building_id, &p);
    return p.sandstone_needed;
}

// Rebuilds the slots from the monument buildings. A pyramid's main part is the building without a
// previous part at part index 0; the rest of its chain is walked by the next-part links and checked, so a
// save whose parts are not at consecutive ids, or whose chain has a gap, neither skips other buildings nor
// counts a part as a second monument. A broken link is cut and logged.
void recount_pyramid_chain(int32_t main_id)
{
    Building &main = g_buildings[main_id];
    // The expected length depends on the global pyramid_kind, which must already hold the
    // mission's kind. With another kind the walk could stop early or look for parts that were
    // never laid.
    const int32_t count = pyramid_part_count(pyramid_kind, main.pyramid.size_index);
    int32_t id = main_id;
    for (int32_t index = 1; index < count; index++) {
        const int32_t next = g_buildings[id].next_part;
        const Building &n = building_get(next);
        // A part fits only when the links agree in both directions and its sub_type equals its
        // place in the chain. Checking prev_part as well catches a next_part that leads into
        // another pyramid.
        const bool fits = building_id_valid(next) && n.type == BUILD_PYRAMID && n.prev_part == id &&
                          n.sub_type == index && building_in_use(next);
        if (!fits) {
            log_writef("ERR:Pyramid %d has a gap in its parts after part %d (next id %d)", main_id, index - 1,
                       next);
            // The cut is made at the last good part. If part 3 does not fit, part 2 ends the
            // chain, and the parts behind it stay in the building table untouched.
            g_buildings[id].next_part = 0;
            return;
        }
        id = next;
    }
}

} // namespace

int32_t monument_model_count()
{
    return MONUMENT_MODEL_COUNT;
}

const MonumentModel &monument_model_get(int32_t model)
{
    // Falling back to row 0 lets callers pass on a -1 or a damaged saved id unchecked: family,
    // kind and materials are then all 0, which matches no monument and no good.
    return monument_model_table[model >= 0 && model < MONUMENT_MODEL_COUNT ? model : 0];
}

int32_t monument_model_family(int32_t model)
{
    return monument_model_get(model).family;
}

int32_t monument_model_kind(int32_t model)
{
    return monument_model_get(model).kind;
}

int32_t monument_model_size(int32_t model)
{
    return monument_model_get(model).size;
}

int32_t monument_model_rating_weight(int32_t model)
{
    return monument_model_get(model).rating_weight;
}

// All pyramids of a mission share one kind, so the first pyramid-family entry decides it. A
// mission without any gets the plain pyramid.
int32_t pyramid_kind_from_scenario()
{
    for (int16_t model : scenario_record.monuments)
        if (monument_model_get(model).family == 1)
            return monument_model_get(model).kind;
    return PYRAMID_KIND_PYRAMID;
}

// Returns the stored kind, which changes only when pyramid_load_kind_sprites runs, whereas
// pyramid_kind_from_scenario reads the mission anew.
int32_t pyramid_placement_kind()
{
    return pyramid_kind;
}

// Only the type and, for pyramids, the size index of the building are used; the remainder comes
// from the mission. The result may be a model the mission does not ask for, so slot code still
// compares it with the scenario's list.
int32_t monument_model_for_building(int32_t building_id)
{
    const Building &b = building_get(building_id);
    switch (b.type) {
    case BUILD_PYRAMID:
        return first_model(1, pyramid_kind_from_scenario(), b.pyramid.size_index);
    case BUILD_OBELISK3x3:
        return first_model(2, 2, 0);
    case BUILD_OBELISK5x5:
        return first_model(2, 2, 1);
    case BUILD_SPHINX:
        return first_model(2, 1, -1);
    case BUILD_SUN_TEMPLE:
        return first_model(2, 3, -1);
    case BUILD_MAUSOLEUM:
        return first_model(2, 4, mausoleum_size_from_scenario());
    default:
        return -1;
    }
}

int32_t city_monument_slot_assign(int32_t building_id)
{
    // Only the main part of a monument may take a slot; a later part has a previous one and is
    // turned away.
    if (!building_id_valid(building_id) || g_buildings[building_id].prev_part != 0)
        return -1;
    const int32_t model = monument_model_for_building(building_id);
    if (model <= 0)
        return -1;
    CityRecord &c = player_city();
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++) {
        // A slot is tied to the scenario entry of the same index. If the mission asks for model 15
        // in slots 0 and 1, the first such pyramid takes slot 0, the second slot 1, and a third
        // gets -1.
        if (scenario_record.monuments[slot] == model && c.monument_models[slot] == 0) {
            c.monument_models[slot] = model;
            c.monument_buildings[slot] = building_id;
            return slot;
        }
    }
    return -1;
}

// Changes the building only. The slot's model stays as it was, so the caller must keep the two in
// step.
void city_monument_slot_set_building(int32_t building_id, int32_t slot)
{
    if (slot >= 0 && slot < MONUMENT_SLOTS)
        player_city().monument_buildings[slot] = building_id;
}

void city_monument_slot_clear_building(int32_t building_id, int32_t slot)
{
    // The slot is emptied only while it still names this building, so a late call cannot wipe out
    // a monument that has taken the slot since.
    if (slot >= 0 && slot < MONUMENT_SLOTS && player_city().monument_buildings[slot] == building_id)
        player_city().monument_buildings[slot] = 0;
}

// An empty slot holds 0, so asking for building 0 returns the first empty slot instead of -1.
int32_t city_monument_slot_of_building(int32_t building_id)
{
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++)
        if (player_city().monument_buildings[slot] == building_id)
            return slot;
    return -1;
}

// Gives the slot back when a monument goes. With the model at 0 again, city_monument_slot_assign
// can refill the slot, and monument_goal_needs_good counts the scenario's monument as still to be
// built.
void city_monument_slot_release(int32_t building_id)
{
    // Removing a later part must not release the slot of the whole monument.
    if (!building_id_valid(building_id) || g_buildings[building_id].prev_part != 0)
        return;
    const int32_t slot = city_monument_slot_of_building(building_id);
    if (slot < 0)
        return;
    CityRecord &c = player_city();
    c.monument_models[slot] = 0;
    const int32_t type = g_buildings[building_id].type;
    // The slot's archive place is loaded again with the obelisk's first pictures, ready for a new
    // one in the same slot.
    if (type == BUILD_OBELISK3x3 || type == BUILD_OBELISK5x5)
        obelisk_load_sprites_for_slot(slot);
    c.monument_buildings[slot] = 0;
}


namespace
{

// The model of a monument's main building in use (the sphinx's first half, a pyramid's main part), else 0.
int32_t monument_main_model(int32_t id)
{
    const Building &b = g_buildings[id];
    if (!building_in_use(id))
        return 0;
    switch (b.type) {
    case BUILD_PYRAMID:
        // Both marks are needed: a part cut off from its chain may have lost its previous link,
        // but its sub_type still shows that it is no main part.
        if (b.prev_part != 0 || b.sub_type != 0)
            return 0;
        break;
    case BUILD_SPHINX:
    case BUILD_SUN_TEMPLE:
    case BUILD_MAUSOLEUM:
        if (b.prev_part != 0)
            return 0;
        break;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        break;
    default:
        return 0;
    }
    // A type without a catalogue row gives -1, which is turned into 0 so that callers have a
    // single value for no monument.
    return std::max(monument_model_for_building(id), 0);
}

} // namespace

// Both slot arrays are emptied first and then refilled in rising building id, so among monuments
// of the same model the lowest ids get the slots. A monument the mission does not ask for, or one
// too many, is left without a slot.
void city_monuments_recount()
{
    CityRecord &c = player_city();
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++) {
        c.monument_models[slot] = 0;
        c.monument_buildings[slot] = 0;
    }
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        // The chain is repaired before the slot is chosen, and for every pyramid, whether or not
        // it gets a slot.
        if (b.type == BUILD_PYRAMID && b.prev_part == 0 && b.sub_type == 0 && building_in_use(id))
            recount_pyramid_chain(id);
        const int32_t model = monument_main_model(id);
        if (model <= 0)
            continue;
        for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++) {
            if (scenario_record.monuments[slot] == model && c.monument_buildings[slot] == 0) {
                c.monument_models[slot] = model;
                c.monument_buildings[slot] = id;
                // Without leaving the loop here, one building would fill every slot that asks for
                // the same model.
                break;
            }
        }
    }
}

// Checks a single slot and leaves the others alone, where city_monuments_recount rebuilds them
// all. A slot whose model matches the mission and whose building is still a main part of that
// model is kept as it is.
void monument_slot_check(int32_t slot)
{
    if (slot < 0 || slot >= MONUMENT_SLOTS)
        return;
    CityRecord &c = player_city();
    const int32_t model = scenario_record.monuments[slot];
    const int32_t id = c.monument_buildings[slot];
    if (model > 0 && c.monument_models[slot] == model && id > 0 && id < MAX_BUILDINGS &&
        monument_main_model(id) == model)
        return;
    // The slot names no monument, a removed one or one of another model: it takes the first monument of
    // its model that no other slot holds.
    c.monument_models[slot] = 0;
    // Must be emptied before the search below: that search passes over any building already held
    // by a slot, and would otherwise reject the right monument if this slot held it with a wrong
    // model.
    c.monument_buildings[slot] = 0;
    if (model <= 0)
        return;
    for (int32_t b = 1; b <= highest_building_id && b < MAX_BUILDINGS; b++) {
        if (monument_main_model(b) != model || city_monument_slot_of_building(b) >= 0)
            continue;
        c.monument_models[slot] = model;
        c.monument_buildings[slot] = b;
        return;
    }
}

// Counts by model, so a slot whose building was cleared but whose model remains is still in use.
int32_t city_monument_slots_used()
{
    int32_t used = 0;
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++)
        used += player_city().monument_models[slot] != 0;
    return used;
}

int32_t scenario_monument_count()
{
    int32_t count = 0;
    for (int16_t model : scenario_record.monuments)
        count += model != 0;
    return count;
}

// Gives the building type the mission wants in the slot, or 0 for any other monument, whether or
// not an obelisk has been placed yet.
int32_t scenario_monument_obelisk_type(int32_t slot)
{
    if (slot < 0 || slot >= MONUMENT_SLOTS)
        return 0;
    const MonumentModel &m = monument_model_get(scenario_record.monuments[slot]);
    if (m.family != 2 || m.kind != 2)
        return 0;
    return m.size == 0 ? BUILD_OBELISK3x3 : BUILD_OBELISK5x5;
}

bool scenario_monument_is_pyramid_or_mausoleum(int32_t slot)
{
    if (slot < 0 || slot >= MONUMENT_SLOTS)
        return false;
    const MonumentModel &m = monument_model_get(scenario_record.monuments[slot]);
    // The last test needs no family: kind 4 of family 1 has already passed the first one, so only
    // the mausoleum, kind 4 of family 2, is left for it.
    return (m.family == 1 && m.kind >= 1 && m.kind <= 5) || m.kind == 4;
}

// Besides loading the pictures, this sets pyramid_kind, on which the part count and the material
// questions rely. It must run once the scenario is known and before those are asked.
void pyramid_load_kind_sprites()
{
    pyramid_kind = pyramid_kind_from_scenario();
    static const char *const names[6] = {"PYRAMID",         "BENT_PYRAMID", "MUDBRICK_PYRAMID",
                                         "STEPPED_PYRAMID", "PYRAMID",      "MASTABA"};
    // Index 0 is only the fallback for a kind outside 1..5 and loads the same archive as kind 4.
    sprite_archive_load(names[pyramid_kind >= 1 && pyramid_kind <= 5 ? pyramid_kind : 0], 5);
}

void obelisk_load_sprites_for_slot(int32_t slot)
{
    // The slot may come from a saved building; only 0..2 name an archive slot.
    if (slot < 0 || slot >= MONUMENT_SLOTS)
        return;
    const int32_t type = scenario_monument_obelisk_type(slot);
    if (type == BUILD_OBELISK3x3)
        monument_archive_load_image(slot, slot, "Obelisk3x3a");
    else if (type == BUILD_OBELISK5x5)
        monument_archive_load_image(slot, slot, "Obelisk5x5a");
}

void obelisk_load_all_sprites()
{
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++)
        obelisk_load_sprites_for_slot(slot);
}

bool monument_model_uses_good(int32_t model, int32_t good)
{
    const MonumentModel &m = monument_model_get(model);
    // Good 0 has to be refused, since 0 also fills unused material places: the sun temple's {30,
    // 20, 0} would otherwise seem to use it.
    return good != 0 && (m.materials[0] == good || m.materials[1] == good || m.materials[2] == good);
}

// Looks at the catalogue only: a model keeps using its goods even when the monument is finished.
// Whether the city still has work for a lodge is answered by monument_needs_lodge_goods.
bool monument_model_uses_lodge_goods(int32_t lodge_type, int32_t model)
{
    switch (lodge_type) {
    case BUILD_CARPENTER_LODGE:
        return monument_model_uses_good(model, RESOURCE_TIMBER);
    case BUILD_BRICKLAYER_LODGE:
        return monument_model_uses_good(model, RESOURCE_BRICKS);
    case BUILD_STONEMASON_LODGE:
        return monument_model_uses_good(model, RESOURCE_STONE) ||
               monument_model_uses_good(model, RESOURCE_SPECIAL_STONE) ||
               monument_model_uses_good(model, RESOURCE_GRANITE) ||
               monument_model_uses_good(model, RESOURCE_SANDSTONE);
    default:
        return false;
    }
}

// A slot without a model counts the mission's monument as wanted, so its goods are needed before
// anything is placed. A filled slot counts while its monument is unfinished, or always with
// include_finished; one with a model but no building adds nothing.
bool monument_goal_needs_good(int32_t good, bool include_finished)
{
    const CityRecord &c = player_city();
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++) {
        int32_t model = 0;
        if (c.monument_models[slot] == 0)
            model = scenario_record.monuments[slot];
        else if (c.monument_buildings[slot] != 0 &&
                 (include_finished || monument_unfinished(c.monument_buildings[slot])))
            model = c.monument_models[slot];
        if (model && monument_model_uses_good(model, good))
            return true;
    }
    return false;
}

// A lodge has work as long as one slot still wants one of its goods; finished monuments are left
// out.
bool monument_needs_lodge_goods(int32_t lodge_type)
{
    switch (lodge_type) {
    case BUILD_CARPENTER_LODGE:
        return monument_goal_needs_good(RESOURCE_TIMBER, false);
    case BUILD_BRICKLAYER_LODGE:
        return monument_goal_needs_good(RESOURCE_BRICKS, false);
    case BUILD_STONEMASON_LODGE:
        return monument_goal_needs_good(RESOURCE_STONE, false) ||
               monument_goal_needs_good(RESOURCE_SPECIAL_STONE, false) ||
               monument_goal_needs_good(RESOURCE_GRANITE, false) ||
               monument_goal_needs_good(RESOURCE_SANDSTONE, false);
    default:
        return false;
    }
}


// The placed model goes before the mission's, and progress is not looked at, so a finished
// monument still answers true.
bool monument_any_slot_model_flagged()
{
    const CityRecord &c = player_city();
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++) {
        const int32_t model =
            c.monument_models[slot] ? c.monument_models[slot] : scenario_record.monuments[slot];
        if (monument_model_get(model).uses_laborers)
            return true;
    }
    return false;
}

// Unlike the catalogue, this looks at the work left on one building. Timber is not covered and
// answers false, as does any good for an obelisk or the sphinx.
bool monument_building_needs_good(int32_t building_id, int32_t good)
{
    const Building &b = building_get(building_id);
    if (b.type == BUILD_PYRAMID) {
        PyramidStatus s;
        pyramid_get_status(building_id, &s);
        // During preparation the status counts no blocks, yet every block is still to come.
        const bool body = s.body_remaining > 0 || s.phase == 1;
        const bool casing = s.casing_remaining > 0 || s.phase == 1;
        // Body and casing take different goods for most kinds. Stepped pyramids and mastabas use
        // one good for both, so either remainder keeps that good in demand. Bent and plain
        // pyramids share the default.
        switch (pyramid_kind) {
        case PYRAMID_KIND_MUDBRICK:
            return (good == RESOURCE_SPECIAL_STONE && casing) || (good == RESOURCE_BRICKS && body);
        case PYRAMID_KIND_STEPPED:
            return good == RESOURCE_STONE && (body || casing);
        case PYRAMID_KIND_MASTABA:
            return good == RESOURCE_BRICKS && (body || casing);
        default:
            return (good == RESOURCE_SPECIAL_STONE && casing) || (good == RESOURCE_STONE && body);
        }
    }
    if (b.type == BUILD_SUN_TEMPLE || b.type == BUILD_MAUSOLEUM)
        return good == RESOURCE_SANDSTONE && sandstone_still_needed(building_id) > 0;
    return false;
}

// An id outside the resource range answers false, so an unknown good never counts as short.
bool city_stock_below(int32_t resource, int32_t amount)
{
    return resource >= 0 && resource < RESOURCE_COUNT && player_city().goods_stock[resource] < amount;
}

// True as soon as one good that the building still needs is below its limit. Special stone is
// measured against amount_fine_stone, every other good against amount. Timber is passed over, so a
// lack of it is not reported here.
bool monument_short_of_material(int32_t model, int32_t amount, int32_t amount_fine_stone, int32_t building_id)
{
    const MonumentModel &m = monument_model_get(model);
    for (int16_t good : m.materials) {
        if (good == 0 || good == RESOURCE_TIMBER || !monument_building_needs_good(building_id, good))
            continue;
        if (city_stock_below(good, good == RESOURCE_SPECIAL_STONE ? amount_fine_stone : amount))
            return true;
    }
    return false;
}

// Returns 0 for a pair without a row: no model lists good 20 here, and model 21 has no row at all.
int32_t monument_model_fixed_need(int32_t model, int32_t good)
{
    for (const FixedNeed &n : FIXED_NEEDS)
        if (n.model == model && n.good == good)
            return n.amount;
    return 0;
}

// Adds up three cases per slot: a monument in use counts what is left, a pyramid still in
// preparation counts its full fixed need, and a slot without a building in use counts the full
// need of the mission's model.
int32_t monument_material_still_needed(int32_t good)
{
    const CityRecord &c = player_city();
    int32_t total = 0;
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++) {
        const int32_t id = c.monument_buildings[slot];
        if (id && building_get(id).state == BUILDING_STATE_IN_USE) {
            const Building &b = g_buildings[id];
            if (b.type == BUILD_SUN_TEMPLE || b.type == BUILD_MAUSOLEUM) {
                if (good == RESOURCE_SANDSTONE)
                    total += sandstone_still_needed(id);
                // Other goods must not go on to the pyramid code below, which also ends the turn
                // for an obelisk or sphinx in use with nothing added.
                continue;
            }
            if (b.type != BUILD_PYRAMID || !monument_building_needs_good(id, good))
                continue;
            PyramidStatus s;
            pyramid_get_status(id, &s);
            if (s.phase == 1) {
                // The status counts no blocks while the ground is prepared: all of them are still needed.
                total += monument_model_fixed_need(c.monument_models[slot], good);
                continue;
            }
            const bool both = pyramid_kind == PYRAMID_KIND_STEPPED || pyramid_kind == PYRAMID_KIND_MASTABA;
            const bool casing_good =
                good == RESOURCE_SPECIAL_STONE && pyramid_kind != PYRAMID_KIND_STEPPED && !both;
            // The good has already passed monument_building_needs_good, so one that is not for the
            // casing must be for the body. With 30 body and 12 casing left, a mastaba counts 42,
            // while a mudbrick pyramid counts 12 for special stone and 30 for bricks.
            const int32_t halves = both          ? s.body_remaining + s.casing_remaining
                                   : casing_good ? s.casing_remaining
                                                 : s.body_remaining;
            // Each counted unit stands for 400 units of the good, so 42 left make 16800.
            total += 400 * halves;
            continue;
        }
        total += monument_model_fixed_need(scenario_record.monuments[slot], good);
    }
    return total;
}
