// Invasions from the empire: the monthly schedule of announcements and launches, the armies put on the
// map, and the outcome of distant battles.

#include "scenario/invasions.h"

#include "core/calc.h"
#include "core/log.h"
#include "core/random.h"
#include "figure/distant_battle.h"
#include "figure/enemy_army.h"
#include "figure/enemy_ships.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/formation_update.h"
#include "map/free_tiles.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/saved_values.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "sim/city_finance.h"
#include "sim/city_message.h"
#include "sim/city_ratings.h"
#include "sim/docks.h"
#include "sim/fire.h"
#include "sim/game_clock.h"
#include "sim/model_files.h"

#include <algorithm>

namespace
{

// Works through the scenario's invasion events month by month: an event is called off, launched,
// or announced by a reminder. A launch runs through invasion_launch, which hands sea entries to
// sea_launch and otherwise builds formations at a land point. Both routes advance
// saved_values.invasion_key before they create anything; formations, transports and the alert then
// carry that key, so the alert has to be posted after the launch. The daily debt check feeds the
// same schedule by spawning the low-favour attack when the kingdom rating is 0. Distant battles
// stand apart: they compare legion strength with the event's amount and put no enemy on the map.
constexpr int32_t NATION_EGYPT = 8;
constexpr int32_t NATION_BEDOUIN = 9;
constexpr int32_t NATION_ENTRY_POINT = 11;
// Caps land armies after difficulty scaling and sea armies directly.
constexpr int32_t MAX_ARMY = 150;
constexpr int32_t MESSAGE_INVASION = 133;
constexpr int32_t MESSAGE_CALLED_OFF = 120;
constexpr int32_t MESSAGE_RELIEF = 115;
constexpr int32_t MESSAGE_DEBT_WARNING = 116;
constexpr int32_t MESSAGE_RELIEF_RULER = 117;
constexpr int32_t MESSAGE_DEBUG_INVASION = 122;
constexpr int32_t MESSAGE_DEBUG_INVASION_NATION = 313; // nations above 7
constexpr int32_t DEBUG_LAND_SIZE = 15;
constexpr int32_t DEBUG_SEA_SIZE = 16;
constexpr int32_t ENTRY_RANDOM_LAND = 8;
constexpr int32_t ENTRY_FIRST_SEA = 9;
// Indexed by difficulty(), so it needs exactly one entry for each level 0..4.
constexpr int32_t difficulty_percent[5] = {40, 60, 80, 100, 120};

// One row of message texts per invasion kind. reason_low_favour replaces reason when the event
// descends from a low-favour attack.
struct KindPhrases {
    int16_t title, reason, reason_low_favour, launch_body;
    // Both arrays are indexed by the result of invasion_warning_bit, so their order and length
    // must match the values it returns.
    int16_t warn_message[5], warn_phrase[5]; // first, 24, 12, 6, 1 months
};
// Kinds 1 foreign army, 2 an Egyptian city, 3 the ruler, 4 bedouins.
constexpr KindPhrases kind_phrases[4] = {
    {182, 190, 190, 188, {119, 119, 118, 113, 113}, {183, 184, 185, 186, 187}},
    {172, 180, 181, 178, {129, 129, 128, 127, 127}, {173, 174, 175, 176, 177}},
    {162, 170, 171, 168, {126, 126, 125, 124, 124}, {163, 164, 165, 166, 167}},
    {255, 263, 263, 261, {119, 119, 118, 113, 113}, {256, 257, 258, 259, 260}},
};

// The clamp keeps a kind outside 1..4 inside the table: 0 uses the row of kind 1, and 7 the row of
// kind 4.
const KindPhrases &phrases_of(const ScenarioEvent &e)
{
    return kind_phrases[std::clamp<int32_t>(e.item.value, 1, 4) - 1];
}

// Clamped because the result indexes five-entry percent tables.
int32_t difficulty()
{
    return std::clamp<int32_t>(settings_record.difficulty, 0, 4);
}

// Picks the facing from the map edge the tile lies on. Rows are tested before columns, so a corner
// goes by its row: (0, 0) gives 4, not 2. A tile on no edge also gets 4.
int32_t facing_of(int32_t x, int32_t y)
{
    if (y == 0)
        return 4;
    if (y >= scenario_record.map_height - 1)
        return 0;
    if (x == 0)
        return 2;
    if (x >= scenario_record.map_width - 1)
        return 6;
    return 4;
}

// The order matters: types[1] and types[2] supply the army shares for invasion_split, and types[g]
// is the soldier of groups.size[g].
void soldier_types(int32_t nation, int32_t types[3])
{
    if (nation == NATION_EGYPT) {
        types[0] = FIG_EGYPT_AUX;
        types[1] = FIG_EGYPT_MISS;
        types[2] = FIG_EGYPT_HEAVY;
    } else if (nation == NATION_BEDOUIN) {
        // Bedouins have a single soldier type, and invasion_launch puts their whole army into
        // group 0.
        types[0] = types[1] = types[2] = FIG_BEDOUIN;
    } else {
        types[0] = FIG_ENEMY_AUX;
        types[1] = FIG_ENEMY_MISS;
        types[2] = FIG_ENEMY_HEAVY;
    }
}

// Entry land point: 8 a random one, 1..7 that point, then the next set point cyclically.
bool land_entry(int32_t entry, int32_t *x, int32_t *y)
{
    // The count of set points only chooses the width of the random mask below; the points need not
    // fill the first slots.
    int32_t set = 0;
    for (int32_t k = 0; k < 8; k++)
        if (scenario_record.invasion_points_x[k] != -1)
            set++;
    int32_t point;
    // The mask limits the draw to 0..1, 0..3 or 0..7. With three points set the draw is 0..3, and
    // a draw that hits an unset slot moves on in the loop below.
    if (entry == 8)
        point = random_state.random_a_7 & (set <= 2 ? 1 : set <= 4 ? 3 : 7);
    else
        point = std::clamp(entry - 1, 0, 7);
    // Eight steps visit every slot once, so the loop ends even when no point is set; the exit
    // point then stands in.
    for (int32_t step = 0; step < 8 && scenario_record.invasion_points_x[point] == -1; step++)
        point = (point + 1) & 7;
    *x = scenario_record.invasion_points_x[point];
    *y = scenario_record.invasion_points_y[point];
    if (*x == -1 || *y == -1) {
        *x = scenario_record.exit_point.x;
        *y = scenario_record.exit_point.y;
    }
    return true;
}

// Posts a message of invasion event e; an important one pops up.
void post(int32_t message, int32_t param1, int32_t param2, const ScenarioEvent &e, int32_t body,
          bool important)
{
    MessagePhraseRecord r{};
    scenario_event_message_fields(e, r);
    const KindPhrases &p = phrases_of(e);
    r.title_phrase = p.title;
    // An attack that grew out of lost favour states that as its reason, whatever the kind's
    // ordinary reason is.
    r.reason_phrase = scenario_event_parent_is_low_favour_attack(e) ? p.reason_low_favour : p.reason;
    r.body_phrase = static_cast<int16_t>(body);
    // The request is a global set right before the post, and it is written for unimportant
    // messages too, so that an earlier 1 does not carry over.
    city_message_popup_request = important ? 1 : 0;
    city_message_post(message, param1, param2, &r);
}

// A message without phrases that pops up.
void post_important(int32_t message, int32_t param1, int32_t param2)
{
    city_message_popup_request = 1;
    city_message_post(message, param1, param2, nullptr);
}

// Kept apart from -1, the blocked entry: on this value invasion_launch falls back to the land
// route, while -1 ends the launch.
constexpr int32_t SEA_NO_LANDING = -2;
constexpr int32_t LANDING_POINTS = 3;
constexpr int32_t SHIP_LOAD = 16;
constexpr int32_t WARSHIP_STAGGER = 25;
constexpr int32_t TRANSPORT_STAGGER = 40;
constexpr int32_t SHIP_START_DELAY = 10;

// A new enemy ship waiting hidden at its entry, the k-th of its kind in this launch.
int32_t create_enemy_ship(int32_t type, int32_t x, int32_t y, int32_t facing, int32_t delay)
{
    // Returns 0 when no figure could be created, and the callers then stop adding ships of that
    // kind. The delay goes into wait_ticks, which spaces out ships that share an entry.
    const int32_t id = figure_create(0, type, x, y, facing);
    if (!id)
        return 0;
    Figure &f = *figure_get(id);
    f.yields_tile = 0;
    f.action_state = ENEMY_SHIP_ACTION_WAITING;
    f.wait_ticks = static_cast<int16_t>(delay);
    figure_assign_phrase(id);
    f.draw_apart = 1;
    f.boat_kind = 1;
    f.cart_image_id = 0;
    return id;
}

// The sea side of a launch: warships and transports at the sea entry, the transports loaded for one
// landing point. SEA_NO_LANDING, and nothing created, when the scenario sets no landing point.
int32_t sea_launch(int32_t nation, int32_t size, int32_t entry, int32_t attack, int32_t event)
{
    int32_t landing_x[LANDING_POINTS];
    int32_t landing_y[LANDING_POINTS];
    int32_t landings = 0;
    // Packs the set landing points to the front, so that a random index below `landings` hits a
    // set one.
    for (int32_t i = 0; i < LANDING_POINTS; i++) {
        if (scenario_record.landing_points_x[i] == -1)
            continue;
        landing_x[landings] = scenario_record.landing_points_x[i];
        landing_y[landings] = scenario_record.landing_points_y[i];
        landings++;
    }
    // Tested before the key is advanced, so the fallback to land advances it only once for the
    // launch.
    if (landings == 0)
        return SEA_NO_LANDING;
    // Only the cap applies here; the difficulty percent is applied on the land route.
    size = std::min(size, MAX_ARMY);
    // The key runs from 1 to 32000 and then starts again at 1, which keeps it positive in its
    // 16-bit field.
    saved_values.invasion_key =
        static_cast<int16_t>(saved_values.invasion_key >= 32000 ? 1 : saved_values.invasion_key + 1);
    // Sea entries 9..16 map to slots 8..15, a range the caller has already checked. The search
    // wraps within that half: from slot 15 the next is 8 + (8 & 7) = 8, so it does not run into
    // the land points.
    int32_t point = entry - 1;
    for (int32_t step = 0; step < 8 && scenario_record.invasion_points_x[point] == -1; step++)
        point = 8 + ((point - 8 + 1) & 7);
    int32_t x = scenario_record.invasion_points_x[point];
    int32_t y = scenario_record.invasion_points_y[point];
    if (x == -1 || y == -1) {
        x = scenario_record.exit_point.x;
        y = scenario_record.exit_point.y;
    }
    const int32_t facing = facing_of(x, y);
    const int32_t offset = map_grid_offset_checked(x, y);
    if (offset < 0 || !map_tile_in_rect(x, y))
        return -1;
    // The fixed invasion derives its escort from its size, 16 soldiers giving 4 warships; a
    // scheduled event names the number itself in `extra`.
    int32_t warships = 0;
    if (event == SCENARIO_EVENT_FIXED_INVASION)
        warships = size / 4;
    else if (event >= 0 && event < SCENARIO_EVENT_SLOTS)
        warships = scenario_event_list.events[event].extra;
    for (int32_t k = 0; k < warships; k++) {
        int32_t sx = x;
        int32_t sy = y;
        // Egyptian warships all start on the entry tile itself, other nations' on a free tile
        // searched from it. Start delays run 10, 35, 60 and so on.
        if (nation != NATION_EGYPT)
            map_find_free_tile_spiral(&sx, &sy);
        const int32_t id = create_enemy_ship(nation == NATION_EGYPT ? FIG_EGYPT_WARSHIP : FIG_ENEMY_WARSHIP,
                                             sx, sy, facing, WARSHIP_STAGGER * k + SHIP_START_DELAY);
        if (!id)
            break;
        warship_init_from_model(id);
        figure_get(id)->arrival_month = game_month;
        // Counts warships only; the transports created below do not add to it.
        city_current().enemy_ships++;
    }
    random_generate();
    // Drawn once per launch, so all its transports head for the same landing point.
    const int32_t landing = (random_state.random_b_15 & 0x7fff) % landings;
    // One transport per 16 soldiers, the last taking the remainder: 40 soldiers sail as 16, 16 and
    // 8, with start delays of 10, 50 and 90. If a transport can't be created, the soldiers still
    // left are dropped from the launch.
    for (int32_t k = 0; size > 0; k++, size -= SHIP_LOAD) {
        int32_t sx = x;
        int32_t sy = y;
        map_find_free_tile_spiral(&sx, &sy);
        const int32_t id =
            create_enemy_ship(nation == NATION_EGYPT ? FIG_EGYPT_TRANSPORT : FIG_ENEMY_TRANSPORT, sx, sy,
                              facing, TRANSPORT_STAGGER * k + SHIP_START_DELAY);
        if (!id)
            break;
        Figure &f = *figure_get(id);
        // No soldier figures are created here. The transport carries what describes them: landing
        // tile, number, nation, attack kind, event and the launch's key.
        f.formation_spot_x = static_cast<int16_t>(landing_x[landing]);
        f.formation_spot_y = static_cast<int16_t>(landing_y[landing]);
        figure_init_from_model(id);
        f.troops_aboard = 1;
        f.army_size = std::min(size, SHIP_LOAD);
        f.invasion_serial = saved_values.invasion_key;
        f.army_kind = nation;
        f.army_attack_kind = attack;
        f.invasion_event = event;
        f.arrival_month = game_month;
    }
    return offset;
}

} // namespace

