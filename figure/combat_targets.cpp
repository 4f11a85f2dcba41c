// Ranged-target and melee-target searches: one pass over the figure store each.

#include "figure/combat_targets.h"

#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/formation.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/model_files.h"

#include <algorithm>
#include <cstdlib>

// Scans the figure store from id 1 upward and returns the id of the best target, or 0. Two shared
// loops do the work for shooters: weighed_search trades priority against distance, while
// shooter_search asks for a gain in both; their callers pass in a priority rule, where 0 rules a
// figure out. Melee and warship searches go by distance alone. The ranged searches leave the
// winner's tile in the shared search_result_tile, and the weighed and warship ones its distance in
// target_best_distance, so a caller must read these before another search runs.
int32_t target_best_distance;

namespace
{

constexpr int ACTION_DYING = 4;

bool candidate(const Figure &f)
{
    // Dying figures still have the alive state while they fall, so the action state has to be
    // tested as well.
    return f.state == FIGURE_STATE_ALIVE && f.action_state != ACTION_DYING;
}

int32_t distance(int32_t x, int32_t y, const Figure &f)
{
    // The larger of the two axis differences, so a diagonal step costs the same as a straight one:
    // 3 across and 5 down is 5.
    return std::max(std::abs(f.tile_x - x), std::abs(f.tile_y - y));
}

int32_t current_range()
{
    // The range is that of the figure in current_figure_id, even when the search starts from
    // another figure's tile, so current_figure_id must be set before a weighed search.
    return figure_type_properties_get(figure_get(current_figure_id)->type).missile_range;
}

bool is_enemy_foot(int type)
{
    return type == 43 || type == 44 || type == 45 || type == 54 || type == 55 || type == 56 ||
           type == FIG_BEDOUIN;
}

void set_result(const Figure &f)
{
    // Written on a hit only; after a search that returns 0 the tile still holds whatever an
    // earlier search left there.
    search_result_tile.x = f.tile_x;
    search_result_tile.y = f.tile_y;
}

// The weighing shared by the two sides: priority minus distance, strictly better wins, id order.
template <typename Priority, typename Accept>
int32_t weighed_search(int32_t x, int32_t y, int32_t limit, Priority priority, Accept accept)
{
    int32_t best = 0, best_priority = 0;
    target_best_distance = limit;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (!candidate(f))
            continue;
        const int32_t d = distance(x, y, f);
        const int32_t p = priority(id, f, d);
        // With limit 10 the score to beat starts at -10. A foot soldier (17) at distance 5 scores
        // 12 and is taken; a loaded transport (25) at distance 12 scores 13 and replaces it. The
        // limit is therefore no hard cut-off, since priority can outweigh it. accept comes last so
        // that a line of flight is traced just for a figure that would win.
        if (p <= 0 || p - d <= best_priority - target_best_distance || !accept(f))
            continue;
        best = id;
        best_priority = p;
        target_best_distance = d;
    }
    if (best)
        set_result(figure_array[best]);
    return best;
}

int32_t legion_attack_target(int32_t soldier)
{
    // An attack_target of 1 or more names the one enemy formation this soldier's legion may go
    // for; lower values leave the choice open.
    return formation_get(figure_get(soldier)->formation)->attack_target;
}

// The shooters' rule: replace only with a higher priority and a smaller distance.
template <typename Priority>
int32_t shooter_search(int32_t soldier, int32_t range, Priority priority, bool need_line)
{
    const Figure &s = *figure_get(soldier);
    // Starting at range with a strict comparison means a target must be nearer than range, not at
    // it.
    int32_t best = 0, best_priority = 0, best_distance = range;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (!candidate(f) || id == soldier)
            continue;
        int32_t d = distance(s.tile_x, s.tile_y, f);
        // The rule gets d by reference and may raise it, which makes the figure count as farther
        // away in the test below.
        const int32_t p = priority(f, d);
        // Both must improve, so id order matters: after a priority 20 figure at distance 4, a
        // priority 50 figure at distance 6 is passed over.
        if (p <= best_priority || d >= best_distance)
            continue;
        if (need_line && !line_of_flight_clear(s.tile_x, s.tile_y, f.tile_x, f.tile_y))
            continue;
        best = id;
        best_priority = p;
        best_distance = d;
    }
    if (best)
        set_result(figure_array[best]);
    return best;
}

} // namespace

bool figure_away_on_service(int32_t id)
{
    const Figure &f = *figure_get(id);
    // The formation number is checked first, so that a soldier with formation 0 counts as present
    // without a lookup.
    if (f.type >= FIG_LEG_MISS && f.type <= FIG_LEG_HEAVY)
        return f.formation > 0 && formation_get(f.formation)->distant_battle >= 0;
    if (f.type == 77 || f.type == 78)
        return f.order_target >= 0;
    return false;
}

int32_t player_ranged_target(int32_t x, int32_t y, int32_t limit)
{
    const int32_t range = current_range();
    return weighed_search(
        x, y, limit,
        [range](int32_t, const Figure &f, int32_t d) {
            if (is_enemy_foot(f.type))
                return d <= range ? 17 : 0;
            if (f.type == 92 || f.type == 101)
                return f.troops_aboard ? 25 : 10;
            if (f.type == 93 || f.type == 100)
                return 15;
            return 0;
        },
        [](const Figure &) { return true; });
}

int32_t player_ranged_target_from_figure(int32_t id, int32_t limit)
{
    const Figure &f = *figure_get(id);
    return player_ranged_target(f.tile_x, f.tile_y, limit);
}

