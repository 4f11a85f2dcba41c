// The daily walker pass: the shared steps (labour problem, walker slot, road tile, labour seeker, staffing,
// delay counter) and the rules of the service, culture, religion, administration, military and native
// buildings; the labour seeker, the festival walkers and the large well.
#include "sim/walker_spawn.h"

#include "core/calc.h"
#include "figure/figure_action.h"
#include "figure/figure_roam.h"
#include "figure/figure_store.h"
#include "figure/figure_wallguy.h"
#include "figure/formation_update.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/docks.h"
#include "sim/farm.h"
#include "sim/gods.h"
#include "sim/granary.h"
#include "sim/market.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"
#include "sim/temple_complex.h"
#include "sim/terrain_buildings.h"
#include "sim/work_camp.h"

// A tower without a sentry sets this to 2 and each pass first takes 1 off, so a request stays
// positive through the pass after the last tower asked and reaches 0 at the start of the one after
// that.
int32_t sentries_wanted;
// Cleared at the start of each pass and set by the first rich house that sends; the other houses
// read it in the same pass.
bool patrician_sent;

namespace
{

// Spawn delays (passes between walkers) by staffing band: 100 %, 75 %, 50 %, 25 %, 1 %.
struct Delays {
    // Indexed by the result of staffing_band, 0 for full staffing to 4 for the lowest, so the
    // order of the five values must match its thresholds.
    uint8_t by_band[5];
};

// A delay of 0 sends in the first pass that counts, because counter_passes adds 1 before it
// compares.
constexpr Delays DELAYS_ADMIN = {{0, 1, 3, 7, 15}};
constexpr Delays DELAYS_HEALTH = {{3, 7, 15, 29, 44}};
constexpr Delays DELAYS_EDUCATION = {{5, 10, 25, 50, 100}};
constexpr Delays DELAYS_TEMPLE = {{3, 7, 10, 15, 20}};
constexpr Delays DELAYS_WELL = {{1, 3, 7, 15, 29}};
constexpr Delays DELAYS_DANCER_TRAIN = {{5, 10, 20, 35, 60}};
constexpr Delays DELAYS_BULLFIGHTER_TRAIN = {{7, 15, 30, 60, 90}};
constexpr Delays DELAYS_DANCER_VENUE = {{6, 12, 20, 40, 70}};
constexpr Delays DELAYS_SENET = {{7, 15, 30, 50, 80}};
constexpr Delays DELAYS_BARRACKS = {{8, 12, 16, 32, 48}};
// A temple whose type needs no workers sends at this delay whatever its staffing.
constexpr int32_t TEMPLE_DELAY_UNSTAFFED = 7;
constexpr int32_t MISSION_DELAY = 1;
constexpr int32_t PATRICIAN_DELAY = 40;
constexpr int32_t NATIVE_HUT_DELAY = 4;
constexpr int32_t NATIVE_CHIEF_DELAY = 8;

// The seeker goes out while the building's acc is at or below the threshold, so the higher value
// keeps a building seeking for longer.
constexpr int32_t SEEKER_THRESHOLD = 50;
constexpr int32_t SEEKER_THRESHOLD_HIGH = 100;

// In this file ROAM and VENUE_ROAM go with walkers started by figure_roam_start, LEAVE and NATIVE
// with walkers that are not.
constexpr uint8_t ACTION_ROAM = 1;
constexpr uint8_t ACTION_LEAVE = 8;
constexpr uint8_t ACTION_VENUE_ROAM = 12;
constexpr uint8_t ACTION_NATIVE = 10;

constexpr int32_t DIRECTION_PATRICIAN = 4;
constexpr uint8_t SPAWN_STATE_LABOUR_PROBLEM = 2;
constexpr int32_t SENTRIES_WANTED_SET = 2;
constexpr int32_t WELL_DESIRABILITY_GOOD = 30;
constexpr int32_t WELL_IMAGE_GROUP = 338;
constexpr int32_t BUILD_DOCK2 = 192;

// Priests' phrase groups 266..270 by god; their counters wrap at 16.
constexpr int32_t PRIEST_PHRASE_GROUP = 266;
// With a wrap of 16 the sequence numbers run 0..15 and then start again.
constexpr int32_t PHRASE_WRAP_SHORT = 16;
constexpr int32_t PHRASE_WRAP_LONG = 32;

// A service building's walker: slot agent, road by its size, seeker, staffing.
struct ServiceRule {
    // Each type may stand in one row only, as service_rule returns the first match.
    int16_t building_type;
    uint8_t figure_type;
    uint8_t threshold;
    Delays delays;
    uint8_t action;
    bool roam;
    // When set, the building must pay walker_goods_cost from its stock before the walker leaves.
    bool consumes_goods;
};

// clang-format off
constexpr ServiceRule SERVICE_RULES[] = {
    {BUILD_ENG_POST,   FIG_ENGINEER,   SEEKER_THRESHOLD_HIGH, DELAYS_ADMIN,     ACTION_LEAVE, false, false},
    {BUILD_PREFECTURE, FIG_POLICEMAN,  SEEKER_THRESHOLD_HIGH, DELAYS_ADMIN,     ACTION_LEAVE, false, false},
    {BUILD_FIREHOUSE,  FIG_FIREMAN,    SEEKER_THRESHOLD_HIGH, DELAYS_ADMIN,     ACTION_LEAVE, false, false},
    {BUILD_COURTHOUSE, FIG_MAGISTRATE, SEEKER_THRESHOLD_HIGH, DELAYS_ADMIN,     ACTION_LEAVE, false, false},
    {BUILD_APOTHECARY, FIG_APOTHECARY, SEEKER_THRESHOLD,      DELAYS_HEALTH,    ACTION_ROAM,  true,  false},
    {BUILD_DENTIST,    FIG_DENTIST,    SEEKER_THRESHOLD,      DELAYS_HEALTH,    ACTION_ROAM,  true,  false},
    {BUILD_PHYSICIAN,  FIG_PHYSICIAN,  SEEKER_THRESHOLD,      DELAYS_HEALTH,    ACTION_ROAM,  true,  false},
    {BUILD_MORTUARY,   FIG_EMBALMER,   SEEKER_THRESHOLD,      DELAYS_HEALTH,    ACTION_ROAM,  true,  true},
    {BUILD_SCHOOL,     FIG_TEACHER,    SEEKER_THRESHOLD,      DELAYS_EDUCATION, ACTION_ROAM,  true,  true},
    {BUILD_LIBRARY,    FIG_LIBRARIAN,  SEEKER_THRESHOLD,      DELAYS_EDUCATION, ACTION_ROAM,  true,  true},
};
// clang-format on

const ServiceRule *service_rule(int32_t type)
{
    for (const ServiceRule &rule : SERVICE_RULES)
        if (rule.building_type == type)
            return &rule;
    // Null tells generate_for that the type has no row here and must be tried against the other
    // rules.
    return nullptr;
}

// ---- shared steps ----------------------------------------------------------------------------------

void labour_problem_step(Building &b)
{
    // The pass sets spawn_state to 0 before the rules run, so the mark disappears as soon as acc
    // is above 0 again.
    if (b.acc <= 0)
        b.spawn_state = SPAWN_STATE_LABOUR_PROBLEM;
}

// True while the slot names a walker of the type from this building that is still in the store; any
// other value is cleared.
bool slot_busy(int16_t &slot, int32_t figure_type, int32_t building_id)
{
    if (slot > 0) {
        // Type and home are compared as well as the state, because a figure number can be used
        // again by another walker after the first has gone.
        const Figure &f = *figure_get(slot);
        if (f.state != FIGURE_STATE_FREE && f.type == figure_type && f.home_building == building_id)
            return true;
    }
    // Reached for an empty slot, a negative value or a walker that no longer matches, so a false
    // result also means that the slot holds 0.
    slot = 0;
    return false;
}

// Besides the answer, the search leaves its tile in search_result_tile, which create_walker reads;
// it must therefore come before any walker is created for the building.
bool road_tile(const Building &b)
{
    return map_road_access_for_building(b.x, b.y, b.size);
}

// Needs a road search just before it, since the seeker starts at the tile in search_result_tile.
// That tile is still in place afterwards for the building's own walker.
void labour_seeker_step(const Building &b, int32_t id, int32_t threshold)
{
    if (b.acc <= threshold)
        building_labor_seeker_spawn(id);
}

// The delay of the first band the staffing reaches; -1 below 1 %.
int32_t delay_for(int32_t percent, const Delays &d)
{
    // At 60 % the band is 2, which gives 15 passes with DELAYS_HEALTH. Callers test for -1 before
    // they count, so an unstaffed building's counter stands still.
    const int32_t band = staffing_band(percent);
    return band < 0 ? -1 : d.by_band[band];
}

// The counter counts this pass; true once it has passed the delay. The caller resets it when it sends.
bool counter_passes(Building &b, int32_t delay)
{
    // With a delay of 3 the counter goes 1, 2, 3, 4 and the walker is due in the fourth counted
    // pass.
    b.spawn_counter++;
    return b.spawn_counter > delay;
}

// A walker of the type at the road tile found (or the given tile), with its action and home; roaming
// walkers are started. 0 when the store is full.
int32_t create_walker_at(Building &b, int32_t id, int32_t type, int32_t action, bool roam, int32_t x,
                         int32_t y, int32_t direction)
{
    // The figure belongs to the building's owner. The number returned is what callers store in
    // their slot, and 0 there reads as an empty slot.
    const int32_t fid = figure_create(b.owner, type, x, y, direction);
    if (!fid)
        return 0;
    Figure &f = figure_array[fid];
    f.action_state = static_cast<uint8_t>(action);
    f.home_building = static_cast<int16_t>(id);
    // Roaming starts last, when the figure's action and home are already written.
    if (roam)
        figure_roam_start(fid);
    return fid;
}

// Uses the tile of the latest search, so nothing that searches for another building may run
// between the caller's search and this call.
int32_t create_walker(Building &b, int32_t id, int32_t type, int32_t action, bool roam)
{
    return create_walker_at(b, id, type, action, roam, search_result_tile.x, search_result_tile.y, 0);
}

// The amount of goods a walker of the building consumes: its own model's, cut by the temple complex of
// Ptah (schools and libraries) or Seth (mortuaries) that carries the right add-on.
int32_t walker_goods_cost(const Building &b)
{
    // In the two temple cases below, the large temple's own walker_goods_cost serves as a
    // percentage of this cost and not as an amount of goods.
    int32_t cost = building_model_get(b.type).walker_goods_cost;
    const CityRecord &city = city_current();
    // Checked first, because temple_complex_id is used below without a check of its own.
    if (!city.has_temple_complex)
        return cost;
    const int32_t god = building_temple_god(city.temple_complex_id);
    if ((b.type == BUILD_SCHOOL || b.type == BUILD_LIBRARY) && god == GOD_PTAH &&
        temple_complex_has_addon(city.temple_complex_id, 2))
        cost = calc_percent_of(cost, building_model_get(BUILD_TEMP_PTAH_LARGE).walker_goods_cost);
    else if (b.type == BUILD_MORTUARY && god == GOD_SETH &&
             temple_complex_has_addon(city.temple_complex_id, 1))
        cost = calc_percent_of(cost, building_model_get(BUILD_TEMP_SETH_LARGE).walker_goods_cost);
    return cost;
}

// Takes one walker's goods; false, leaving the stock, when there are not enough.
bool take_walker_goods(Building &b)
{
    const int32_t cost = walker_goods_cost(b);
    // Callers reach this only when a walker is due and leave the counter alone on false, so the
    // walker goes in the first due pass with enough stock.
    if (b.goods < cost)
        return false;
    b.goods = static_cast<int16_t>(b.goods - cost);
    return true;
}

// Gives the walker the next phrase of a group. The counter belongs to the group and not to the
// building, so walkers from different buildings take successive numbers.
void take_phrase(Figure &f, int32_t group, int32_t wrap)
{
    const int32_t index = group - FIGURE_PHRASE_FIRST_GROUP;
    // A group outside the counter table leaves the figure's phrase fields as they were.
    if (index < 0 || index >= FIGURE_PHRASE_GROUP_COUNT)
        return;
    int32_t &counter = figure_phrase_counters[index];
    f.phrase_group = group;
    // The figure gets the value from before the step: with a wrap of 16, a counter at 15 hands out
    // 15 and goes back to 0.
    f.phrase_sequence = static_cast<int16_t>(counter);
    counter++;
    if (counter >= wrap)
        counter = 0;
}

// ---- rules -----------------------------------------------------------------------------------------

// The shared steps in their order, up to the counter: labour problem, walker slot (none for the buildings
// that keep none), road tile, labour seeker, staffing band and counter. True when a walker is due.
bool shared_steps_due(Building &b, int32_t id, int16_t *slot, int32_t figure_type, int32_t threshold,
                      const Delays &delays)
{
    labour_problem_step(b);
    // The order matters: while the walker is out there is no road search, no seeker and no
    // counting, so the delay runs from the walker's end and not from its departure.
    if ((slot && slot_busy(*slot, figure_type, id)) || !road_tile(b))
        return false;
    labour_seeker_step(b, id, threshold);
    const int32_t delay = delay_for(building_staffing_percent(b), delays);
    // The counter moves only when the staffing reaches a band; at no staffing it keeps its value.
    return delay >= 0 && counter_passes(b, delay);
}

// Runs one row of SERVICE_RULES: the shared steps, then the goods if the row asks for them, then
// the walker.
void service_building(Building &b, int32_t id, const ServiceRule &rule)
{
    if (!shared_steps_due(b, id, &b.agent, rule.figure_type, rule.threshold, rule.delays))
        return;
    if (rule.consumes_goods && !take_walker_goods(b))
        return;
    // Reset before the walker is made. If the figure store is full the slot becomes 0 and the
    // building counts its whole delay again.
    b.spawn_counter = 0;
    b.agent = static_cast<int16_t>(create_walker(b, id, rule.figure_type, rule.action, rule.roam));
}

// Tests two ranges of type numbers, so the order of the building types from the senates to the
// forums and among the palaces matters here.
bool is_taxman_building(int32_t type)
{
    return (type >= BUILD_SENATE1 && type <= BUILD_FORUM2) ||
           (type >= BUILD_PALACE1 && type <= BUILD_PALACE3);
}

// Of the government buildings only the forums send taxmen, and only while the city's palace is staffed.
void government_building(Building &b, int32_t id)
{
    if (!shared_steps_due(b, id, &b.agent, FIG_TAXMAN, SEEKER_THRESHOLD, DELAYS_ADMIN))
        return;
    // Stands after the shared steps on purpose of effect: senates and palaces still report labour
    // problems, send seekers and count, but stop here.
    if (b.type != BUILD_FORUM1 && b.type != BUILD_FORUM2)
        return;
    const int32_t palace = city_current().palace_id;
    // Leaving here keeps the counter above the delay, so a forum with staff sends its taxman in
    // the first pass in which the palace has staff.
    if (!building_id_valid(palace) || building_staffing_percent(g_buildings[palace]) <= 0)
        return;
    b.spawn_counter = 0;
    b.agent = static_cast<int16_t>(create_walker(b, id, FIG_TAXMAN, ACTION_LEAVE, false));
}

// A type added to the temples must fall inside the range or be named here, or generate_for will
// not run the temple rule for it; festival_look uses the same test.
bool is_temple(int32_t type)
{
    return (type >= BUILD_TEMP_OSIRIS_SMALL && type <= BUILD_TEMP_BAST_LARGE) || type == BUILD_TEMP_SMALL5 ||
           type == BUILD_TEMP_LARGE5;
}

// Follows the shared steps by hand instead of through shared_steps_due, because large temples need
// another road search and unstaffed types a fixed delay.
void temple(Building &b, int32_t id)
{
    // Only a part with no previous part acts, so a temple of several linked parts keeps one
    // counter and one priest.
    if (b.prev_part != 0)
        return;
    labour_problem_step(b);
    if (slot_busy(b.agent, FIG_PRIEST, id))
        return;
    const bool large = b.type >= BUILD_TEMP_OSIRIS_LARGE && b.type <= BUILD_TEMP_BAST_LARGE;
    // Large temples search for a road by their variant, the others by their size. Either search
    // must come before the seeker and the priest, which start at the tile found.
    if (!(large ? map_road_access_long(b.x, b.y, b.variant) : road_tile(b)))
        return;
    labour_seeker_step(b, id, SEEKER_THRESHOLD);
    // A model that needs no workers skips the staffing band altogether and gets the fixed 7, so
    // its priest is due in the eighth counted pass.
    const int32_t delay = building_model_get(b.type).laborers <= 0
                              ? TEMPLE_DELAY_UNSTAFFED
                              : delay_for(building_staffing_percent(b), DELAYS_TEMPLE);
    if (delay < 0 || !counter_passes(b, delay))
        return;
    b.spawn_counter = 0;
    const int32_t fid = create_walker(b, id, FIG_PRIEST, ACTION_ROAM, true);
    b.agent = static_cast<int16_t>(fid);
    const int32_t god = building_temple_god(id);
    // A phrase is taken only for a priest that was really created and a temple with a god;
    // otherwise no counter moves.
    if (fid && god >= 0)
        take_phrase(figure_array[fid], PRIEST_PHRASE_GROUP + god, PHRASE_WRAP_SHORT);
}

// Works like a service building, but also needs water, and its staffing counts for less on poor
// ground.
void large_well(Building &b, int32_t id)
{
    // Must come first, because it renews water_sup, which the test below reads.
    well_update_state(id);
    labour_problem_step(b);
    if (slot_busy(b.agent, FIG_WATER_CARRIER, id) || !road_tile(b) || !b.water_sup)
        return;
    labour_seeker_step(b, id, SEEKER_THRESHOLD);
    int32_t percent = building_staffing_percent(b);
    // A fully staffed well on a tile below 30 counts as 50 %, so its delay is 7 instead of 1. A
    // staffing of 1 % is halved to 0 and sends nobody.
    if (desirability_grid[b.grid_offset] < WELL_DESIRABILITY_GOOD)
        percent /= 2;
    const int32_t delay = delay_for(percent, DELAYS_WELL);
    if (delay < 0 || !counter_passes(b, delay))
        return;
    b.spawn_counter = 0;
    b.agent = static_cast<int16_t>(create_walker(b, id, FIG_WATER_CARRIER, ACTION_ROAM, true));
}

// Has no labour or staffing steps: a free slot, a road and a population above 0 are enough.
void mission(Building &b, int32_t id)
{
    if (slot_busy(b.agent, FIG_MISSIONARY, id) || !road_tile(b))
        return;
    CityRecord &city = city_current();
    if (city.population <= 0)
        return;
    // Set before the counter is tested, so native_chief may start sending even before this
    // mission's next missionary leaves.
    city.native_mission_flag = 1;
    if (!counter_passes(b, MISSION_DELAY))
        return;
    b.spawn_counter = 0;
    b.agent = static_cast<int16_t>(create_walker(b, id, FIG_MISSIONARY, ACTION_ROAM, true));
}

// One patrician a pass for the whole city, from the first rich house whose counter has passed.
void rich_house(Building &b, int32_t id)
{
    // The counter is tested before patrician_sent, so houses go on counting when another has
    // already sent. If two houses are due together, the lower id sends now and the other, still
    // above 40, can send in the next pass.
    if (!road_tile(b) || !counter_passes(b, PATRICIAN_DELAY) || patrician_sent)
        return;
    b.spawn_counter = 0;
    patrician_sent = true;
    create_walker_at(b, id, FIG_PATRICIAN, ACTION_ROAM, true, search_result_tile.x, search_result_tile.y,
                     DIRECTION_PATRICIAN);
}

// Training schools send entertainers to the venues at their rate, whatever they already have out.
void training_school(Building &b, int32_t id, int32_t figure_type, const Delays &delays)
{
    // The null slot skips the check for a walker already out, so only the staffing and the delay
    // limit the rate.
    if (!shared_steps_due(b, id, nullptr, figure_type, SEEKER_THRESHOLD, delays))
        return;
    b.spawn_counter = 0;
    const int32_t fid = create_walker(b, id, figure_type, ACTION_LEAVE, false);
    // Only the juggling school records its walker, and since no slot was passed above, the record
    // does not hold back the next one.
    if (b.type == BUILD_JUGGLING_TRAIN)
        b.agent = static_cast<int16_t>(fid);
}

// Venue k (0 juggler, 1 musician, 2 dancer) sends a street entertainer when its show has days left and
// none of that kind is out.
bool venue_sends(Building &b, int32_t id, int32_t kind)
{
    if (b.show_days[kind] == 0 || b.links[kind] != 0)
        return false;
    // Adding the kind to FIG_JUGGLER relies on the juggler, musician and dancer figure types being
    // consecutive in that order.
    b.links[kind] = static_cast<int16_t>(create_walker(b, id, FIG_JUGGLER + kind, ACTION_VENUE_ROAM, true));
    return true;
}

// A juggler stage keeps its one walker in agent, while the other two venues keep one walker for
// each kind in links, at the index used by show_days.
void venue(Building &b, int32_t id)
{
    labour_problem_step(b);
    // Only the main part goes on, so the counter, links and show days of a venue with several
    // parts are kept in one place.
    if (building_main_part(id) != id)
        return;
    Delays delays = DELAYS_HEALTH;
    if (b.type == BUILD_JUGGLER) {
        if (slot_busy(b.agent, FIG_JUGGLER, id))
            return;
    } else if (b.type == BUILD_MUSICIAN) {
        // With both kinds out there is nobody to send, so the seeker and the counter rest as well.
        if (b.links[0] && b.links[1])
            return;
    } else {
        if (b.links[0] && b.links[1] && b.links[2])
            return;
        delays = DELAYS_DANCER_VENUE;
    }
    if (!road_tile(b))
        return;
    labour_seeker_step(b, id, SEEKER_THRESHOLD);
    const int32_t delay = delay_for(building_staffing_percent(b), delays);
    if (delay < 0 || !counter_passes(b, delay))
        return;
    bool sent = false;
    if (b.type == BUILD_JUGGLER) {
        if (b.show_days[0] > 0) {
            b.agent = static_cast<int16_t>(create_walker(b, id, FIG_JUGGLER, ACTION_VENUE_ROAM, true));
            sent = true;
        }
    } else if (b.type == BUILD_MUSICIAN) {
        // The second call runs only when the first sends nothing: at most one walker a pass, the
        // juggler before the musician.
        sent = venue_sends(b, id, 0) || venue_sends(b, id, 1);
    } else {
        for (int32_t kind = 0; kind < 3; kind++)
            sent = venue_sends(b, id, kind) || sent;
    }
    // Without a show to play the counter stays above the delay, so the walker leaves with the next show.
    if (sent)
        b.spawn_counter = 0;
}

// The goods are taken only once the shared steps say a walker is due, so a waiting house does not
// use up stock.
void senet_house(Building &b, int32_t id)
{
    if (!shared_steps_due(b, id, &b.agent, FIG_BULLFIGHTER, SEEKER_THRESHOLD, DELAYS_SENET) ||
        !take_walker_goods(b))
        return;
    b.spawn_counter = 0;
    b.agent = static_cast<int16_t>(create_walker(b, id, FIG_BULLFIGHTER, ACTION_VENUE_ROAM, true));
}

// Sends no sentry itself: it raises sentries_wanted, places its ballista and seeks labour. Any
// staff at all is enough, without bands or a counter.
void tower(Building &b, int32_t id)
{
    labour_problem_step(b);
    if (!road_tile(b))
        return;
    labour_seeker_step(b, id, SEEKER_THRESHOLD);
    if (b.employees <= 0)
        return;
    // The ballista is made only when agent is not 0, and at the tower's own tile instead of the
    // road tile. The test comes before slot_busy, which may clear agent.
    if (b.agent_3 == 0 && b.agent != 0)
        b.agent_3 =
            static_cast<int16_t>(create_walker_at(b, id, FIG_BALLISTA, ACTION_LEAVE, false, b.x, b.y, 0));
    if (!slot_busy(b.agent, FIG_WALLGUY, id))
        sentries_wanted = SENTRIES_WANTED_SET;
}

// Has no labour problem step and no walker slot; the delay alone sets how often it sends someone.
void barracks(Building &b, int32_t id)
{
    if (!road_tile(b))
        return;
    labour_seeker_step(b, id, SEEKER_THRESHOLD_HIGH);
    const int32_t delay = delay_for(building_staffing_percent(b), DELAYS_BARRACKS);
    if (delay < 0 || !counter_passes(b, delay))
        return;
    b.spawn_counter = 0;
    // Searches again so that search_result_tile holds the barracks' own road tile when the two
    // calls below run.
    road_tile(b);
    // Towers come first: a soldier is recruited only when no sentry was sent, so one due pass
    // tries for a soldier at most once.
    if (!wallguy_send_to_tower(id))
        formation_recruit_soldier(id);
}

// For buildings that need workers but send no walker from this pass: only the labour mark and the
// seeker are left.
void staffed_no_walker(Building &b, int32_t id)
{
    labour_problem_step(b);
    if (road_tile(b))
        labour_seeker_step(b, id, SEEKER_THRESHOLD_HIGH);
}

// A hut sends its natives only while it is linked to a chief's hut: its sub-type names that building.
void native_hut(Building &b, int32_t id)
{
    // The low bit of the tile's random value picks the look: 6 gives the first picture, 7 the
    // second. It is written in each pass, whether or not the hut sends anyone.
    image_grid[b.grid_offset] =
        sprite_group_first_image(IMAGE_GROUP_NATIVE_HUT) + (random_grid[b.grid_offset] & 1);
    // Natives need a free tile beside the hut and no road. The search comes last, after the
    // cheaper tests, and create_walker starts the native at the tile in search_result_tile.
    if (slot_busy(b.agent, FIG_BARBARIAN, id) || b.sub_type <= 0 || !map_free_tile_around(b.x, b.y, b.size))
        return;
    if (!counter_passes(b, NATIVE_HUT_DELAY))
        return;
    b.spawn_counter = 0;
    b.agent = static_cast<int16_t>(create_walker(b, id, FIG_BARBARIAN, ACTION_NATIVE, false));
}

// Writes the chief's 2 x 2 picture, the third of the hut group, in each pass, but sends a walker
// only after a mission has set native_mission_flag.
void native_chief(Building &b, int32_t id)
{
    map_building_tiles_add(id, b.x, b.y, 2, 2, sprite_group_first_image(IMAGE_GROUP_NATIVE_HUT) + 2,
                           TERRAIN_BUILDING);
    if (city_current().native_mission_flag <= 0)
        return;
    if (slot_busy(b.agent, FIG_BARB_DONKEY, id) || !map_free_tile_around(b.x, b.y, b.size))
        return;
    if (!counter_passes(b, NATIVE_CHIEF_DELAY))
        return;
    b.spawn_counter = 0;
    b.agent = static_cast<int16_t>(create_walker(b, id, FIG_BARB_DONKEY, ACTION_NATIVE, false));
}

// A producer type not covered here would fall through to the switch in generate_for, which has no
// case for it and would do nothing.
bool is_producer(int32_t type)
{
    return (type >= BUILD_BARLEY_FARM && type <= BUILD_HUNTING_LODGE) || type == BUILD_GOLD_MINE ||
           type == BUILD_GEM_MINE || (type >= BUILD_CARPENTER_LODGE && type <= BUILD_STONEMASON_LODGE) ||
           type == BUILD_MEAT_FARM || type == BUILD_REED_FARM || type == BUILD_FIGS_FARM ||
           type == BUILD_PAPYRUS_WORKSHOP || type == BUILD_BRICK_MAKER || type == BUILD_CHARIOT_BUILDER ||
           type == BUILD_GRANITE_QUARRY || type == BUILD_COPPER_MINE || type == BUILD_SANDSTONE_QUARRY;
}

bool is_water_building(int32_t type)
{
    return type == BUILD_SHIPYARD || type == BUILD_DOCK || type == BUILD_FISHING_WHARF ||
           type == BUILD_FERRY || type == BUILD_TRANSPORT_WHARF || type == BUILD_WARSHIP_WHARF ||
           type == BUILD_DOCK2;
}

// Picks one rule for each building. The table and range tests come before the switch, so a type
// that matches one of them never reaches a case below.
void generate_for(Building &b, int32_t id)
{
    const int32_t type = b.type;
    if (const ServiceRule *rule = service_rule(type)) {
        service_building(b, id, *rule);
    } else if (is_taxman_building(type)) {
        government_building(b, id);
    } else if (is_temple(type)) {
        temple(b, id);
    } else if (type >= BUILD_HOUSE15 && type <= BUILD_HOUSE20) {
        rich_house(b, id);
    } else if (is_producer(type)) {
        producer_generate_walkers(id);
    } else if (is_water_building(type)) {
        water_building_generate_walkers(id);
    } else {
        switch (type) {
        case BUILD_LARGE_WELL:
            large_well(b, id);
            break;
        case BUILD_MISSION:
            mission(b, id);
            break;
        case BUILD_JUGGLING_TRAIN:
            training_school(b, id, FIG_JUGGLER, DELAYS_HEALTH);
            break;
        case BUILD_MUSICIAN_TRAIN:
            training_school(b, id, FIG_MUSICIAN, DELAYS_HEALTH);
            break;
        case BUILD_DANCER_TRAIN:
            training_school(b, id, FIG_DANCER, DELAYS_DANCER_TRAIN);
            break;
        case BUILD_BULL_FIGHTING_TRAIN:
            training_school(b, id, FIG_BULLFIGHTER, DELAYS_BULLFIGHTER_TRAIN);
            break;
        case BUILD_JUGGLER:
        case BUILD_MUSICIAN:
        case BUILD_DANCER:
            venue(b, id);
            break;
        case BUILD_SENET_HOUSE:
            senet_house(b, id);
            break;
        case BUILD_MUD_TOWER:
        case BUILD_BRICK_TOWER:
        case BUILD_STONE_TOWER:
            tower(b, id);
            break;
        case BUILD_BARRACKS:
            barracks(b, id);
            break;
        case BUILD_FORT:
            // A fort has no road, labour or counter steps here; it only brings its formation into
            // line.
            formation_sync_with_fort(id);
            break;
        case BUILD_WATERLIFT:
        case BUILD_MILITARY_ACADEMY:
        case BUILD_MILITARY_ACADEMY2:
        case BUILD_MILITARY_ACADEMY3:
            staffed_no_walker(b, id);
            break;
        case BUILD_NATIVE_HUT:
            native_hut(b, id);
            break;
        case BUILD_NATIVE_CHEIF:
            native_chief(b, id);
            break;
        case BUILD_NATIVE_FEILD:
            building_animate_step(id);
            break;
        case BUILD_PEASANT_HOUSE:
            work_camp_spawn_laborer(id);
            break;
        case BUILD_MARKET:
        case BUILD_MARKET2:
            market_generate_walkers(id);
            break;
        case BUILD_WAREHOUSE:
        case BUILD_WAREHOUSE2:
            storage_yard_generate_walker(id);
            break;
        case BUILD_GRANARY:
        case BUILD_GRANARY2:
            granary_generate_walker(id);
            break;
        default:
            // Types without a rule end here and send nothing.
            break;
        }
    }
}

// ---- festival walkers ------------------------------------------------------------------------------

// The four groups of buildings that send festival walkers, with their shares of the festival in percent.
// The dancers' pavilion stands twice in the entertainment group: it counts twice towards the group's
// walkers and may send two of them.
constexpr int32_t FESTIVAL_GROUP_COUNT = 4;
// The four shares add up to 100.
constexpr int32_t FESTIVAL_GROUP_SHARE[FESTIVAL_GROUP_COUNT] = {15, 20, 30, 35};
struct FestivalGroup {
    // Unused places hold 0, so loops must stop at count and not at the size of the array.
    int16_t types[10];
    int32_t count;
};
// clang-format off
constexpr FestivalGroup FESTIVAL_GROUPS[FESTIVAL_GROUP_COUNT] = {
    {{BUILD_SCHOOL, BUILD_LIBRARY}, 2},
    {{BUILD_HOUSE15, BUILD_HOUSE16, BUILD_HOUSE17, BUILD_HOUSE18, BUILD_HOUSE19, BUILD_HOUSE20}, 6},
    {{BUILD_TEMP_OSIRIS_SMALL, BUILD_TEMP_RA_SMALL, BUILD_TEMP_PTAH_SMALL, BUILD_TEMP_SETH_SMALL,
      BUILD_TEMP_BAST_SMALL, BUILD_TEMP_OSIRIS_LARGE, BUILD_TEMP_RA_LARGE, BUILD_TEMP_PTAH_LARGE,
      BUILD_TEMP_SETH_LARGE, BUILD_TEMP_BAST_LARGE}, 10},
    {{BUILD_JUGGLER, BUILD_MUSICIAN, BUILD_DANCER, BUILD_SENET_HOUSE, BUILD_JUGGLING_TRAIN,
      BUILD_MUSICIAN_TRAIN, BUILD_DANCER}, 7},
};
// clang-format on

bool takes_part_in_festival(int32_t id)
{
    // Staff and residents are read from the main part, so the parts of one building give the same
    // answer.
    const Building &main = building_get(building_main_part(id));
    if (main.house_class != 0)
        return main.pop > 0;
    return main.employees > 0;
}

// How a festival walker appears: the figure type it is shown as, its phrase group (0 for none) and
// where that group's counter wraps.
struct FestivalLook {
    int32_t figure_type;
    int32_t phrase_group;
    int32_t wrap;
};

// Shared by festival_priest_create and festival_priest_phrase_group, so the group reported is the
// one a new walker would take.
FestivalLook festival_look(const Building &b, int32_t id)
{
    switch (b.type) {
    case BUILD_MUSICIAN:
    case BUILD_MUSICIAN_TRAIN:
        return {FIG_MUSICIAN, 264, PHRASE_WRAP_LONG};
    case BUILD_JUGGLER:
    case BUILD_SENET_HOUSE:
    case BUILD_JUGGLING_TRAIN:
        return {FIG_JUGGLER, 263, PHRASE_WRAP_LONG};
    case BUILD_DANCER:
    case BUILD_DANCER_TRAIN:
        return {FIG_DANCER, 265, PHRASE_WRAP_SHORT};
    case BUILD_SCHOOL:
    case BUILD_LIBRARY:
        return {FIG_TEACHER, 271, PHRASE_WRAP_LONG};
    default:
        if (is_temple(b.type)) {
            const int32_t god = building_temple_god(id);
            return {FIG_PRIEST, god >= 0 ? PRIEST_PHRASE_GROUP + god : 0, PHRASE_WRAP_SHORT};
        }
        // What is left of the festival groups here are the houses, whose walkers look like
        // patricians.
        return {FIG_PATRICIAN, 257, PHRASE_WRAP_LONG};
    }
}

} // namespace