// The first group takes what the two percentages leave, so the three sizes always add up to n and
// rounding loses no one. 100 soldiers with shares 30 and 20 give 50, 30 and 20. The shares should
// total at most 100, or the first group turns negative.
InvasionGroups invasion_split(int32_t n, int32_t share_1, int32_t share_2)
{
    InvasionGroups g{};
    g.size[1] = calc_percent_of(n, share_1);
    g.size[2] = calc_percent_of(n, share_2);
    g.size[0] = n - g.size[1] - g.size[2];
    return g;
}

// The first formation takes the remainder of the division: 17 becomes 9 and 8, and 50 becomes 18,
// 16 and 16. Only the returned number of entries is written, so the caller clears the array first.
// An empty group still returns 1, with size 0.
int32_t invasion_formation_sizes(int32_t c, int32_t sizes[3])
{
    if (c <= 16) {
        sizes[0] = c;
        return 1;
    }
    if (c <= 32) {
        sizes[0] = c - c / 2;
        sizes[1] = c / 2;
        return 2;
    }
    sizes[0] = c - 2 * (c / 3);
    sizes[1] = sizes[2] = c / 3;
    return 3;
}

// The cap comes after the scaling, so a large army can still shrink below it: 200 soldiers are 120
// at 60 %, but at 80 % the 160 are cut to 150.
int32_t invasion_land_army_size(int32_t size)
{
    return std::min(MAX_ARMY, calc_percent_of(size, difficulty_percent[difficulty()]));
}