int32_t enemy_ranged_target(int32_t x, int32_t y, int32_t limit)
{
    const int32_t range = current_range();
    return weighed_search(
        x, y, limit,
        [range](int32_t id, const Figure &f, int32_t d) {
            // Soldiers and ships at a distant battle keep their figure records, so they have to be
            // ruled out here.
            if (figure_away_on_service(id))
                return 0;
            if (f.type >= FIG_LEG_MISS && f.type <= FIG_LEG_HEAVY)
                return d <= range ? 17 : 0;
            if (f.type == 20 || f.type == 25)
                return 5;
            if (f.type == 77)
                return f.troops_aboard ? 25 : 10;
            if (f.type == 78)
                return 15;
            return 0;
        },
        [x, y](const Figure &f) { return line_of_flight_clear(x, y, f.tile_x, f.tile_y); });
}

int32_t enemy_ranged_target_from_figure(int32_t id, int32_t limit)
{
    const Figure &f = *figure_get(id);
    return enemy_ranged_target(f.tile_x, f.tile_y, limit);
}

int32_t enemy_warship_in_sight(int32_t x, int32_t y, int32_t limit)
{
    int32_t best = 0;
    target_best_distance = limit;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (!candidate(f) || f.type != FIG_ENEMY_WARSHIP)
            continue;
        const int32_t d = distance(x, y, f);
        // The distance test stands first to spare the line-of-flight trace for ships that could
        // not win; at equal distance the lower id stays.
        if (d < target_best_distance && line_of_flight_clear(x, y, f.tile_x, f.tile_y)) {
            best = id;
            target_best_distance = d;
        }
    }
    if (best)
        set_result(figure_array[best]);
    return best;
}

int32_t enemy_warship_in_sight_from_figure(int32_t id, int32_t limit)
{
    const Figure &f = *figure_get(id);
    return enemy_warship_in_sight(f.tile_x, f.tile_y, limit);
}

int32_t enemy_nearest_legion_soldier(int32_t x, int32_t y)
{
    int32_t best = 0, best_distance = 10000, first = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (!candidate(f) || f.type < FIG_LEG_MISS || f.type > FIG_LEG_HEAVY)
            continue;
        // Remembers the first living soldier by id, whatever its distance, as the answer for when
        // every soldier is already targeted.
        if (!first)
            first = id;
        if (f.targeted_by)
            continue;
        const int32_t d = distance(x, y, f);
        if (d < best_distance) {
            best = id;
            best_distance = d;
        }
    }
    return best ? best : first;
}

int32_t legion_melee_target(int32_t x, int32_t y, int32_t max_distance, int32_t soldier)
{
    const int32_t only = legion_attack_target(soldier);
    int32_t best = 0, best_distance = 10000;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (!candidate(f))
            continue;
        // Barbarians count as enemies only in action state 11; the other types listed here count
        // in every state but dying.
        const bool enemy = (f.type >= 43 && f.type <= 57) || f.type == FIG_BEDOUIN ||
                           (f.type >= 82 && f.type <= 84) ||
                           (f.type == FIG_BARBARIAN && f.action_state == 11);
        if (!enemy || (only >= 1 && f.formation != only))
            continue;
        int32_t d = distance(x, y, f);
        if (d > max_distance)
            continue;
        // Doubling spreads soldiers over the enemies: a targeted one at distance 3 counts as 6 and
        // loses to a free one at 5. It follows the max_distance test, so the real distance decides
        // who is in reach.
        if (f.targeted_by)
            d *= 2;
        if (d < best_distance) {
            best = id;
            best_distance = d;
        }
    }
    return best;
}

int32_t legion_missile_target(int32_t soldier, int32_t range)
{
    const int32_t only = legion_attack_target(soldier);
    // In action state 21 the soldier shoots without the line-of-flight test; in other states a
    // blocked line rules the target out.
    const bool attacking = figure_get(soldier)->action_state == 21;
    return shooter_search(
        soldier, range,
        [only](const Figure &f, int32_t &) {
            const bool ship = f.type == 92 || f.type == 101 || f.type == 93 || f.type == 100;
            // Ships are exempt from the legion's attack order, so they can be shot at while it
            // names an enemy formation.
            if (!ship && only >= 1 && f.formation != only)
                return 0;
            if (is_enemy_foot(f.type))
                return 50;
            if (f.type == 93 || f.type == 100)
                return 30;
            if (f.type == 92 || f.type == 101)
                return f.troops_aboard ? 40 : 20;
            if (f.type >= 82 && f.type <= 84)
                return 10;
            return 0;
        },
        !attacking);
}

int32_t enemy_missile_target(int32_t soldier, int32_t range)
{
    // With fewer than 4 soldiers in the city, the types that fall to the default case below become
    // targets too.
    const bool few_soldiers = city_current().own_soldiers < 4;
    return shooter_search(
        soldier, range,
        [few_soldiers](const Figure &f, int32_t &d) {
            switch (f.type) {
            case 0:
            case 6:
            case 14:
            case 36:
            case 37:
            case 41:
            case 43:
            case 44:
            case 45:
            case 54:
            case 55:
            case 56:
            case 58:
            case 59:
            case 60:
            case 61:
            case 63:
            case 65:
            case 67:
            case 68:
            case 70:
            case 71:
            case 82:
            case 83:
            case 84:
            case 86:
            case 92:
            case 93:
            case 95:
            case 97:
            case 99:
            case 100:
            case 101:
                return 0;
            case 11:
            case 12:
            case 13:
            case 42:
            case 62:
                return 50;
            case 78:
                return 30;
            case 77:
                return f.troops_aboard ? 40 : 20;
            default:
                if (!few_soldiers)
                    return 0;
                // The added 5 shrinks the reach for these figures: with range 10 they must stand
                // within 4 tiles, since 5 + 5 is no longer below 10.
                d += 5;
                return 10;
            }
        },
        true);
}
