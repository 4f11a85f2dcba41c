// The goods the city knows of and the player's trade settings for each: import and export switches, the
// level to import up to or to keep, stockpiling and switching a good's industries off.
#include "scenario/trade_settings.h"

#include "gfx/message_box.h"
#include "gfx/text_lookup.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/scenario_event.h"
#include "scenario/goods_lists.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_permissions.h"
#include "scenario/trade_routes.h"
#include "sim/city_coverage.h"
#include "sim/city_records.h"

#include <algorithm>

// Each list holds resource numbers in ascending order; only the entries below its count are valid.
// goods_lists_update fills them.
int32_t goods_list[GOODS_LIST_MAX];
int32_t goods_list_count;
int32_t foods_list[FOODS_LIST_MAX];
int32_t foods_list_count;

namespace
{

constexpr int32_t SETTINGS_TEXT_GROUP = 5;

bool good_valid(int32_t r)
{
    return r >= RESOURCE_GOODS_FIRST && r <= RESOURCE_GOODS_LAST;
}

// The seen flag makes a listing permanent: a good stays known after its seller or event is gone.
// The caller passes the flag array that matches r, for goods or for foods.
bool listed(int32_t r, const uint8_t *seen)
{
    return trade_resource_obtainable(r) || trade_partner_sells(r) || scenario_event_names_resource(r) ||
           seen[r];
}

void refusal(int32_t title, int32_t text)
{
    message_box_run(text_get(SETTINGS_TEXT_GROUP, title), text_get(SETTINGS_TEXT_GROUP, text), 0);
}

void level_from_target(CityRecord &c, int32_t r)
{
    // The targets are otherwise refreshed once a day, so they are recomputed before one is copied.
    // Targets are in units and levels in loads: a target worth two and a half loads becomes level
    // 2.
    trade_stock_targets_update();
    c.trade_level[r] = static_cast<int16_t>(trade_stock_targets[r] / RESOURCE_LOAD);
}

} // namespace

bool scenario_event_names_resource(int32_t r)
{
    for (int32_t i = SCENARIO_EVENT_SLOTS - 1; i >= 0; i--) {
        const ScenarioEvent &e = scenario_event_list.events[i];
        // Only the event's type and item are compared, so a gift counts whatever its date.
        if (e.type == EVENT_GIFT && e.item.value == r)
            return true;
    }
    return false;
}

void goods_lists_update()
{
    CityRecord &c = city_current();
    goods_list_count = 0;
    for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++)
        if (listed(r, c.goods_seen) && goods_list_count < GOODS_LIST_MAX)
            goods_list[goods_list_count++] = r;
    foods_list_count = 0;
    for (int32_t r = RESOURCE_FOOD_FIRST; r <= RESOURCE_FOOD_LAST; r++)
        if (listed(r, c.foods_seen) && foods_list_count < FOODS_LIST_MAX)
            foods_list[foods_list_count++] = r;
    // Marking comes after both lists are filled, so only resources that found room are marked as
    // seen.
    for (int32_t i = 0; i < goods_list_count; i++)
        c.goods_seen[goods_list[i]] = 1;
    for (int32_t i = 0; i < foods_list_count; i++)
        c.foods_seen[foods_list[i]] = 1;
}

// Answers from the current state without touching the shared lists or the seen flags. Entries of
// out from the returned count on are left unwritten.
int32_t foods_list_present(int32_t out[FOODS_LIST_MAX])
{
    const CityRecord &c = city_current();
    int32_t n = 0;
    for (int32_t r = RESOURCE_FOOD_FIRST; r <= RESOURCE_FOOD_LAST && n < FOODS_LIST_MAX; r++)
        if (listed(r, c.foods_seen))
            out[n++] = r;
    return n;
}

void goods_received_mark(int32_t resource)
{
    if (good_valid(resource))
        city_current().goods_seen[resource] = 1;
}

bool trade_good_state_check(int32_t r)
{
    if (!good_valid(r))
        return false;
    CityRecord &c = city_current();
    const int16_t s = c.trade_state[r];
    const bool import = s == TRADE_STATE_IMPORT || s == TRADE_STATE_IMPORT_AUTO;
    const bool export_ = s == TRADE_STATE_EXPORT || s == TRADE_STATE_EXPORT_AUTO;
    // Manual and automatic states are cancelled alike once no open partner is left. True tells the
    // caller that the setting changed; the level stays stored.
    if ((import && !trade_partner_sells_open_route(r)) || (export_ && !trade_partner_buys_open_route(r))) {
        c.trade_state[r] = TRADE_STATE_NONE;
        return true;
    }
    return false;
}