// Chooses the route, then checks the entry tile before any formation is made. The army size is
// scaled only on the land route, so a sea launch that falls back passes its unscaled size on.
int32_t invasion_launch(int32_t nation, int32_t size, int32_t entry, int32_t attack, int32_t event)
{
    // Done before the route is chosen, so sea and land launches both start from a reset army
    // state. Event numbers outside the slots have no record to mark.
    if (event >= 0 && event < SCENARIO_EVENT_SLOTS) {
        scenario_event_list.events[event].active = 1;
        invasion_army_state_reset(event);
    }
    // Bedouins do not come by sea. With a sea entry they go on to land_entry, where the clamp
    // turns 9..16 into slot 7.
    if (entry >= 9 && entry <= 16 && nation != NATION_BEDOUIN) {
        const int32_t offset = sea_launch(nation, size, entry, attack, event);
        if (offset != SEA_NO_LANDING)
            return offset;
        // Without a landing point the ships could put no one ashore: the army comes over land instead.
        log_writef("Sea invasion of event %d has no landing point: it comes over land", event);
        // Entry 8 asks land_entry for a random land point, as the sea entry number has no meaning
        // there.
        entry = 8;
    }
    const int32_t n = invasion_land_army_size(size);
    saved_values.invasion_key =
        static_cast<int16_t>(saved_values.invasion_key >= 32000 ? 1 : saved_values.invasion_key + 1);
    int32_t types[3];
    soldier_types(nation, types);
    InvasionGroups groups{};
    if (nation == NATION_BEDOUIN)
        groups.size[0] = n;
    else
        groups = invasion_split(n, figure_type_properties_get(types[1]).army_share,
                                figure_type_properties_get(types[2]).army_share);
    int32_t x, y;
    // This nation ignores `entry` on the land route and arrives at the scenario's own entry point.
    if (nation == NATION_ENTRY_POINT) {
        x = scenario_record.entry_point.x;
        y = scenario_record.entry_point.y;
    } else {
        land_entry(entry, &x, &y);
    }
    const int32_t facing = facing_of(x, y);
    const int32_t offset = map_grid_offset_checked(x, y);
    if (offset < 0 || !map_tile_in_rect(x, y))
        return -1;
    // Trees, rock, elevation and open water stop the launch here, before any formation exists.
    // Water that carries a road counts as passable.
    const uint32_t t = terrain_grid[offset];
    if ((t & (TERRAIN_TREES | TERRAIN_ROCK | TERRAIN_ELEVATION)) ||
        ((t & TERRAIN_WATER) && !(t & TERRAIN_ROAD)))
        return -1;
    // Buildings, canals and walls do not stop an army: what stands on the entry tile is destroyed.
    // A water tile that passed the test above is left as it is.
    if (!(t & TERRAIN_WATER) &&
        (t & (TERRAIN_BUILDING | TERRAIN_CANAL | TERRAIN_WALL | TERRAIN_WALL_BUILDING)))
        building_destroy_at_tile(x, y, offset);
    int32_t formations_made = 0;
    for (int32_t g = 0; g < 3; g++) {
        int32_t sizes[3] = {};
        const int32_t count = invasion_formation_sizes(groups.size[g], sizes);
        // A group of no soldiers still takes its formation and its place in the start delays.
        for (int32_t k = 0; k < count; k++) {
            const int32_t layout = nation == NATION_BEDOUIN ? LAYOUT_BEDOUIN : LAYOUT_ARMY_ENTRY;
            const int32_t id = formation_create(types[g], layout, facing, x, y);
            // A formation that can't be created is skipped along with its soldiers and does not
            // advance the start delays.
            if (!id)
                continue;
            Formation &f = formation_array[id];
            f.attack_kind = static_cast<int16_t>(attack);
            f.facing = static_cast<uint8_t>(facing);
            f.approach_kind = static_cast<uint8_t>(facing);
            f.army_type = static_cast<uint8_t>(nation);
            f.invasion_event = static_cast<int16_t>(event);
            // Shared by all formations of this launch, and the same value the caller's alert
            // passes as its first parameter.
            f.army_key = saved_values.invasion_key;
            for (int32_t s = 0; s < sizes[k]; s++) {
                // When no more figures can be created, the formation stays with the soldiers it
                // has and still counts for the delays.
                const int32_t fid = figure_create(0, types[g], x, y, facing);
                if (!fid)
                    break;
                Figure &m = *figure_get(fid);
                m.yields_tile = 0;
                m.action_state = 9;
                // Soldiers of a formation start 10 ticks apart, and each earlier formation adds
                // 200: the first soldiers of the first three formations wait 10, 210 and 410. A
                // formation of more than 20 therefore overlaps the start of the next.
                m.wait_ticks = static_cast<int16_t>(10 * (s + 1 + 20 * formations_made));
                m.formation = static_cast<int16_t>(id);
                m.source_x = static_cast<int16_t>(x);
                m.source_y = static_cast<int16_t>(y);
                m.draw_apart = 1;
                figure_assign_phrase(fid);
            }
            formations_made++;
        }
    }
    return offset;
}