void building_figure_generate()
{
    // Comes before the buildings run, so a tower that still lacks its sentry puts the value back
    // to 2 in this same pass.
    if (sentries_wanted > 0)
        sentries_wanted--;
    patrician_sent = false;
    // This and the market start run before any building, the farm call after the last one, as they
    // belong to the pass as a whole and not to one building.
    lodges_recount_craftsmen();
    market_pass_start();
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        // Clears the labour mark of the pass before; warehouse spaces keep their spawn_state.
        if (b.type != BUILD_WAREHOUSE_SPACE)
            b.spawn_state = 0;
        generate_for(b, id);
    }
    farm_double_harvest_pass_end();
}

void building_labor_seeker_spawn(int32_t building_id)
{
    // No seeker leaves for an invalid id, for a floodplain farm or while the city has no
    // population.
    if (!building_id_valid(building_id) || building_is_floodplain_farm(building_id) ||
        city_current().population <= 0)
        return;
    Building &b = g_buildings[building_id];
    // A filled slot ends the call in either case: a stale seeker is only cleared here, and the new
    // one can leave at the next call.
    if (b.second_agent != 0) {
        const Figure &seeker = *figure_get(b.second_agent);
        if (seeker.state == FIGURE_STATE_FREE || seeker.type != FIG_GHOST)
            b.second_agent = 0;
        if (seeker.home_building != building_id)
            b.second_agent = 0;
        return;
    }
    // The seeker starts at the caller's tile, but creating it may move the search result. Putting
    // it back lets the caller send its own walker from the same road tile.
    const SearchResultTile saved = search_result_tile;
    b.second_agent = static_cast<int16_t>(create_walker(b, building_id, FIG_GHOST, ACTION_ROAM, true));
    search_result_tile = saved;
}