void trade_good_import_toggle(int32_t r)
{
    if (!good_valid(r))
        return;
    // The wider question comes first, so the player learns whether there is no seller at all or
    // only no open route to one.
    if (!trade_partner_sells(r)) {
        refusal(112, 113);
        return;
    }
    if (!trade_partner_sells_open_route(r)) {
        refusal(116, 118);
        return;
    }
    CityRecord &c = city_current();
    // From none the state runs 0, 3, 1, 0. The default case also takes both export states, so
    // pressing import during an export replaces it.
    switch (c.trade_state[r]) {
    case TRADE_STATE_IMPORT:
        c.trade_state[r] = TRADE_STATE_NONE;
        break;
    case TRADE_STATE_IMPORT_AUTO:
        c.trade_state[r] = TRADE_STATE_IMPORT;
        // The level starts from the automatic target, so going manual keeps the threshold apart
        // from rounding down to whole loads.
        level_from_target(c, r);
        break;
    default:
        c.trade_state[r] = TRADE_STATE_IMPORT_AUTO;
        break;
    }
}

void trade_good_export_toggle(int32_t r)
{
    if (!good_valid(r))
        return;
    if (!trade_partner_buys(r)) {
        refusal(114, 115);
        return;
    }
    if (!trade_partner_buys_open_route(r)) {
        refusal(116, 117);
        return;
    }
    CityRecord &c = city_current();
    switch (c.trade_state[r]) {
    case TRADE_STATE_EXPORT:
        c.trade_state[r] = TRADE_STATE_NONE;
        break;
    case TRADE_STATE_EXPORT_AUTO:
        c.trade_state[r] = TRADE_STATE_EXPORT;
        level_from_target(c, r);
        break;
    default:
        c.trade_state[r] = TRADE_STATE_EXPORT_AUTO;
        // Export and stockpiling exclude each other; trade_good_stockpile_toggle keeps the same
        // rule from its side. The step to the manual export needs no clearing, since stockpiling
        // would have ended the automatic one.
        c.goods_stockpiled[r] = 0;
        break;
    }
}

void trade_good_state_cycle(int32_t r)
{
    if (!good_valid(r))
        return;
    CityRecord &c = city_current();
    int32_t s = c.trade_state[r] + 1;
    // The automatic states 3 and 4 become 4 and 5 here, so they end at none just like a manual
    // export.
    if (s > TRADE_STATE_EXPORT)
        s = TRADE_STATE_NONE;
    // Import is tested before export so that a refused import can fall through to export, and from
    // there to none.
    if (s == TRADE_STATE_IMPORT && !trade_partner_sells_open_route(r))
        s = TRADE_STATE_EXPORT;
    if (s == TRADE_STATE_EXPORT) {
        if (!trade_partner_buys_open_route(r))
            s = TRADE_STATE_NONE;
        c.goods_stockpiled[r] = 0;
    }
    c.trade_state[r] = static_cast<int16_t>(s);
}

void trade_good_level_step(int32_t r, int32_t down)
{
    if (!good_valid(r))
        return;
    CityRecord &c = city_current();
    const int64_t level = c.trade_level[r] + (down ? -1 : 1);
    // The cap works in units, so the level is converted and back. Stepping down from 0 gives -1
    // load, which the cap turns into 0.
    c.trade_level[r] = static_cast<int16_t>(trade_stock_target_cap(r, level * RESOURCE_LOAD) / RESOURCE_LOAD);
}

void trade_good_stockpile_toggle(int32_t r)
{
    if (!good_valid(r))
        return;
    CityRecord &c = city_current();
    if (c.goods_stockpiled[r]) {
        c.goods_stockpiled[r] = 0;
        return;
    }
    c.goods_stockpiled[r] = 1;
    // Only exports end here; an import goes on while the good is stockpiled. Switching stockpiling
    // off later does not bring the export back.
    if (c.trade_state[r] == TRADE_STATE_EXPORT || c.trade_state[r] == TRADE_STATE_EXPORT_AUTO)
        c.trade_state[r] = TRADE_STATE_NONE;
}

int32_t trade_good_industry_count(int32_t r)
{
    if (r < 0 || r >= INDUSTRY_RESOURCE_COUNT)
        return 0;
    // Straw comes from the wheat farms.
    return industry_count_by_resource[r == RESOURCE_STRAW ? RESOURCE_WHEAT : r];
}

void trade_good_industry_toggle(int32_t r)
{
    if (!good_valid(r) || trade_good_industry_count(r) <= 0)
        return;
    CityRecord &c = city_current();
    // The flag is kept under r itself, so straw and wheat have separate switches although both
    // count the wheat farms.
    c.industry_mothballed[r] = c.industry_mothballed[r] ? 0 : 1;
}
