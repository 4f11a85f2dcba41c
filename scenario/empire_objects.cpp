// The empire map's objects: goods queries, trade levels, icons, scrolling, the editor's checks, the end
// cities of routes and the empire library file.
#include "scenario/empire_objects.h"

#include "core/file_io.h"
#include "core/log.h"
#include "gfx/sprite_archive.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/trade_route.h"
#include "scenario/trade_routes.h"
#include "screens/empire_screens.h"
#include "shell/display_state.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

// clang-format off
const EmpireSubkind subkind_table[EMPIRE_SUBKIND_COUNT] = {
    {11, 33}, {11, 33}, {14, 35}, {9, 33},  {11, 33}, {11, 33}, {9, 33},  {15, 37}, //  0..7
    {11, 33}, {14, 39}, {11, 33}, {14, 41}, {1, 43},  {14, 45}, {16, 41}, {9, 33},  //  8..15
    {11, 33}, {11, 33}, {9, 39},  {11, 33}, {11, 33}, {16, 41}, {11, 33}, {9, 39},  // 16..23
    {14, 37}, {11, 33}, {0, 43},  {5, 35},  {11, 33}, {11, 33}, {11, 33}, {4, 35},  // 24..31
    {11, 33}, {11, 33}, {11, 33}, {11, 33}, {2, 41},  {12, 37}, {11, 33}, {11, 33}, // 32..39
    {11, 33}, {11, 33}, {3, 33},  {14, 39}, {11, 41}, {9, 37},  {11, 47}, {11, 33}, // 40..47
    {11, 47}, {9, 33},  {10, 41}, {11, 33},                                         // 48..51
};
// clang-format on
static_assert(std::size(subkind_table) == EMPIRE_SUBKIND_COUNT);

namespace
{
// Sprite groups of the empire map's pictures.
constexpr int32_t GROUP_CITY_TRADING = 274;
constexpr int32_t GROUP_CITY_UNIQUE = 433;
constexpr int32_t GROUP_CITY_CAPITAL = 436;
constexpr int32_t GROUP_CITY_QUIET = 438;
constexpr int32_t GROUP_PICTURES = 459;
constexpr int32_t GROUP_AFTER_PICTURES = 460;
// The 16-pixel frame around the map and the panel under it.
constexpr int32_t EMPIRE_FRAME = 16;
constexpr int32_t EMPIRE_PANEL_HEIGHT = 130;

bool in_use_city(const EmpireObject &o)
{
    return o.in_use && o.kind == EMPIRE_OBJECT_CITY;
}

bool trading_role(int32_t role)
{
    return role == EMPIRE_ROLE_UNIQUE_TRADING || role == EMPIRE_ROLE_TRADING ||
           role == EMPIRE_ROLE_TRADING_PICTURE;
}

bool lists(const uint8_t *slots, int32_t count, int32_t r)
{
    if (r <= 0)
        return false;
    for (int32_t k = 0; k < count; k++)
        if (slots[k] == r)
            return true;
    return false;
}

template <typename Test> bool any_city(Test test)
{
    for (const EmpireObject &o : empire_objects)
        if (in_use_city(o) && test(o))
            return true;
    return false;
}

bool own_city_lists(const EmpireObject &own, int32_t r)
{
    return lists(own.sells, EMPIRE_OBJECT_SELLS, r);
}

int32_t subkind_offset(const EmpireObject &o)
{
    // The subkind comes from files; validation keeps it in range, this guards the table all the same.
    return o.subkind < EMPIRE_SUBKIND_COUNT ? subkind_table[o.subkind].image_offset : 0;
}

// The pairs of the availability rule: meat needs straw, straw needs wheat, a finished good its raw material.
int32_t raw_material_pair(int32_t r)
{
    if (r == RESOURCE_MEAT)
        return RESOURCE_STRAW;
    if (r == RESOURCE_STRAW)
        return RESOURCE_WHEAT;
    return resource_raw_material(r);
}

void count_down_edit_timers()
{
    for (EmpireObject &o : empire_objects)
        if (o.in_use && o.edit_timer > 0)
            o.edit_timer--;
}

// Ascending, without repeats, zeros at the end.
void compact_slots(uint8_t *slots, int32_t count)
{
    std::vector<uint8_t> kept;
    for (int32_t k = 0; k < count; k++)
        if (slots[k])
            kept.push_back(slots[k]);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    for (int32_t k = 0; k < count; k++)
        slots[k] = k < static_cast<int32_t>(kept.size()) ? kept[static_cast<size_t>(k)] : 0;
}

// ---- the empire file ------------------------------------------------------------------------------

int32_t object_block_at(int32_t e)
{
    return EMPIRE_FILE_HEADER_SIZE + e * EMPIRE_FILE_OBJECT_BLOCK;
}

int32_t route_block_at(int32_t e)
{
    return EMPIRE_FILE_ROUTES_AT + e * EMPIRE_FILE_ROUTE_BLOCK;
}

// Reads exactly count bytes at offset into a buffer; false (and the destination untouched) otherwise.
bool read_block(void *destination, int32_t count, int32_t offset)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    const int32_t got = file_read_at(EMPIRE_FILE_NAME, bytes.data(), count, offset);
    if (got != count) {
        log_writef("ERR:%s holds %d of the %d bytes at %d", EMPIRE_FILE_NAME, got, count, offset);
        return false;
    }
    std::memcpy(destination, bytes.data(), static_cast<size_t>(count));
    return true;
}