// First works out how many walkers each group owes, then goes through the buildings by id and lets
// them send until the numbers are used up, so low ids come first.
void festival_send_priests(int32_t count)
{
    int32_t wanted[FESTIVAL_GROUP_COUNT];
    int32_t carry = 0;
    for (int32_t g = 0; g < FESTIVAL_GROUP_COUNT; g++) {
        // With count 20 the shares are 3, 4, 6 and 7. Division rounds down: count 10 gives 1, 2, 3
        // and 3, which is 9 in all.
        const int32_t share = count * FESTIVAL_GROUP_SHARE[g] / 100 + carry;
        carry = 0;
        int32_t available = 0;
        for (int32_t i = 0; i < FESTIVAL_GROUPS[g].count; i++)
            available += building_working_by_type[FESTIVAL_GROUPS[g].types[i]];
        if (available > share)
            available = share;
        else
            carry = share - available;
        wanted[g] = available;
    }
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || !takes_part_in_festival(id))
            continue;
        // Ends the walk early once no group is owed anything.
        if (wanted[0] == 0 && wanted[1] == 0 && wanted[2] == 0 && wanted[3] == 0)
            return;
        for (int32_t g = 0; g < FESTIVAL_GROUP_COUNT; g++) {
            for (int32_t i = 0; i < FESTIVAL_GROUPS[g].count && wanted[g] > 0; i++) {
                if (FESTIVAL_GROUPS[g].types[i] != b.type)
                    continue;
                // There is no break after this, so a dancers' pavilion matches its second entry
                // too and is called twice while its group still has walkers left.
                festival_priest_create(id);
                wanted[g]--;
            }
        }
    }
}