void invasion_event_warn(int32_t event, int32_t location)
{
    if (event < 0 || event >= scenario_event_count())
        return;
    const ScenarioEvent &e = scenario_event_list.events[event];
    // Kind 3, the ruler's army, gets no such alert. The remaining kinds differ only in the body
    // phrase.
    if (e.type != EVENT_TYPE_INVASION || e.item.value == 3)
        return;
    const int32_t body = e.item.value == 1 ? 296 : e.item.value == 4 ? 297 : 295;
    post(MESSAGE_INVASION, saved_values.invasion_key, location, e, body, true);
}

// The fixed months win over the first announcement: an event first announced 24 months ahead gives
// 1, one announced 18 months ahead gives 0. Without a first announcement, 18 months give -1 and
// nothing is posted.
int32_t invasion_warning_bit(int32_t months_left, bool first_announcement)
{
    if (months_left == 24)
        return 1;
    if (months_left == 12)
        return 2;
    if (months_left == 6)
        return 3;
    if (months_left == 1)
        return 4;
    return first_announcement ? 0 : -1;
}

// An event passes these steps in order: skip if fired, skip if not due, call off, launch, remind.
// The call-off stands before the launch so that regained favour can still stop an army in its very
// month.
void invasion_events_month()
{
    for (int32_t i = scenario_events_next_invasion(-1); i >= 0; i = scenario_events_next_invasion(i)) {
        ScenarioEvent &e = scenario_event_list.events[i];
        if (e.flags & EVENT_FIRED)
            continue;
        const KindPhrases &p = phrases_of(e);
        if (!scenario_event_is_due(e))
            continue;
        // Low favour triggers this attack at a rating of 0, but it takes 15 to cancel it, so a
        // small gain does not call it off.
        if (scenario_event_parent_is_low_favour_attack(e) && city_current().kingdom_rating >= 15) {
            post(MESSAGE_CALLED_OFF, 0, 0, e, p.title, true);
            scenario_event_mark_done(e);
            continue;
        }
        const int32_t m = scenario_event_months_left(e);
        if (m == 0) {
            const int32_t kind = std::clamp<int32_t>(e.item.value, 1, 4);
            // Kinds 2 and 3, an Egyptian city and the ruler, both send Egyptian troops; only kind
            // 1 uses the scenario's enemy nation.
            const int32_t nation = kind == 1   ? scenario_record.enemy_nation
                                   : kind == 4 ? NATION_BEDOUIN
                                               : NATION_EGYPT;
            const int32_t result = invasion_launch(nation, e.amount.value, e.route.value, e.target, i);
            // Set whatever the launch returned, so a blocked entry is not tried again the next
            // month.
            e.flags |= EVENT_FIRED;
            if (result != 0)
                post(MESSAGE_INVASION, saved_values.invasion_key, result, e, p.launch_body, true);
            scenario_event_spawn_followup(e, e.link_comply, scenario_event_link_reason_phrase(e, 0));
            continue;
        }
        const bool date_is_now = scenario_event_date_is_now(e, 0);
        const bool first = date_is_now && m > 1;
        const int32_t k = invasion_warning_bit(m, first);
        if (k < 0)
            continue;
        // One bit per warning index, so index 2 is the value 4. It keeps a warning from being
        // posted twice for the same event.
        const uint8_t bit = static_cast<uint8_t>(1 << k);
        if (e.warnings_given & bit)
            continue;
        e.warnings_given |= bit;
        // Only a message in the event's own announcement month pops up; later reminders are posted
        // without it.
        post(p.warn_message[k], saved_values.invasion_key, 0, e, p.warn_phrase[k], date_is_now);
    }
}