// Default route records a repair appends: a route block for each of the 40 empires.
constexpr int64_t REPAIR_ROUTES = static_cast<int64_t>(EMPIRE_COUNT) * EMPIRE_FILE_ROUTE_BLOCKS;
// The end of the 40 empires' route blocks.
constexpr int64_t ROUTES_IN_USE_END =
    EMPIRE_FILE_ROUTES_AT + static_cast<int64_t>(EMPIRE_COUNT) * EMPIRE_FILE_ROUTE_BLOCK;

// Where a repair's default routes begin in a file of this length (below the full length).
int64_t repair_routes_at(int64_t length)
{
    if (length <= EMPIRE_FILE_ROUTES_AT)
        return EMPIRE_FILE_ROUTES_AT;
    if (length < ROUTES_IN_USE_END) {
        // The route blocks of the 40 empires are cut short: the cut record is completed with zeros (the
        // route check turns it into a default route) and the defaults follow record by record. Padded to
        // the object blocks' step instead, they would be read shifted against the records, as routes
        // pieced together from parts of several.
        const int64_t into = (length - EMPIRE_FILE_ROUTES_AT) % static_cast<int64_t>(sizeof(TradeRoute));
        return into ? length + static_cast<int64_t>(sizeof(TradeRoute)) - into : length;
    }
    // Past the routes in use the defaults land where no empire reads them.
    const int64_t into = (length - EMPIRE_FILE_HEADER_SIZE) % EMPIRE_FILE_OBJECT_BLOCK;
    return into ? length + EMPIRE_FILE_OBJECT_BLOCK - into : length;
}

// Extends a file shorter than its full length: zeros up to where the default routes begin, then 2000
// default routes. A file of the header and the 40 object blocks thus grows to 1,257,280 bytes, which a
// later load extends once more (by 5,600 zeros and 2000 routes) to 1,910,880; a full-length file never
// grows.
void repair_short_file()
{
    const int64_t length = file_size(EMPIRE_FILE_NAME);
    if (length >= EMPIRE_FILE_SIZE)
        return;
    const int64_t routes_at = repair_routes_at(length);
    std::vector<uint8_t> tail(static_cast<size_t>(routes_at - length), 0);
    const TradeRoute fresh{};
    const auto *bytes = reinterpret_cast<const uint8_t *>(&fresh);
    for (int64_t r = 0; r < REPAIR_ROUTES; r++)
        tail.insert(tail.end(), bytes, bytes + sizeof fresh);
    if (file_append(EMPIRE_FILE_NAME, tail.data(), static_cast<int32_t>(tail.size())) !=
        static_cast<int32_t>(tail.size()))
        log_writef("ERR:%s could not be extended from %lld bytes", EMPIRE_FILE_NAME,
                   static_cast<long long>(length));
    else
        log_writef("OK :%s extended from %lld to %lld bytes", EMPIRE_FILE_NAME,
                   static_cast<long long>(length),
                   static_cast<long long>(length) + static_cast<long long>(tail.size()));
}