void festival_priest_create(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    Building &b = g_buildings[building_id];
    if (!road_tile(b))
        return;
    const int32_t fid = create_walker(b, building_id, FIG_FESTIVAL_PRIEST, ACTION_LEAVE, false);
    // Takes the place of any walker noted here. As the type is FIG_FESTIVAL_PRIEST, slot_busy does
    // not accept it for another type and clears it, so it does not hold back the ordinary walker.
    b.agent = static_cast<int16_t>(fid);
    if (!fid)
        return;
    Figure &f = figure_array[fid];
    f.wait_ticks = 0;
    const FestivalLook look = festival_look(b, building_id);
    // The figure's own type stays FIG_FESTIVAL_PRIEST; the type it is to look like travels in
    // resource.
    f.resource = static_cast<uint8_t>(look.figure_type);
    if (look.phrase_group)
        take_phrase(f, look.phrase_group, look.wrap);
}

// Returns the index into Delays::by_band: 99 gives 1, anything over 100 still gives 0, and 0 gives
// -1, which callers must check before indexing.
int32_t staffing_band(int32_t percent)
{
    if (percent >= 100)
        return 0;
    if (percent >= 75)
        return 1;
    if (percent >= 50)
        return 2;
    if (percent >= 25)
        return 3;
    return percent >= 1 ? 4 : -1;
}