// A defeat costs 100 percent. After a win the loss falls as the surplus grows, measured against
// the legions' own strength: 40 against 30 leaves 10 of 40, a margin of 25, which costs 25
// percent. An exact match still wins, at 70 percent. A blessing wins against any strength and
// costs nothing.
int32_t distant_battle_losses(int32_t strength, int32_t needed, bool blessed, bool *won)
{
    if (strength < needed && !blessed) {
        *won = false;
        return 100;
    }
    *won = true;
    if (blessed)
        return 0;
    const int32_t margin = calc_percentage(strength - needed, strength);
    if (margin < 10)
        return 70;
    if (margin < 25)
        return 50;
    if (margin < 50)
        return 25;
    if (margin < 75)
        return 15;
    if (margin < 100)
        return 10;
    if (margin < 150)
        return 5;
    return 0;
}

bool distant_battle_resolve(ScenarioEvent &e)
{
    const int32_t strength = formation_legions_strength(e.id, nullptr, nullptr);
    const bool is_event = e.id >= 0 && e.id < SCENARIO_EVENT_SLOTS;
    // An event id outside the slots has no amount to read, so a strength of 1 is enough to win.
    const int32_t needed = is_event ? e.amount.value : 1;
    CityRecord &city = city_current();
    const bool blessed = city.god_army_shield != 0;
    bool won = false;
    const int32_t losses = distant_battle_losses(strength, needed, blessed, &won);
    // The shield is spent by the one battle it decides, even when the legions were strong enough
    // without it.
    if (won && blessed)
        city.god_army_shield = 0;
    formation_legions_apply_losses(losses, e.id);
    return won;
}