// Routes from the library (none: the live ones are kept), then their paths, the objects' checks and
// pictures.
void routes_take_and_finish(const std::vector<uint8_t> *routes)
{
    trade_routes_release_paths();
    if (routes)
        std::memcpy(trade_routes, routes->data(), sizeof trade_routes);
    trade_routes_rebuild_all();
    empire_objects_validate(EMPIRE_FILE_NAME);
    empire_objects_set_images();
    empire_city_icons_set();
}

// A choice of empire reads the library as it is, without the load's repair: a file short of the header
// and the 40 object blocks is refused and left as it is.
bool library_holds_every_empire()
{
    const int64_t length = file_size(EMPIRE_FILE_NAME);
    if (length >= EMPIRE_FILE_ROUTES_AT)
        return true;
    log_writef("ERR:%s holds %lld bytes, fewer than the %d of its 40 empires; the empire is kept",
               EMPIRE_FILE_NAME, static_cast<long long>(length), EMPIRE_FILE_ROUTES_AT);
    return false;
}

// The three blocks of empire e, read whole before anything live changes.
struct LibraryBlocks {
    EmpireDescriptor descriptors[EMPIRE_COUNT];
    std::vector<uint8_t> objects = std::vector<uint8_t>(EMPIRE_FILE_OBJECT_BLOCK);
    std::vector<uint8_t> routes = std::vector<uint8_t>(EMPIRE_FILE_ROUTE_BLOCK);
};

bool library_blocks_read(int32_t e, LibraryBlocks &blocks)
{
    if (read_block(blocks.descriptors, EMPIRE_FILE_HEADER_SIZE, 0) &&
        read_block(blocks.objects.data(), EMPIRE_FILE_OBJECT_BLOCK, object_block_at(e)) &&
        read_block(blocks.routes.data(), EMPIRE_FILE_ROUTE_BLOCK, route_block_at(e)))
        return true;
    log_writef("ERR:%s: empire %d could not be read whole; the empire is kept", EMPIRE_FILE_NAME, e);
    return false;
}
} // namespace

static_assert(sizeof(empire_descriptors) == EMPIRE_FILE_HEADER_SIZE);
static_assert(sizeof(empire_objects) == EMPIRE_FILE_OBJECT_BLOCK);
static_assert(sizeof(trade_routes) == EMPIRE_FILE_ROUTE_BLOCK);

bool empire_object_sells(int32_t i, int32_t r)
{
    const EmpireObject *o = empire_object_get(i);
    return o && lists(o->sells, EMPIRE_OBJECT_SELLS, r);
}

bool empire_object_buys(int32_t i, int32_t r)
{
    const EmpireObject *o = empire_object_get(i);
    return o && lists(o->buys, EMPIRE_OBJECT_BUYS, r);
}

bool empire_resource_sold_anywhere(int32_t r)
{
    return any_city([r](const EmpireObject &o) { return lists(o.sells, EMPIRE_OBJECT_SELLS, r); });
}

bool empire_resource_bought_anywhere(int32_t r)
{
    return any_city([r](const EmpireObject &o) { return lists(o.buys, EMPIRE_OBJECT_BUYS, r); });
}

bool empire_own_city_sells(int32_t resource)
{
    return any_city([resource](const EmpireObject &o) {
        return o.role == EMPIRE_ROLE_OWN && lists(o.sells, EMPIRE_OBJECT_SELLS, resource);
    });
}

bool empire_trading_city_sells(int32_t r)
{
    return any_city([r](const EmpireObject &o) {
        return trading_role(o.role) && lists(o.sells, EMPIRE_OBJECT_SELLS, r);
    });
}

