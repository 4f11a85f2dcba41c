// Caravan followers, petty crime, thieves and rioters.

#include "figure/figure_crime.h"

#include "cityview/city_view.h"
#include "core/calc.h"
#include "core/random.h"
#include "figure/enemy_army.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/settings_record.h"
#include "sim/city_finance.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"

#include <algorithm>
#include <iterator>

namespace
{

// Drives caravan followers, petty criminals, thieves and rioters, each call acting on
// current_figure_id: it advances the animation, acts on the action state and ends by choosing the
// image. A follower takes its cue from the line ahead of it, and a petty criminal just waits out
// its time. A thief lurks, picks a building with money and robs it on arrival, or runs off once
// the contact code has given it a cart's load. A rioter gathers, marches on a building ranked by
// the army code and chooses again on arrival. Fights and corpses go to the shared combat routines,
// and robberies are booked in the current city's record.
constexpr int32_t FOLLOWER_FRAMES = 12;
constexpr int32_t SIMPLE_CRIME_FRAMES = 64;
constexpr int32_t THIEF_FRAMES = 12;
constexpr int32_t RIOTER_GATHER_FRAMES = 32;
constexpr int32_t RIOTER_MARCH_FRAMES = 12;
constexpr int32_t CRIMINAL_ALARM_TICKS = 10;
constexpr int16_t RIOTER_ROAM_LENGTH = 480;
// Palaces by kind, and the warning each shows when robbed.
constexpr int PALACE_SECOND_KIND = 184;
constexpr int32_t WARNING_PALACE_ROBBED_FIRST_KIND = 197;
constexpr int32_t WARNING_PALACE_ROBBED_SECOND_KIND = 198;
constexpr int32_t WARNING_PALACE_ROBBED_PALACE = 102;
// The attack and gathering frames of a rioter.
constexpr int32_t rioter_frames[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1};

uint8_t next_frame(uint8_t frame, int32_t frames)
{
    // Wraps to 0 after the last frame: with 12 frames, 11 is followed by 0.
    return static_cast<uint8_t>(frame + 1 >= frames ? 0 : frame + 1);
}

// The facing relative to the view, 0..7.
int32_t view_facing(int32_t direction)
{
    // Adding 8 brings a negative difference back into range: direction 1 in orientation 6 gives
    // -5, then 3.
    const int32_t facing = direction - view_orientation;
    return facing < 0 ? facing + 8 : facing;
}

// Followers and rioters keep facing the way they went once their walk has ended.
int32_t view_facing_kept(const Figure &f)
{
    // Direction values from FIGURE_DIRECTION_ARRIVED up report how the walk stands and are no
    // headings, so they must not reach the image offset.
    return view_facing(f.direction < FIGURE_DIRECTION_ARRIVED ? f.direction : f.previous_direction);
}

int32_t rioter_frame(int32_t index)
{
    // The mask works as a remainder only because the table has 16 entries; another length must
    // also be a power of two.
    return rioter_frames[index & (std::size(rioter_frames) - 1)];
}

int32_t thief_share()
{
    // The clamp keeps the index inside the five entries of the table. Difficulty 2 takes 9
    // percent.
    return thief_share_percent[std::clamp<int32_t>(settings_record.difficulty, 0, 4)];
}

int32_t palace_robbed_warning(int32_t type)
{
    if (type >= 84 && type <= 87)
        return WARNING_PALACE_ROBBED_FIRST_KIND;
    if (type == PALACE_SECOND_KIND)
        return WARNING_PALACE_ROBBED_SECOND_KIND;
    if (type >= BUILD_PALACE1 && type <= BUILD_PALACE3)
        return WARNING_PALACE_ROBBED_PALACE;
    // No warning for this type; the caller then shows none.
    return 0;
}

// The robbery's message in the city's list: the robbed building's type (0 for a cart) and the place, which
// the message's go-to button shows. Thieves come in bands: the first robbery pops up, and those of the next
// twelve months only enter the list, as fires and collapses do.
void robbery_message(int32_t type, int32_t grid_offset)
{
    // While the cool-down runs, the message is still posted below, only without the popup request.
    // The count is not lowered here.
    if (city_message_throttle_months[THROTTLE_ROBBERY] <= 0) {
        city_message_popup_request = 1;
        city_message_throttle_months[THROTTLE_ROBBERY] = ROBBERY_POPUP_MONTHS;
    }
    city_message_post(MESSAGE_ROBBERY, type, grid_offset, nullptr);
}

// The thief reached its target.
void thief_rob(const Figure &f)
{
    const int32_t target = f.destination_building;
    // The building was chosen before the walk and may have gone since, so it is tested again on
    // arrival.
    if (!building_id_valid(target) || g_buildings[target].state != BUILDING_STATE_IN_USE)
        return;
    CityRecord &city = city_current();
    const int32_t share = thief_share();
    if (building_is_mansion(target)) {
        const int32_t taken = calc_percent_of(city.personal_savings, share);
        // Nothing taken means nothing counted: no robbery, no theft and no warning.
        if (taken == 0)
            return;
        city.robberies++;
        city.personal_savings -= taken;
        city.savings_lost_this_year += taken;
        city_warning_show(WARNING_MANSION_ROBBED);
        city.thefts++;
    } else if (building_is_palace(target)) {
        const Building &palace = g_buildings[target];
        // The palace's stored_funds only measure the share; the money itself leaves the city
        // treasury below.
        const int32_t taken = calc_percent_of(palace.stored_funds, share);
        if (taken == 0)
            return;
        building_update_stored_funds();
        city.loss_count_this_year++;
        city.robberies++;
        // The sum is formed in 64 bits, so it cannot overflow before it is held to the 32-bit
        // range.
        city.losses_this_year = calc_saturate_i32(int64_t{city.losses_this_year} + taken);
        city.robbed_funds = calc_saturate_i32(int64_t{city.robbed_funds} + taken);
        city.treasury = calc_saturate_i32(int64_t{city.treasury} - taken);
        if (const int32_t warning = palace_robbed_warning(palace.type))
            city_warning_show(warning);
        robbery_message(palace.type, palace.grid_offset);
        city.thefts++;
    }
}

// The thief got away with a cart's load.
void thief_ran_off(const Figure &f)
{
    // The cart was already removed at contact, so this only books the fixed loss, and the treasury
    // is not touched here. A thief killed before its run ends never gets this far, and no loss is
    // booked.
    CityRecord &city = city_current();
    city.loss_count_this_year++;
    city.robberies++;
    city.losses_this_year = calc_saturate_i32(int64_t{city.losses_this_year} + THIEF_CART_LOSS);
    city.robbed_funds = calc_saturate_i32(int64_t{city.robbed_funds} + THIEF_CART_LOSS);
    city_warning_show(WARNING_CART_ROBBED);
    robbery_message(0, f.grid_offset);
}

void rioter_choose_target(int32_t id, Figure &f)
{
    // The search leaves the place to go to in search_result_tile, so it must be copied before
    // another search runs. With no building to attack the rioter is removed.
    const int32_t target = formation_army_first_priority_building();
    if (!target) {
        figure_mark_dead(id);
        return;
    }
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
    f.destination_building = static_cast<int16_t>(target);
    // The old route led to the former target, so it is dropped along with the destination.
    figure_route_free(id);
}

} // namespace