// Funds of 1000 give 2000 at level 0, 1000 at levels 1 to 3 and 750 at level 4; levels outside
// 0..4 use the nearest end.
int32_t debt_relief_amount(int32_t rescue_funds, int32_t difficulty_level)
{
    static constexpr int32_t percent[5] = {200, 100, 100, 100, 75};
    return calc_percent_of(rescue_funds, percent[std::clamp(difficulty_level, 0, 4)]);
}

// The first call that finds the city in debt pays the relief, and a later call that still finds
// debt posts the warning. Getting out of debt clears the counters and the warning but not the
// relief flag, so later debts go straight to the warning.
void debt_relief_and_favour_invasion_daily()
{
    CityRecord &city = city_current();
    if (city.treasury >= 0) {
        city.months_in_debt = 0;
        city.years_in_debt = 0;
        city.debt_warning_given = 0;
    } else if (!city.debt_relief_granted) {
        const int32_t amount = debt_relief_amount(scenario_record.rescue_funds, difficulty());
        // Added in 64 bits and then held to the int32 range, so large rescue funds can't wrap the
        // treasury around.
        city.treasury = calc_saturate_i32(int64_t{city.treasury} + amount);
        city.extra_income_this_year = calc_saturate_i32(int64_t{city.extra_income_this_year} + amount);
        city_finance_calculate_totals();
        city_finance_update_tribute_due();
        // Set even when the rescue funds are 0; the city then gets no relief message and goes on
        // to the debt warning.
        city.debt_relief_granted = 1;
        if (scenario_record.rescue_funds > 0) {
            // At rank 10 the relief has its own message and costs no prosperity.
            if (city.rank == 10) {
                post_important(MESSAGE_RELIEF_RULER, 0, 0);
            } else {
                post_important(MESSAGE_RELIEF, 0, 0);
                city_prosperity_penalty();
            }
        }
    } else if (!city.debt_warning_given) {
        city.debt_warning_given = 1;
        post_important(MESSAGE_DEBT_WARNING, 0, 0);
    }
    if (city.kingdom_rating != 0)
        return;
    for (int32_t i = scenario_events_next_invasion(-1); i >= 0; i = scenario_events_next_invasion(i)) {
        ScenarioEvent &e = scenario_event_list.events[i];
        if (!(e.flags & EVENT_LOW_FAVOUR_ATTACK))
            continue;
        // Only the first low-favour event counts: once it has fired, the search ends without
        // trying another.
        if (e.flags & EVENT_FIRED)
            break;
        // The year is cleared before the spawn, which takes this same record as its link (index
        // i); the record itself is marked done afterwards.
        e.year.value = 0;
        e.year.fixed = 0;
        e.year.low = -1;
        e.year.high = -1;
        // 171 and 181 are the low-favour reasons of kinds 3 and 2 in kind_phrases.
        scenario_event_spawn_followup(e, i, e.item.value == 3 ? 171 : 181);
        scenario_event_mark_done(e);
        e.month = 12;
        break;
    }
}

namespace
{

// Goes through the ordinary launch, so the entry checks and the sea fallback apply here too. The
// alert is posted after the launch because it needs the key that the launch has just set.
void debug_invasion(int32_t size, int32_t entry)
{
    const int32_t nation = scenario_record.enemy_nation;
    const int32_t result = invasion_launch(nation, size, entry, 0, SCENARIO_EVENT_FIXED_INVASION);
    if (result != 0)
        post_important(nation > 7 ? MESSAGE_DEBUG_INVASION_NATION : MESSAGE_DEBUG_INVASION,
                       saved_values.invasion_key, result);
}

} // namespace

// The 15 soldiers are still scaled by difficulty: 6 at the lowest level, 18 at the highest.
void debug_invasion_land()
{
    debug_invasion(DEBUG_LAND_SIZE, ENTRY_RANDOM_LAND);
}

// With a landing point set, 16 soldiers mean 4 warships and a single full transport. Without one,
// the launch falls back to a random land point.
void debug_invasion_sea()
{
    debug_invasion(DEBUG_SEA_SIZE, ENTRY_FIRST_SEA);
}