bool empire_raw_material_local(int32_t r)
{
    for (const EmpireObject &own : empire_objects) {
        if (!in_use_city(own) || own.role != EMPIRE_ROLE_OWN)
            continue;
        switch (r) {
        case RESOURCE_WEAPONS:
        case RESOURCE_POTTERY:
        case RESOURCE_BEER:
        case RESOURCE_LINEN:
        case RESOURCE_LUXURY_GOODS:
        case RESOURCE_CHARIOTS:
        case RESOURCE_PAPYRUS: {
            const int32_t raw = raw_material_pair(r);
            if (empire_trading_city_sells(raw) || own_city_lists(own, raw))
                return true;
            break;
        }
        default:
            if (own_city_lists(own, r))
                return true;
            break;
        }
    }
    return false;
}

bool empire_resource_available(int32_t r)
{
    if (r == RESOURCE_BRICKS)
        return empire_resource_sold_anywhere(RESOURCE_BRICKS) ||
               (empire_resource_available(RESOURCE_STRAW) && empire_resource_available(RESOURCE_CLAY));
    if (empire_resource_sold_anywhere(r))
        return true;
    if (r == RESOURCE_WEAPONS || r == RESOURCE_CHARIOTS) {
        const int32_t raw = raw_material_pair(r);
        const int32_t entry = r == RESOURCE_WEAPONS ? 41 : 42;
        return (empire_resource_sold_anywhere(raw) || empire_raw_material_local(raw)) &&
               scenario_record.allowed_buildings[entry];
    }
    if (r == RESOURCE_STRAW)
        return empire_raw_material_local(RESOURCE_WHEAT);
    const int32_t pair = raw_material_pair(r);
    return empire_resource_sold_anywhere(pair) || empire_raw_material_local(pair);
}

int32_t empire_object_trade_level(int32_t i, int32_t r)
{
    const EmpireObject *o = empire_object_get(i);
    if (!o || !in_use_city(*o) || r < 0 || r >= 32)
        return 0;
    const uint32_t bit = 1u << r;
    if (o->trade_level_3 & bit)
        return 3;
    if (o->trade_level_2 & bit)
        return 2;
    if (o->trade_level_1 & bit)
        return 1;
    return 0;
}

void empire_object_set_trade_level(int32_t i, int32_t r, int32_t level)
{
    EmpireObject *o = empire_object_get(i);
    if (!o || r < 0 || r >= 32)
        return;
    const uint32_t bit = 1u << r;
    o->trade_level_1 &= ~bit;
    o->trade_level_2 &= ~bit;
    o->trade_level_3 &= ~bit;
    if (level == 1)
        o->trade_level_1 |= bit;
    else if (level == 2)
        o->trade_level_2 |= bit;
    else if (level == 3)
        o->trade_level_3 |= bit;
}

void empire_objects_normalise_trade_levels()
{
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS; i++) {
        if (!in_use_city(empire_objects[i]))
            continue;
        bool any = false;
        for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++)
            any = any || empire_object_trade_level(i, r) != 0;
        if (!any)
            for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++)
                empire_object_set_trade_level(i, r, 2);
        for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++)
            if (!empire_object_sells(i, r) && !empire_object_buys(i, r))
                empire_object_set_trade_level(i, r, 0);
    }
}

int32_t empire_object_image(int32_t i)
{
    const EmpireObject *o = empire_object_get(i);
    if (!o)
        return 0;
    switch (o->role) {
    case EMPIRE_ROLE_OWN:
        return sprite_group_first_image(scenario_record.rank == SCENARIO_MAX_RANK ? GROUP_CITY_CAPITAL
                                                                                  : GROUP_CITY_TRADING);
    case EMPIRE_ROLE_UNIQUE_TRADING:
        return sprite_group_first_image(GROUP_CITY_CAPITAL);
    case EMPIRE_ROLE_UNIQUE:
        return sprite_group_first_image(GROUP_CITY_UNIQUE);
    case EMPIRE_ROLE_TRADING:
        return sprite_group_first_image(GROUP_CITY_TRADING) + 6;
    case EMPIRE_ROLE_NOT_TRADING:
        return sprite_group_first_image(GROUP_CITY_QUIET) + 7;
    case EMPIRE_ROLE_TRADING_PICTURE:
        return sprite_group_first_image(GROUP_CITY_TRADING) + subkind_offset(*o);
    case EMPIRE_ROLE_NOT_TRADING_PICTURE:
        return sprite_group_first_image(GROUP_CITY_QUIET) + subkind_offset(*o);
    default:
        return 0;
    }
}