int32_t figure_follower_head(int32_t id)
{
    const int32_t leader = figure_get(id)->leader_figure;
    // An id outside the figure table gives 0. At most two links are followed, however long the
    // line is.
    if (leader <= 0 || leader >= MAX_FIGURES)
        return 0;
    const Figure &l = figure_array[leader];
    if (l.type == FIG_CARAVAN)
        return leader;
    if (l.type == FIG_VAN_FOLLOWER)
        return l.leader_figure > 0 && l.leader_figure < MAX_FIGURES ? l.leader_figure : 0;
    return 0;
}

int32_t thief_choose_target(int32_t id)
{
    const CityRecord &city = city_current();
    // Savings are what a mansion can lose and the treasury what a palace can lose; each kind is
    // left out when its source is empty.
    const bool savings = city.personal_savings > 0;
    const bool treasury = city.treasury > 0;
    if (!savings && !treasury)
        return 0;
    // The two arrays run in parallel: offsets feeds the route search, and the same index in
    // candidates gives the building. They are static, so their contents last only until the next
    // call.
    static int32_t candidates[MAX_BUILDINGS];
    static int32_t offsets[MAX_BUILDINGS];
    int32_t count = 0;
    for (int32_t b = 1; b < MAX_BUILDINGS; b++) {
        const Building &building = g_buildings[b];
        if (building.state == BUILDING_STATE_FREE || !building_is_palace_or_mansion(b))
            continue;
        if ((building_is_mansion(b) && !savings) || (building_is_palace(b) && !treasury))
            continue;
        // The building must hold money itself, even when the city has some.
        if (building.stored_funds <= 0)
            continue;
        candidates[count] = b;
        offsets[count] = map_grid_offset(building.access_x, building.access_y);
        count++;
    }
    if (count == 0)
        return 0;
    const int32_t chosen = figure_route_compute_to_any(id, offsets, count);
    // The search answers with a position counted from 1, and 0 for none: 3 means candidates[2].
    return chosen > 0 && chosen <= count ? candidates[chosen - 1] : 0;
}