int32_t building_staffing_percent(const Building &b)
{
    // Five employees where the model asks for ten make 50 %, which is band 2.
    return calc_percentage(b.employees, building_model_get(b.type).laborers);
}

int32_t festival_priest_phrase_group(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return 0;
    // Only looks the group up; no phrase counter moves.
    return festival_look(g_buildings[building_id], building_id).phrase_group;
}

// The first shared steps for buildings whose rules stand elsewhere. On true, search_result_tile
// holds the road tile for the caller's walker; on false, no seeker was tried.
bool building_spawn_road_steps(int32_t building_id, int32_t seeker_threshold)
{
    Building &b = building_get(building_id);
    labour_problem_step(b);
    if (!road_tile(b))
        return false;
    labour_seeker_step(b, building_id, seeker_threshold);
    return true;
}

int32_t building_staffing_percent(int32_t building_id)
{
    return building_staffing_percent(building_get(building_id));
}

int32_t figures_count_at_home(int32_t building_id, int32_t figure_type)
{
    int32_t count = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        // Adds 1 for each match. Only living figures count, which is stricter than slot_busy,
        // where any state but free will do.
        count += f.state == FIGURE_STATE_ALIVE && f.type == figure_type && f.home_building == building_id;
    }
    return count;
}

void well_update_state(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    Building &b = g_buildings[building_id];
    if (b.state != BUILDING_STATE_IN_USE)
        return;
    bool groundwater = false;
    for (int32_t dy = 0; dy < 2; dy++)
        for (int32_t dx = 0; dx < 2; dx++) {
            // The checked offset is negative for a tile off the map, which then counts as dry.
            const int32_t offset = map_grid_offset_checked(b.x + dx, b.y + dy);
            // One tile of the four with groundwater is enough.
            groundwater = groundwater || (offset >= 0 && (terrain_grid[offset] & TERRAIN_GROUNDWATER));
        }
    b.water_sup = groundwater ? 1 : 0;
    // Without staff or water the well keeps the picture it has; water_sup is already up to date by
    // then.
    if (b.employees == 0 || !b.water_sup)
        return;
    // From a desirability of 30 the well takes the picture two places further on, the same limit
    // at which large_well stops halving its staffing.
    const int32_t image = sprite_group_first_image(WELL_IMAGE_GROUP) +
                          (desirability_grid[b.grid_offset] >= WELL_DESIRABILITY_GOOD ? 2 : 0);
    map_building_tiles_add(building_id, b.x, b.y, 2, 2, image, TERRAIN_BUILDING);
}