void empire_objects_set_images()
{
    const int32_t pictures = sprite_group_first_image(GROUP_PICTURES);
    const int32_t after_pictures = sprite_group_first_image(GROUP_AFTER_PICTURES);
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS; i++) {
        EmpireObject &o = empire_objects[i];
        if (!o.in_use)
            continue;
        if (o.kind == EMPIRE_OBJECT_CITY)
            o.image = static_cast<uint16_t>(empire_object_image(i));
        else if (o.kind == EMPIRE_OBJECT_PICTURE)
            o.image = static_cast<uint16_t>(std::min(pictures + o.image_offset, after_pictures));
    }
}

void empire_city_icons_set()
{
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS; i++) {
        EmpireObject &o = empire_objects[i];
        if (!in_use_city(o))
            continue;
        o.image = static_cast<uint16_t>(empire_object_image(i));
        const ImageRecord *record = sprite_image_record(o.image);
        o.width = static_cast<uint16_t>(record->width);
        o.height = static_cast<uint16_t>(record->height);
    }
}

void empire_map_scroll(int32_t direction)
{
    static constexpr int8_t dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int8_t dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    if (direction >= 0 && direction < 8) {
        empire_map_scroll_x += dx[direction] * EMPIRE_MAP_SCROLL_STEP;
        empire_map_scroll_y += dy[direction] * EMPIRE_MAP_SCROLL_STEP;
    }
    empire_map_clamp_scroll();
}

void empire_map_clamp_scroll()
{
    const int32_t bound_x = EMPIRE_MAP_WIDTH + 2 * EMPIRE_FRAME - display_state.width;
    const int32_t bound_y = EMPIRE_MAP_HEIGHT + EMPIRE_FRAME + EMPIRE_PANEL_HEIGHT - display_state.height;
    if (empire_map_scroll_x >= bound_x)
        empire_map_scroll_x = bound_x - 1;
    if (empire_map_scroll_y >= bound_y)
        empire_map_scroll_y = bound_y - 1;
    empire_map_scroll_x = std::max(empire_map_scroll_x, 0);
    empire_map_scroll_y = std::max(empire_map_scroll_y, 0);
}

void trade_route_bind_end_cities(int32_t route_id)
{
    if (route_id < 0 || route_id >= MAX_TRADE_ROUTES)
        return;
    TradeRoute &route = trade_routes[route_id];
    route.start_city = -1;
    route.end_city = -1;
    const int32_t count = std::min<int32_t>(route.waypoint_count, TRADE_ROUTE_MAX_WAYPOINTS);
    if (count <= 0)
        return;
    const TradeWaypoint &first = route.waypoints[0];
    const TradeWaypoint &last = route.waypoints[count - 1];
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS; i++) {
        const EmpireObject &o = empire_objects[i];
        if (!in_use_city(o))
            continue;
        auto holds = [&o](const TradeWaypoint &p) {
            return p.x >= o.x && p.x < o.x + o.width && p.y >= o.y && p.y < o.y + o.height;
        };
        if (holds(first))
            route.start_city = static_cast<int16_t>(i);
        if (holds(last))
            route.end_city = static_cast<int16_t>(i);
    }
}

int32_t empire_objects_validate(const char *source)
{
    int32_t repairs = 0;
    auto fix_goods = [&](uint8_t *slots, int32_t count, int32_t index) {
        for (int32_t k = 0; k < count; k++) {
            if (slots[k] >= RESOURCE_COUNT) {
                log_writef("ERR:%s: empire object %d names resource %d, dropped", source, index, slots[k]);
                slots[k] = 0;
                repairs++;
            }
        }
    };
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS; i++) {
        EmpireObject &o = empire_objects[i];
        if (o.subkind >= EMPIRE_SUBKIND_COUNT) {
            log_writef("ERR:%s: empire object %d has subkind %d, using 0", source, i, o.subkind);
            o.subkind = 0;
            repairs++;
        }
        fix_goods(o.sells, EMPIRE_OBJECT_SELLS, i);
        fix_goods(o.buys, EMPIRE_OBJECT_BUYS, i);
    }
    if (current_empire < 0 || current_empire >= EMPIRE_COUNT) {
        log_writef("ERR:%s: empire %d outside 0..%d, using 0", source, current_empire, EMPIRE_COUNT - 1);
        current_empire = 0;
        repairs++;
    }
    return repairs;
}