void figure_van_follower_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.draw_apart = 0;
    f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
    f.anim_frame = next_frame(f.anim_frame, FOLLOWER_FRAMES);
    f.cart_image_id = 0;
    const int32_t leader_id = f.leader_figure;
    const Figure &head = *figure_get(figure_follower_head(id));
    const Figure &leader = *figure_get(leader_id);
    // A follower lives only as long as the figure directly ahead of it is a live caravan or
    // follower.
    if (leader_id <= 0 || leader_id >= MAX_FIGURES || leader.action_state == FIGURE_ACTION_DYING ||
        leader.state != FIGURE_STATE_ALIVE ||
        (leader.type != FIG_CARAVAN && leader.type != FIG_VAN_FOLLOWER)) {
        figure_mark_dead(id);
        return;
    }
    // The ferry state is read from the head, so the whole line stops following as soon as the
    // caravan queues or boards.
    const bool on_ferry = head.action_state == FIGURE_ACTION_ON_FERRY;
    const bool queued = head.action_state == FIGURE_ACTION_FERRY_QUEUE;
    if (!on_ferry && !queued)
        figure_follow_step(id, leader_id, 1);
    if (on_ferry) {
        f.image_id = 0;
        // Aboard, the follower has no image of its own and takes the draw_apart flag from the
        // figure ahead, which passes it down the line.
        f.draw_apart = leader.draw_apart ? 1 : 0;
        return;
    }
    if (queued)
        f.anim_frame = 0;
    // Each animation frame has eight images, one per facing: frame 3 with facing 2 is image 26 of
    // the group.
    f.image_id = sprite_group_first_image(FOLLOWER_GROUP) + 8 * f.anim_frame + view_facing_kept(f);
    f.draw_apart = 0;
}

void figure_simple_crime_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.anim_frame = next_frame(f.anim_frame, SIMPLE_CRIME_FRAMES);
    f.cart_image_id = 0;
    if (f.action_state == FIGURE_ACTION_DYING)
        figure_corpse_tick(id);
    f.wait_ticks++;
    // The criminal has no walk; it stays where it is until its count passes the limit.
    if (f.wait_ticks > SIMPLE_CRIME_TICKS) {
        figure_mark_dead(id);
        f.anim_frame = 0;
    }
    if (f.action_state == FIGURE_ACTION_DYING)
        f.image_id = sprite_group_first_image(THIEF_GROUP_DYING) + figure_dying_frame(f.wait_ticks);
    else
        f.image_id = sprite_group_first_image(THIEF_GROUP) + 8 * f.anim_frame;
}