int64_t empire_file_repaired_length(int64_t length)
{
    if (length >= EMPIRE_FILE_SIZE)
        return length;
    return repair_routes_at(length) + REPAIR_ROUTES * static_cast<int64_t>(sizeof(TradeRoute));
}

bool empire_load()
{
    const int32_t e = empire_current_index();
    current_empire = e;
    if (!file_exists(EMPIRE_FILE_NAME)) {
        log_writef("ERR:%s not found, the empire is empty", EMPIRE_FILE_NAME);
        std::memset(empire_objects, 0, sizeof(empire_objects));
        routes_take_and_finish(nullptr);
        return false;
    }
    repair_short_file();
    LibraryBlocks blocks;
    if (!library_blocks_read(e, blocks))
        return false;
    std::memcpy(empire_descriptors, blocks.descriptors, sizeof empire_descriptors);
    std::memcpy(empire_objects, blocks.objects.data(), sizeof empire_objects);
    routes_take_and_finish(&blocks.routes);
    return true;
}

bool empire_select(int32_t e)
{
    if (e < 0 || e >= EMPIRE_COUNT)
        return false;
    if (!file_exists(EMPIRE_FILE_NAME)) {
        log_writef("ERR:%s not found; empire %d is not copied", EMPIRE_FILE_NAME, e);
        return false;
    }
    LibraryBlocks blocks;
    if (!library_holds_every_empire() || !library_blocks_read(e, blocks))
        return false;
    empire_descriptors[empire_current_index()] = blocks.descriptors[e];
    std::memcpy(empire_objects, blocks.objects.data(), sizeof empire_objects);
    routes_take_and_finish(&blocks.routes);
    empire_save();
    return true;
}

void empire_save()
{
    const int32_t e = empire_current_index();
    file_write_at(EMPIRE_FILE_NAME, empire_descriptors, EMPIRE_FILE_HEADER_SIZE, 0);
    file_write_at(EMPIRE_FILE_NAME, empire_objects, EMPIRE_FILE_OBJECT_BLOCK, object_block_at(e));
    trade_routes_release_paths();
    file_write_at(EMPIRE_FILE_NAME, trade_routes, EMPIRE_FILE_ROUTE_BLOCK, route_block_at(e));
    trade_routes_rebuild_all();
}

int32_t empire_count_objects()
{
    // Placed objects hold 1 and an object the editor is still placing holds 2: both are objects. Counting
    // only the 2s would find no object in any empire the editor or the maps wrote.
    int32_t n = 0;
    while (n < EMPIRE_EDITOR_MAX_OBJECTS && empire_objects[n].in_use != 0)
        n++;
    empire_object_count = n;
    return n;
}

void empire_remove_object(int32_t i)
{
    if (i < 0 || i >= MAX_EMPIRE_OBJECTS || !empire_objects[i].in_use)
        return;
    empire_objects[i] = EmpireObject{};
    for (int32_t k = i; k + 1 < EMPIRE_EDITOR_MAX_OBJECTS + 1 && empire_objects[k + 1].in_use; k++) {
        empire_objects[k] = empire_objects[k + 1];
        empire_objects[k + 1] = EmpireObject{};
    }
}

void empire_editor_object_validate(int32_t object)
{
    EmpireObject *o = empire_object_get(object);
    if (!o)
        return;
    bool notice = false;
    auto refuse = [&notice](int32_t caption) {
        editor_notice_show(caption);
        notice = true;
    };
    if (o->role == EMPIRE_ROLE_OWN && lists(o->sells, EMPIRE_OBJECT_SELLS, RESOURCE_MEAT) &&
        !empire_resource_available(RESOURCE_STRAW)) {
        for (uint8_t &slot : o->sells)
            if (slot == RESOURCE_MEAT)
                slot = 0;
        refuse(71);
    }
    compact_slots(o->sells, EMPIRE_OBJECT_SELLS);
    compact_slots(o->buys, EMPIRE_OBJECT_BUYS);
    for (int16_t &monument : scenario_record.monuments) {
        if (monument && !monument_materials_available(monument)) {
            monument = 0;
            refuse(87);
        }
    }
    // Buildings whose goods cannot be had: an allowed-building entry, what it needs, and the caption.
    struct Need {
        int16_t entry;
        int16_t resource;     // 0: the rule asks for another entry instead
        int16_t needed_entry; // -1: none
        int16_t unless_entry; // the resource rule is skipped while this entry is on; -1: never
        int16_t caption;
    };
    // clang-format off
    static constexpr Need needs[] = {
        {22, RESOURCE_LINEN,    -1, -1, 178},
        {14, RESOURCE_BEER,     -1, -1, 179},
        {16, RESOURCE_PAPYRUS,  -1, -1, 180},
        {17, RESOURCE_PAPYRUS,  -1, -1, 181},
        {41, RESOURCE_COPPER,   -1, -1, 182},
        {42, RESOURCE_TIMBER,   -1, -1, 183},
        {37, 0,                 36, -1, 184},
        {37, RESOURCE_WEAPONS,  -1, 41, 188},
        {38, 0,                 36, -1, 185},
        {39, 0,                 36, -1, 186},
        {39, RESOURCE_CHARIOTS, -1, 42, 189},
        {40, 0,                 36, -1, 187},
    };
    // clang-format on
    int16_t *allowed = scenario_record.allowed_buildings;
    for (const Need &need : needs) {
        if (notice || !allowed[need.entry])
            continue;
        bool missing;
        if (need.needed_entry >= 0)
            missing = !allowed[need.needed_entry];
        else
            missing = (need.unless_entry < 0 || !allowed[need.unless_entry]) &&
                      !empire_resource_available(need.resource);
        if (missing) {
            allowed[need.entry] = 0;
            refuse(need.caption);
        }
    }
}

void empire_editor_own_city_check()
{
    count_down_edit_timers();
    int32_t own = 0;
    for (const EmpireObject &o : empire_objects)
        own += in_use_city(o) && o.role == EMPIRE_ROLE_OWN;
    empire_descriptors[empire_current_index()].own_city_flag = 1;
    if (own == 1)
        return;
    for (EmpireObject &o : empire_objects)
        if (in_use_city(o) && o.role == EMPIRE_ROLE_OWN && o.edit_timer == 0)
            o.role = EMPIRE_ROLE_NOT_TRADING;
}

void empire_editor_trade_role_check()
{
    count_down_edit_timers();
    int32_t unique = 0;
    for (const EmpireObject &o : empire_objects)
        unique += in_use_city(o) && (o.role == EMPIRE_ROLE_UNIQUE_TRADING || o.role == EMPIRE_ROLE_UNIQUE);
    if (unique == 1)
        return;
    for (EmpireObject &o : empire_objects) {
        if (!in_use_city(o) || o.edit_timer != 0)
            continue;
        if (o.role == EMPIRE_ROLE_UNIQUE_TRADING)
            o.role = EMPIRE_ROLE_TRADING;
        else if (o.role == EMPIRE_ROLE_UNIQUE)
            o.role = EMPIRE_ROLE_NOT_TRADING;
    }
}

int32_t empire_count_food_offered()
{
    constexpr int32_t most = 4;
    bool seen[RESOURCE_FOOD_LAST + 1] = {};
    int32_t count = 0;
    for (const EmpireObject &o : empire_objects) {
        if (!in_use_city(o))
            continue;
        int32_t slots = 0;
        if (o.role == EMPIRE_ROLE_OWN)
            slots = 8;
        else if (trading_role(o.role))
            slots = EMPIRE_OBJECT_SELLS;
        for (int32_t k = 0; k < slots; k++) {
            const int32_t r = o.sells[k];
            if (!resource_is_food(r) || seen[r])
                continue;
            seen[r] = true;
            if (++count >= most)
                return most;
        }
    }
    return count;
}