void figure_thief_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.cart_image_id = 0;
    f.anim_frame = next_frame(f.anim_frame, THIEF_FRAMES);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    case THIEF_ACTION_LURKING:
        f.wait_ticks++;
        if (f.wait_ticks > THIEF_LURK_TICKS) {
            // Choosing also plans the route, so the destination fields set below must name the
            // same building.
            const int32_t target = thief_choose_target(id);
            if (target) {
                const Building &b = g_buildings[target];
                f.action_state = THIEF_ACTION_GOING_TO_ROB;
                f.destination_x = b.access_x;
                f.destination_y = b.access_y;
                f.destination_building = static_cast<int16_t>(target);
                f.wait_ticks = 0;
            } else {
                figure_mark_dead(id);
            }
        }
        break;
    case THIEF_ACTION_GOING_TO_ROB:
        // Thieves move at twice the speed class of their type.
        figure_move_by_speed(id, 2 * figure_speed_class(f.type));
        // Only arrival robs. A blocked or missing route ends the thief with nothing taken, and
        // after a robbery it is removed as well.
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            thief_rob(f);
            figure_mark_dead(id);
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            figure_mark_dead(id);
        }
        break;
    case THIEF_ACTION_RUNNING_OFF:
        // The contact code set this action and cleared the count, so the 11th call books the loss
        // and removes the thief.
        f.wait_ticks++;
        if (f.wait_ticks > THIEF_RUN_OFF_TICKS) {
            thief_ran_off(f);
            figure_mark_dead(id);
        }
        break;
    default:
        f.action_state = THIEF_ACTION_LURKING;
        random_generate();
        // A start of 0 to 9 spreads the thieves out: they choose a target after 32 to 41 calls
        // rather than all at once.
        f.wait_ticks = static_cast<int16_t>(random_state.random_a_15 % 10);
        break;
    }
    if (f.action_state == FIGURE_ACTION_DYING)
        f.image_id = sprite_group_first_image(THIEF_GROUP_DYING) + figure_dying_frame(f.wait_ticks);
    else
        f.image_id = sprite_group_first_image(THIEF_GROUP) + 8 * f.anim_frame + view_facing(f.direction);
}

void figure_rioter_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    CityRecord &city = city_current();
    // Each rioter adds itself on each call, so the count is one of calls and not of new rioters.
    city.rioters++;
    // Only a rioter that no figure has targeted renews the alarm.
    if (f.targeted_by == 0)
        city.criminal_alarm = CRIMINAL_ALARM_TICKS;
    f.terrain_usage = TERRAIN_USAGE_ENEMY;
    f.roam_length = RIOTER_ROAM_LENGTH;
    f.cart_image_id = 0;
    f.draw_apart = 0;
    switch (f.action_state) {
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case RIOTER_ACTION_GATHERING:
        f.anim_frame = next_frame(f.anim_frame, RIOTER_GATHER_FRAMES);
        f.wait_ticks++;
        if (f.wait_ticks >= RIOTER_GATHER_TICKS) {
            // The action is set first; if no target is found, rioter_choose_target marks the
            // rioter dead.
            f.action_state = RIOTER_ACTION_MARCHING;
            rioter_choose_target(id, f);
        }
        break;
    case RIOTER_ACTION_MARCHING:
        f.anim_frame = next_frame(f.anim_frame, RIOTER_MARCH_FRAMES);
        figure_move_by_speed(id, figure_speed_class(f.type));
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            // On arrival the rioter stays on the march and takes the next building from the same
            // ranking.
            rioter_choose_target(id, f);
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            // wait_ticks is not cleared here, so a rioter that lost its way need not gather for
            // the full count before it chooses again.
            f.action_state = RIOTER_ACTION_GATHERING;
            figure_route_free(id);
        }
        break;
    default:
        // A rioter with any other action, such as one just created, starts by gathering.
        f.action_state = RIOTER_ACTION_GATHERING;
        break;
    }
    // Dying comes before the attack image, whatever the direction says. A gathering rioter's 32
    // frames are halved to fit the 16 table entries, so each is shown twice: frame 17 gives entry
    // 8, which is image 7.
    if (f.action_state == FIGURE_ACTION_DYING)
        f.image_id = sprite_group_first_image(RIOTER_GROUP_DYING) + figure_dying_frame(f.wait_ticks);
    else if (f.direction == FIGURE_DIRECTION_ATTACKING)
        f.image_id = sprite_group_first_image(RIOTER_GROUP_ATTACK) + rioter_frame(f.anim_frame);
    else if (f.action_state == RIOTER_ACTION_MARCHING)
        f.image_id = sprite_group_first_image(RIOTER_GROUP) + 8 * f.anim_frame + view_facing_kept(f);
    else
        f.image_id = sprite_group_first_image(RIOTER_GROUP_ATTACK) + rioter_frame(f.anim_frame / 2);
}
