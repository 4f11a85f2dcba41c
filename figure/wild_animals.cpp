// The wild animals' tick: the common frame of the six handlers, the prey's fear and flight, the
// predators' hunting, the crocodile's and hippo's weighted states, and every animal's picture.
#include "figure/wild_animals.h"

#include "audio/sound.h"
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "figure/herd_tables.h"
#include "figure/map_spiral.h"
#include "gfx/sprite_archive.h"
#include "map/map_directions.h"
#include "map/route_search.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "screens/command_window.h"
#include "sim/model_files.h"

#include <algorithm>

namespace
{

// The searches in prey_fear_update pass the length of this list as a literal 4, so a type added
// here is not looked for until that number is raised too.
constexpr int32_t THREATS[] = {FIG_HUNTER, FIG_CROC, FIG_HYENA, FIG_HIPPO};
// Fear passes between these species as well as within one: an antelope in flight also warns
// ostriches and birds near it. The searches pass the length as a literal 3.
constexpr int32_t HERD_MATES[] = {FIG_ANTELOPE, FIG_BIRDS, FIG_OSTRICH};
// A threat within 6 tiles puts prey on the alert, but it takes one within 2 tiles to start a
// flight. The gap between the two radii is where an animal stands and watches.
constexpr int32_t THREAT_ALERT_RADIUS = 6;
constexpr int32_t THREAT_FLEE_RADIUS = 2;
constexpr int32_t MATE_ALERT_RADIUS = 3;
constexpr int32_t MATE_FLEE_RADIUS = 1;
// Counted in calls of prey_fear_update, not in game ticks as such. The two agree in the alert
// states because the prey ticks call it there on each tick.
constexpr uint8_t CALM_AFTER_TICKS = 20;
constexpr int16_t SHOT_LIES_TICKS = 500;
constexpr int16_t NO_SPOT_WAIT = 100;
constexpr int32_t WATER_SEARCH_RADIUS = 5;
// The time limit of a chase grows with the search radius: a radius of 10 gives 180 ticks. The
// product is stored in a 16-bit wait_ticks, so the radius must stay at 1820 or less.
constexpr int32_t CHASE_TICKS_PER_TILE = 18;
constexpr int16_t HIPPO_HUNT_TICKS = 200;
constexpr int32_t SOUND_ACTION_ATTACK = 0;

// Picture groups.
constexpr int32_t BIRDS_GROUP = 153;
constexpr int32_t BIRDS_DYING_GROUP = 154;
// Each group number is a base, and the picture functions add small offsets to it for the other
// poses. The same offset means different poses for different animals: base + 1 is the lying
// antelope but the fighting hyena.
constexpr int32_t ANTELOPE_GROUP = 619;
constexpr int32_t OSTRICH_GROUP = 195;
constexpr int32_t HYENA_GROUP = 200;
constexpr int32_t CROC_GROUP = 62;
constexpr int32_t CROC_SWIM_DYING_GROUP = 600;
constexpr int32_t HIPPO_GROUP = 611;
constexpr int32_t HIPPO_DEBUG_GROUP = 618;

// What begin works out once per tick and the state functions share. f refers straight into
// figure_array, so changes are kept without copying back. cycle is true on the tick when the
// animation wraps, and swimming is measured before the move, so it describes the tile on which the
// tick began.
struct Frame {
    int32_t id;
    Figure &f;
    bool cycle;
    bool swimming;
};

int32_t image(int32_t group, int32_t offset)
{
    return sprite_group_first_image(group) + offset;
}

int32_t facing(const Figure &f)
{
    return figure_view_direction(f.direction, f.previous_direction);
}

bool figure_alive(int32_t id)
{
    // The state can still be alive while the figure plays its dying action, so callers to whom
    // that matters test action_state as well.
    return id > 0 && id < MAX_FIGURES && figure_array[id].state == FIGURE_STATE_ALIVE;
}

int32_t grid_at(int32_t x, int32_t y)
{
    // The result -1 stands for a tile off the map. Callers must test for it before they index a
    // grid.
    return map_tile_in_rect(x, y) ? map_grid_offset(x, y) : -1;
}

bool is_water_animal(const Figure &f)
{
    return f.type == FIG_CROC || f.type == FIG_HIPPO;
}

// Own tile and all eight neighbours water.
bool in_open_water(const Figure &f)
{
    // A neighbour off the map counts as not water, so an animal on the edge of the map is never
    // swimming. Beside a shore it also counts as on land, with land pictures and full speed.
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++) {
            const int32_t o = grid_at(f.tile_x + dx, f.tile_y + dy);
            if (o < 0 || !(terrain_grid[o] & TERRAIN_WATER))
                return false;
        }
    return true;
}

void set_destination(Figure &f, int32_t x, int32_t y)
{
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
}

int32_t draw15()
{
    // Each call steps the shared generator first, so two calls in one expression give two separate
    // draws, and an added or removed call shifts the draws that follow.
    random_generate();
    return random_state.random_a_15;
}

// Moves by the type's speed class, times is 2 for a run; a swimming crocodile or hippo moves every other
// tick only, unless its move keeps the whole speed in the water (the hippo's hunt).
void move(Frame &a, int32_t times, bool halved_in_water = true)
{
    // A swimming crocodile has an 11 tick cycle, so it moves on ticks 0, 2, 4, 6, 8 and 10, six
    // times in eleven. On a skipped tick direction keeps its old value, and the caller's tests
    // read that.
    if (halved_in_water && a.swimming && (a.f.anim_tick & 1))
        return;
    const int32_t speed = figure_speed_class(a.f.type);
    // Direction values from ARRIVED up are results and not compass directions. The test stops a
    // run whose first step arrives, and it holds an arrived animal still until its direction is
    // put back, which is why the arrival branches copy previous_direction.
    for (int32_t i = 0; i < times && a.f.direction < FIGURE_DIRECTION_ARRIVED; i++)
        figure_move_by_speed(a.id, speed);
}

// The common frame of the six handlers, before their action switch.
Frame begin(int32_t id)
{
    Figure &f = figure_array[id];
    const bool swimming = is_water_animal(f) && in_open_water(f);
    // This must come before the wrap test below. The state functions may set 12 for a crocodile,
    // and this brings it back to the 11 ticks of the swimming pictures on the next tick.
    if (swimming && f.type == FIG_CROC)
        f.anim_frames = 11;
    bool cycle = false;
    // The tick of the cycle comes from a saved game too: at the top of its width it starts the cycle again.
    f.anim_tick = f.anim_tick < INT32_MAX ? f.anim_tick + 1 : INT32_MAX;
    // The comparison is >= because a change of state may have lowered anim_frames below the
    // running tick. With anim_frames at 1 the tick goes from 0 to 1 and back to 0, so each game
    // tick then counts as a full cycle.
    if (f.anim_tick >= f.anim_frames) {
        f.anim_tick = 0;
        f.anim_frame++;
        cycle = true;
    }
    // These numbers match the route searches used to pick destinations: usage 6 for the water
    // animals and 5 for the others. If they differed, a spot found reachable could have no route
    // for the walk.
    f.terrain_usage = is_water_animal(f) ? 6 : 5;
    f.cross_country = 0;
    // Cleared on each tick, so a state that wants it must set it again after begin. An antelope
    // that is still appearing does so.
    f.draw_apart = 0;
    // Counts this animal once per handler call, also while it is hidden, shot or dying.
    city_current().animals++;
    f.anim_frame++;
    // Birds run through 50 steps, shown two to a picture, which gives 25 flight pictures. The test
    // comes after both possible increments, so the index is back in range before any picture is
    // chosen.
    if (f.anim_frame > (f.type == FIG_BIRDS ? 49 : 11))
        f.anim_frame = 0;
    // Prey forget their lodge when it stops being a working one. The type is tested besides the
    // state, so an id that now belongs to another kind of building is dropped as well.
    if (herd_prey_type(f.type) && f.hunting_lodge) {
        const Building &lodge = building_get(f.hunting_lodge);
        if (lodge.state != BUILDING_STATE_IN_USE || lodge.type != BUILD_HUNTING_LODGE || lodge.workers <= 0 ||
            lodge.shows == 0)
            f.hunting_lodge = 0;
    }
    return Frame{id, f, cycle, swimming};
}

// Shot: the death cry on the first tick, 500 ticks lying, then dying.
void shot(Frame &a)
{
    // Whoever sets the shot action must set wait_ticks to 0 with it, or the cry is skipped and the
    // lying pictures start part of the way through.
    if (a.f.wait_ticks == 0)
        figure_play_death_sound(a.id);
    // The count runs to 501 before the change, and it is not reset. The pictures that clamp
    // wait_ticks therefore stay on their last frame, and the hippo, which cries at 0 when it dies,
    // does not cry a second time.
    if (++a.f.wait_ticks > SHOT_LIES_TICKS)
        a.f.action_state = FIGURE_ACTION_DYING;
}

// Hidden until the countdown runs out. False: the tick ends here.
void appearing(Frame &a)
{
    // A count of 0 or less on entry ends the wait at once. The animal is still hidden on this last
    // tick, since image_id is cleared below in either case and the callers return without drawing.
    if (--a.f.wait_ticks <= 0) {
        a.f.anim_tick = 0;
        a.f.anim_frames = 8;
        a.f.action_state = ANIMAL_ACTION_START;
    }
    a.f.image_id = 0;
    if (a.f.type == FIG_ANTELOPE)
        a.f.draw_apart = 1;
}

const Formation &herd_of(const Figure &f)
{
    // The record is dereferenced at once, so the animal must belong to a formation that
    // formation_get can find.
    return *formation_get(f.formation);
}

// A new spot round the herd's target (birds: its home). Prey walk there in action 10, predators in 9;
// without one the animal waits 100 ticks.
bool choose_new_spot(Frame &a)
{
    // The low four bits choose which of the sixteen spots is tried first, so the members of a herd
    // spread out instead of all taking the first free one.
    const int32_t r = draw15();
    const Formation &herd = herd_of(a.f);
    const bool prey = herd_prey_type(a.f.type);
    const int32_t cx = a.f.type == FIG_BIRDS ? herd.home_x : herd.target_x;
    const int32_t cy = a.f.type == FIG_BIRDS ? herd.home_y : herd.target_y;
    const int32_t index = herd_spot_choose(cx, cy, r & 15, a.f.tile_x, a.f.tile_y, prey ? 1 : 0);
    // The action is left as it was. An animal in a resting state therefore counts down the 100
    // ticks and tries again, while the RETURN states have to deal with the failure themselves.
    if (index < 0) {
        a.f.wait_ticks = NO_SPOT_WAIT;
        return false;
    }
    set_destination(a.f, cx + herd_layout9[index].dx, cy + herd_layout9[index].dy);
    if (prey) {
        a.f.action_state = ANIMAL_ACTION_WALK_PREY;
    } else {
        // The route to the previous destination is dropped, so that the walk does not go on along
        // it.
        figure_route_free(a.id);
        a.f.action_state = ANIMAL_ACTION_WALK;
    }
    return true;
}

// Grazing or resting for 150 ticks and some, in one of the two poses by an odd or even draw.
void rest_odd_even(Figure &f, int32_t spread)
{
    // Two separate draws, one for the pose and one for the time. A spread of 100 gives 150 to 249
    // ticks, and 150 gives 150 to 299.
    f.action_state = (draw15() & 1) ? ANIMAL_ACTION_REST : ANIMAL_ACTION_REST_2;
    f.wait_ticks = static_cast<int16_t>(150 + draw15() % spread);
}

// The prey test of the predators' searches: the first figure on the tile that the hunter may go for.
int32_t prey_on_tile(int32_t grid_offset, int32_t hunter_id)
{
    const Figure &hunter = figure_array[hunter_id];
    // The grid holds the first figure on the tile and next_on_tile links the rest. The count of
    // links and the test for a figure linked to itself end the walk even if the chain is damaged.
    int32_t id = figure_grid[grid_offset];
    for (int32_t links = 0; id > 0 && id < MAX_FIGURES && links < MAX_FIGURES; links++) {
        const Figure &p = figure_array[id];
        const bool boat = p.type == FIG_FISHING_BOAT || p.type == FIG_TRANSPORT || p.type == FIG_WARSHIP ||
                          p.type == FIG_ENEMY_TRANSPORT || p.type == FIG_ENEMY_WARSHIP ||
                          p.type == FIG_EGYPT_WARSHIP || p.type == FIG_EGYPT_TRANSPORT;
        // Figures of combat category 0, boats, the hunter's own kind and figures already dying are
        // passed over. Other predators are not ruled out, so a hyena may go for a crocodile if its
        // combat category is not 0.
        if (id != hunter_id && p.state == FIGURE_STATE_ALIVE && p.action_state != FIGURE_ACTION_DYING &&
            figure_type_properties_get(p.type).combat_category != 0 && p.type != hunter.type && !boat)
            return id;
        if (p.next_on_tile == id)
            break;
        id = p.next_on_tile;
    }
    return 0;
}

// A predator's hunt ended: back to the herd.
void end_hunt(Figure &f)
{
    // The arrival or no-route result is replaced by a compass direction, so the animal can move
    // again and its picture has a valid facing. The RETURN state then chooses a new spot.
    f.direction = f.previous_direction;
    f.action_state = ANIMAL_ACTION_RETURN;
    f.wait_ticks = static_cast<int16_t>(f.formation_slot * 5);
}

// The chased prey has moved off the destination: follow it.
bool prey_moved(const Figure &f)
{
    // During a hunt destination_building holds the figure id of the prey. A prey that is no longer
    // alive gives false, so the hunter keeps its last destination and does not follow an empty
    // record.
    const int32_t prey = f.destination_building;
    return figure_alive(prey) &&
           (figure_array[prey].tile_x != f.destination_x || figure_array[prey].tile_y != f.destination_y);
}

void follow_prey(int32_t id, Figure &f)
{
    const Figure &prey = figure_array[f.destination_building];
    // The route led to the prey's old tile and is dropped with the old destination. Call this
    // after prey_moved has returned true, since the prey's id is not checked here.
    figure_route_free(id);
    set_destination(f, prey.tile_x, prey.tile_y);
}

// The destination of a swim: a water neighbour from a random direction on, else the nearest water within
// 5 tiles, else the own tile.
void swim_destination(int32_t id, Figure &f)
{
    // The eight neighbours are tried in turn from a random one: a start of 6 tries 6, 7, 0, 1 and
    // so on. This keeps the swims from all drifting the same way.
    const int32_t start = draw15() & 7;
    for (int32_t n = 0; n < 8; n++) {
        const DirectionStep &s = route_direction_steps[(start + n) & 7];
        const int32_t o = grid_at(f.tile_x + s.dx, f.tile_y + s.dy);
        if (o >= 0 && (terrain_grid[o] & TERRAIN_WATER) && !(terrain_grid[o] & TERRAIN_OFFMAP)) {
            set_destination(f, f.tile_x + s.dx, f.tile_y + s.dy);
            return;
        }
    }
    int32_t x = f.tile_x, y = f.tile_y;
    // The search gets no figure types, just the water terrain. After a failure x and y are set
    // back to the animal's tile, because the search was given them to write to.
    if (!map_spiral_find_figure(f.tile_x, f.tile_y, 0, nullptr, TERRAIN_WATER, &x, &y, WATER_SEARCH_RADIUS,
                                id)) {
        x = f.tile_x;
        y = f.tile_y;
    }
    set_destination(f, x, y);
}

// One row of a choice table. The weights of each table in this code add up to 100, so they read as
// percentages.
struct Weight {
    uint8_t action;
    int32_t weight;
};

// The first action whose running sum of weights exceeds the draw mod 100.
int32_t weighted(const Weight *weights, int32_t count)
{
    // With weights 90 and 10, draws 0 to 89 take the first action and 90 to 99 the second, because
    // the sum must exceed the draw. If a table added up to less than 100, the remaining draws
    // would go to its last action.
    const int32_t r = draw15() % 100;
    int32_t sum = 0;
    for (int32_t i = 0; i < count; i++) {
        sum += weights[i].weight;
        if (sum > r)
            return weights[i].action;
    }
    return weights[count - 1].action;
}

// ---- pictures ------------------------------------------------------------------------------------------

void birds_image(Figure &f)
{
    // The 25 pictures of the fall follow wait_ticks from 0 to 24. After that the image is 0 and
    // nothing is drawn, though the figure stays on until its lying time is over.
    if (f.action_state == FIGURE_ACTION_DYING || f.action_state == ANIMAL_ACTION_SHOT)
        f.image_id = f.wait_ticks < 25 ? image(BIRDS_DYING_GROUP, f.wait_ticks) : 0;
    else
        f.image_id = image(BIRDS_GROUP, f.anim_frame / 2);
}

// Antelope and ostrich: rows of 8 directions by the cycle tick.
void grazer_image(Figure &f)
{
    const bool antelope = f.type == FIG_ANTELOPE;
    const int32_t base = antelope ? ANTELOPE_GROUP : OSTRICH_GROUP;
    int32_t t = f.anim_tick;
    // The animation width can shrink from 12 to 8 when a walk ends, after begin has already let a
    // tick of 10 pass. The remainder turns that into 2 and keeps the index inside the shorter
    // strip.
    if (!antelope && f.anim_frames > 0)
        t %= f.anim_frames;
    const int32_t r = facing(f);
    // The lying pictures run from 0 to 7 and stop there. The dying state shows picture 7 straight
    // away, so the change from shot to dying cannot be seen.
    const int32_t lying = std::min<int32_t>(f.wait_ticks, 7);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        f.image_id = image(base + 1, 7);
        return;
    case ANIMAL_ACTION_SHOT:
        f.image_id = image(base + 1, lying);
        return;
    case FIGURE_ACTION_FIGHTING:
        // The strips hold eight directions for each animation step, so step 3 facing 2 is picture
        // 3 * 8 + 2 = 26.
        f.image_id = image(base + 2, t * 8 + r);
        return;
    case ANIMAL_ACTION_START:
        f.image_id = antelope ? image(base, r) : image(base + 3, t * 8 + r);
        return;
    case ANIMAL_ACTION_ALERT:
    case ANIMAL_ACTION_WARNED:
        f.image_id = image(antelope ? base : base + 4, r);
        return;
    case ANIMAL_ACTION_FLEEING:
    case ANIMAL_ACTION_FLEEING_FAR:
        f.image_id = image(antelope ? base + 5 : base, t * 8 + r);
        return;
    case ANIMAL_ACTION_REST:
        f.image_id = image(antelope ? base + 3 : base + 3, t * 8 + r);
        return;
    case ANIMAL_ACTION_REST_2:
        f.image_id = image(base + 4, t * 8 + r);
        return;
    default:
        f.image_id = image(base, t * 8 + r);
        return;
    }
}

void hyena_image(Figure &f)
{
    int32_t t = f.anim_tick;
    // The hyena's widths change between 12, 6 and 1 with its state, so a tick left from a wider
    // strip is brought into range here.
    if (f.anim_frames > 0)
        t %= f.anim_frames;
    const int32_t r = facing(f);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
    case ANIMAL_ACTION_SHOT:
        f.image_id = image(HYENA_GROUP + 2, std::min<int32_t>(f.wait_ticks, 5));
        return;
    case FIGURE_ACTION_FIGHTING:
        f.image_id = image(HYENA_GROUP + 1, t * 8 + r);
        return;
    case ANIMAL_ACTION_START:
        f.image_id = image(HYENA_GROUP, r);
        return;
    case ANIMAL_ACTION_WALK:
    case ANIMAL_ACTION_WALK_PREY:
    case ANIMAL_ACTION_CHASE:
    case ANIMAL_ACTION_HUNT_WALK:
        f.image_id = image(HYENA_GROUP, t * 8 + r);
        return;
    case ANIMAL_ACTION_REST:
        f.image_id = image(HYENA_GROUP + 3, t * 8 + r);
        return;
    case ANIMAL_ACTION_REST_2:
        f.image_id = image(HYENA_GROUP + 4, t * 8 + r);
        return;
    case ANIMAL_ACTION_LOOK:
        f.image_id = image(HYENA_GROUP + 4, r);
        return;
    // States without a case keep the last picture. The RETURN state, which normally lasts one tick
    // between a hunt and the next walk, passes without a flicker.
    default:
        return;
    }
}

void croc_image(Frame &a)
{
    Figure &f = a.f;
    const int32_t t = f.anim_tick, r = facing(f);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        // The swimming death strip has 23 steps without directions and serves the hippo too. On
        // land there are 8 steps.
        f.image_id = a.swimming ? image(CROC_SWIM_DYING_GROUP, std::min<int32_t>(f.wait_ticks, 22))
                                : image(CROC_GROUP + 1, std::min<int32_t>(f.wait_ticks, 7));
        return;
    case FIGURE_ACTION_FIGHTING:
        f.image_id = image(CROC_GROUP + 2, t * 8 + r);
        return;
    case ANIMAL_ACTION_START:
        f.image_id = image(CROC_GROUP, r);
        return;
    case ANIMAL_ACTION_WALK:
    case ANIMAL_ACTION_WALK_PREY:
    case ANIMAL_ACTION_CHASE:
    case ANIMAL_ACTION_REST_2:
        f.image_id = a.swimming ? image(CROC_GROUP + 3, t * 8 + r) : image(CROC_GROUP, t * 8 + r);
        return;
    case ANIMAL_ACTION_RETURN:
        f.image_id = image(CROC_GROUP, t * 8 + r);
        return;
    // Resting and looking end up here. In the water the crocodile goes on with its floating strip,
    // while on land it stands still in the one picture for its facing.
    default:
        f.image_id = a.swimming ? image(CROC_GROUP + 4, t * 8 + r) : image(CROC_GROUP, r);
        return;
    }
}

void hippo_image(Frame &a)
{
    Figure &f = a.f;
    const int32_t r = facing(f);
    const bool lying = f.action_state == FIGURE_ACTION_DYING || f.action_state == ANIMAL_ACTION_SHOT;
    // With this flag set the hippo uses one strip without directions: pictures 5 to 18 for its 14
    // live steps and 19 to 36 for the 18 lying ones. The width is written here, after the state
    // has set its own, so it is this one that begin uses on the next tick.
    if (command_hippo_flag) {
        f.anim_frames = lying ? 18 : 14;
        f.image_id = lying ? image(HIPPO_DEBUG_GROUP, 19 + std::min<int32_t>(f.wait_ticks, 17))
                           : image(HIPPO_DEBUG_GROUP, 5 + f.anim_tick);
        return;
    }
    const int32_t t = f.anim_tick;
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
    case ANIMAL_ACTION_SHOT:
        f.image_id = a.swimming ? image(CROC_SWIM_DYING_GROUP, std::min<int32_t>(f.wait_ticks, 22))
                                : image(HIPPO_GROUP + 1, std::min<int32_t>(f.wait_ticks, 7));
        return;
    case ANIMAL_ACTION_START:
    case ANIMAL_ACTION_RETURN:
        f.image_id = a.swimming ? image(HIPPO_GROUP + 5, r) : image(HIPPO_GROUP, r);
        return;
    case ANIMAL_ACTION_WALK:
    case ANIMAL_ACTION_WALK_PREY:
    case ANIMAL_ACTION_CHASE:
    case ANIMAL_ACTION_REST_2:
        f.image_id = a.swimming ? image(HIPPO_GROUP + 3, t * 8 + r) : image(HIPPO_GROUP, t * 8 + r);
        return;
    case ANIMAL_ACTION_HIPPO_HUNT:
        f.image_id = a.swimming ? image(HIPPO_GROUP + 3, t * 8 + r) : image(HIPPO_GROUP + 2, t * 8 + r);
        return;
    case ANIMAL_ACTION_WALLOW:
        f.image_id = a.swimming ? image(HIPPO_GROUP + 4, t * 8 + r) : image(HIPPO_GROUP, r);
        return;
    default:
        f.image_id = a.swimming ? image(HIPPO_GROUP + 5, t * 8 + r) : image(HIPPO_GROUP + 6, t * 8 + r);
        return;
    }
}

// ---- prey ----------------------------------------------------------------------------------------------

void birds_tick(Frame &a)
{
    Figure &f = a.f;
    switch (f.action_state) {
    case ANIMAL_ACTION_START:
    case ANIMAL_ACTION_REST:
        // A bird that has just appeared has its count at 0 or less, so it looks for a spot on its
        // first tick. When none is found choose_new_spot sets 100 ticks, and the same state tries
        // again after them.
        if (--f.wait_ticks <= 0)
            choose_new_spot(a);
        break;
    case ANIMAL_ACTION_WALK:
    case ANIMAL_ACTION_WALK_PREY:
        move(a, 1);
        if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            // Dropping the route while the action stays the same makes a blocked bird look for a
            // way again and not give up its destination.
            figure_route_free(a.id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            // Birds without a route are removed from the map, whereas antelopes and ostriches in
            // the same state start over.
            f.state = FIGURE_STATE_DEAD;
        } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.direction = f.previous_direction;
            f.action_state = ANIMAL_ACTION_REST;
            f.wait_ticks = static_cast<int16_t>(150 + draw15() % 150);
        }
        break;
    case ANIMAL_ACTION_SHOT:
        shot(a);
        break;
    case ANIMAL_ACTION_ALERT:
    case ANIMAL_ACTION_WARNED:
        prey_fear_update(a.id);
        break;
    case ANIMAL_ACTION_FLEEING:
    case ANIMAL_ACTION_FLEEING_FAR:
        move(a, 2);
        if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(a.id);
        } else if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            // A flight ends in the alert state and not in rest, so the bird checks its
            // surroundings again and may flee once more or calm down.
            f.direction = f.previous_direction;
            f.action_state = ANIMAL_ACTION_ALERT;
        }
        break;
    case ANIMAL_ACTION_APPEARING:
        // The return skips birds_image, which would put a picture over the image 0 that keeps the
        // bird hidden.
        appearing(a);
        return;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(a.id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(a.id);
        break;
    default:
        f.action_state = ANIMAL_ACTION_START;
        break;
    }
    birds_image(f);
}

// Antelope and ostrich. False when the tick ends without a new picture.
bool grazer_tick(Frame &a)
{
    Figure &f = a.f;
    const bool antelope = f.type == FIG_ANTELOPE;
    switch (f.action_state) {
    case ANIMAL_ACTION_START:
        f.anim_frames = 8;
        f.action_state = (draw15() & 1) ? ANIMAL_ACTION_REST : ANIMAL_ACTION_REST_2;
        f.anim_tick = 0;
        f.wait_ticks = static_cast<int16_t>(150 + draw15() % 150);
        return false;
    case ANIMAL_ACTION_WALK:
    case ANIMAL_ACTION_WALK_PREY:
        f.anim_frames = 12;
        move(a, 1);
        if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(a.id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.direction = f.previous_direction;
            f.action_state = ANIMAL_ACTION_START;
            f.wait_ticks = static_cast<int16_t>(f.formation_slot * 5);
            f.anim_tick = 0;
            return false;
        } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.direction = f.previous_direction;
            rest_odd_even(f, 150);
        }
        // Walking prey look round once per animation cycle, which is every 12 ticks here and every
        // 8 when resting. The check comes after the arrival branch, so fear replaces a rest chosen
        // on the same tick.
        if (a.cycle)
            prey_fear_update(a.id);
        break;
    case ANIMAL_ACTION_SHOT:
        shot(a);
        break;
    case ANIMAL_ACTION_ALERT:
    case ANIMAL_ACTION_WARNED:
        // A width of 1 keeps the tick at 0 for a still pose. The fear check is called on each tick
        // here, which sets the pace for both the chance to flee and the calming down.
        f.anim_frames = 1;
        prey_fear_update(a.id);
        break;
    case ANIMAL_ACTION_FLEEING:
    case ANIMAL_ACTION_FLEEING_FAR:
        f.anim_frames = antelope ? 8 : 12;
        // This is a second step on top of the one in begin, so the legs move at double pace along
        // with the doubled move below.
        if (++f.anim_tick >= 12)
            f.anim_tick = 0;
        move(a, 2);
        // An antelope treats a flight without a route as finished. For an ostrich that case falls
        // through to the branch further down, where it is removed.
        if (f.direction == FIGURE_DIRECTION_ARRIVED ||
            (antelope && f.direction == FIGURE_DIRECTION_NO_ROUTE)) {
            f.direction = f.previous_direction;
            f.action_state = ANIMAL_ACTION_ALERT;
            f.anim_tick = 0;
            return false;
        }
        if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(a.id);
            // A blocked ostrich stops its flight and goes on the alert, while a blocked antelope
            // keeps fleeing and looks for a new route.
            if (!antelope) {
                f.direction = f.previous_direction;
                f.action_state = ANIMAL_ACTION_ALERT;
            }
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.state = FIGURE_STATE_DEAD;
        }
        break;
    case ANIMAL_ACTION_REST:
        f.anim_frames = 8;
        if (f.wait_ticks > 0)
            f.wait_ticks--;
        // The change waits for the end of the cycle, so the resting strip plays out before the
        // walk begins. If no spot is found the animal stays here with 100 more ticks and still
        // makes its fear check.
        if (f.wait_ticks == 0 && a.cycle && choose_new_spot(a))
            return false;
        if (a.cycle)
            prey_fear_update(a.id);
        break;
    case ANIMAL_ACTION_REST_2:
        f.anim_frames = 8;
        if (--f.wait_ticks > 0) {
            if (a.cycle)
                prey_fear_update(a.id);
        } else if (a.cycle) {
            f.action_state = ANIMAL_ACTION_REST;
            return false;
        }
        break;
    case ANIMAL_ACTION_APPEARING:
        appearing(a);
        // False keeps the caller from drawing, so the antelope or ostrich stays hidden.
        return false;
    case FIGURE_ACTION_DYING:
        f.anim_frames = 8;
        figure_corpse_tick(a.id);
        break;
    case FIGURE_ACTION_FIGHTING:
        f.anim_frames = 7;
        figure_fight_action(a.id);
        break;
    default:
        f.action_state = ANIMAL_ACTION_START;
        return false;
    }
    return true;
}

// ---- predators -----------------------------------------------------------------------------------------

void hyena_tick(Frame &a)
{
    Figure &f = a.f;
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        f.anim_frames = 6;
        figure_corpse_tick(a.id);
        break;
    case FIGURE_ACTION_FIGHTING:
        f.anim_frames = 6;
        sound_play_figure_action(a.id, 0, SOUND_ACTION_ATTACK);
        figure_fight_action(a.id);
        break;
    case ANIMAL_ACTION_START:
        f.anim_frames = 1;
        f.direction = f.previous_direction;
        rest_odd_even(f, 100);
        break;
    case ANIMAL_ACTION_WALK:
    case ANIMAL_ACTION_WALK_PREY:
        f.anim_frames = 12;
        move(a, 1);
        if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(a.id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.direction = f.previous_direction;
            f.action_state = ANIMAL_ACTION_START;
            f.wait_ticks = static_cast<int16_t>(f.formation_slot * 5);
        } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.direction = f.previous_direction;
            rest_odd_even(f, 100);
        }
        break;
    case ANIMAL_ACTION_SHOT:
        f.anim_frames = 6;
        shot(a);
        break;
    case ANIMAL_ACTION_HUNT_WALK:
        f.anim_frames = 12;
        move(a, 2);
        if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(a.id);
        else if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            end_hunt(f);
        // One call per 12 tick cycle makes the hunt timer run twelve times slower here than in
        // REST, where it counts each tick. Coming after the arrival test, the check can turn a
        // hunt that has just ended into a chase.
        if (a.cycle)
            predator_hunt_check(a.id);
        break;
    case ANIMAL_ACTION_REST:
        f.anim_frames = 6;
        if (--f.wait_ticks < 1)
            choose_new_spot(a);
        // This runs even when a new spot has just been chosen. Prey found now replaces that
        // destination, and the walk becomes a chase before its first step.
        predator_hunt_check(a.id);
        break;
    case ANIMAL_ACTION_REST_2:
        f.anim_frames = 6;
        if (--f.wait_ticks < 1)
            f.action_state = ANIMAL_ACTION_START;
        break;
    case ANIMAL_ACTION_LOOK:
        f.anim_frames = 1;
        // The look state has no countdown of its own: within this function just the finding of
        // prey leads out of it.
        predator_hunt_check(a.id);
        break;
    case ANIMAL_ACTION_CHASE:
        f.anim_frames = 12;
        // When the time is up the hyena stands where it is until the cycle ends and then turns
        // back. Clearing the timer means a full search interval must pass before its next hunt.
        if (--f.wait_ticks < 1) {
            if (a.cycle) {
                f.wait_ticks = 0;
                f.action_timer = 0;
                f.action_state = ANIMAL_ACTION_RETURN;
            }
            break;
        }
        // The hyena corrects its aim once per cycle. Between corrections it runs to the tile where
        // it last marked the prey, so prey that keeps moving can gain ground.
        if (a.cycle && prey_moved(f))
            follow_prey(a.id, f);
        move(a, 1);
        if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(a.id);
        else if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            end_hunt(f);
        break;
    case ANIMAL_ACTION_RETURN:
        f.anim_frames = 1;
        // Without this step a hyena that finds no spot would stay in RETURN and repeat the whole
        // set of route searches on each tick. Resting spaces the attempts 100 ticks apart.
        if (!choose_new_spot(a)) {
            f.action_state = ANIMAL_ACTION_REST;
            f.wait_ticks = NO_SPOT_WAIT;
        }
        break;
    case ANIMAL_ACTION_APPEARING:
        appearing(a);
        return;
    default:
        f.anim_frames = 1;
        f.action_state = ANIMAL_ACTION_START;
        break;
    }
    hyena_image(f);
}

// The crocodile's and hippo's shared states; hippo selects the hippo's choices and extras.
void water_predator_tick(Frame &a, bool hippo)
{
    Figure &f = a.f;
    const auto choose = [&]() {
        if (hippo)
            hippo_choose_action(a.id);
        else
            croc_choose_action(a.id);
    };
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        // A hippo killed in a fight cries here if its count is at 0. One that was shot arrives
        // with 501 and has cried already.
        if (hippo && f.wait_ticks == 0)
            figure_play_death_sound(a.id);
        f.anim_frames = 8;
        figure_corpse_tick(a.id);
        break;
    case FIGURE_ACTION_FIGHTING:
        if (!hippo)
            f.anim_frames = 7;
        sound_play_figure_action(a.id, hippo ? 3 : 4, SOUND_ACTION_ATTACK);
        figure_fight_action(a.id);
        break;
    case ANIMAL_ACTION_START:
        choose();
        break;
    case ANIMAL_ACTION_WALK:
    case ANIMAL_ACTION_WALK_PREY:
    // For these two animals REST_2 is a swim and not a rest: croc_set_action and hippo_set_action
    // give it a destination in the water. That is why it shares the walking code and picks the
    // next action on arrival.
    case ANIMAL_ACTION_REST_2:
        move(a, 1);
        if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(a.id);
        } else if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.direction = f.previous_direction;
            choose();
        }
        break;
    case ANIMAL_ACTION_SHOT:
        shot(a);
        break;
    case ANIMAL_ACTION_HUNT_WALK:
        move(a, 1);
        predator_hunt_check(a.id);
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            end_hunt(f);
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(a.id);
        break;
    case ANIMAL_ACTION_REST:
        if (--f.wait_ticks < 1)
            choose_new_spot(a);
        // The crocodile advances its hunt timer once per cycle and the hippo on every tick, so
        // with the same interval from the herd table a resting crocodile searches far less often.
        if (!hippo && !a.cycle)
            break;
        predator_hunt_check(a.id);
        break;
    case ANIMAL_ACTION_LOOK:
        predator_hunt_check(a.id);
        break;
    case ANIMAL_ACTION_CHASE:
        if (--f.wait_ticks < 1) {
            f.action_timer = 0;
            f.action_state = ANIMAL_ACTION_RETURN;
            break;
        }
        // The crocodile corrects its aim on every tick and the hippo once per cycle, which makes
        // the crocodile harder to shake off.
        if ((!hippo || a.cycle) && prey_moved(f))
            follow_prey(a.id, f);
        move(a, 1);
        if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(a.id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            end_hunt(f);
        } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            if (prey_moved(f))
                follow_prey(a.id, f);
            else
                end_hunt(f);
        }
        break;
    case ANIMAL_ACTION_RETURN:
        if (!choose_new_spot(a)) {
            // If the herd's target has no free spot that can be reached, the spots round its home
            // are tried. An animal that can reach neither is taken off the map.
            const int32_t index =
                herd_spot_choose(herd_of(f).home_x, herd_of(f).home_y, draw15() & 15, f.tile_x, f.tile_y, 0);
            if (index < 0) {
                f.state = FIGURE_STATE_DEAD;
                break;
            }
            set_destination(f, herd_of(f).home_x + herd_layout9[index].dx,
                            herd_of(f).home_y + herd_layout9[index].dy);
            figure_route_free(a.id);
            f.action_state = ANIMAL_ACTION_WALK;
        }
        break;
    case ANIMAL_ACTION_APPEARING:
        appearing(a);
        return;
    case ANIMAL_ACTION_HIPPO_HUNT:
        // This state belongs to the hippo alone. A crocodile found in it starts over, as it would
        // from an unknown action.
        if (!hippo) {
            f.action_state = ANIMAL_ACTION_START;
            break;
        }
        // The 200 ticks cover the whole hunt. Changing to another prey does not restart them,
        // because hippo_hunt leaves wait_ticks alone when it finds one.
        if (--f.wait_ticks <= 0) {
            f.action_timer = 0;
            f.action_state = ANIMAL_ACTION_RETURN;
            break;
        }
        {
            const int32_t prey = f.destination_building;
            // A victim that is dying may still be marked alive, so both are tested. The hippo then
            // looks for its next prey at once, or picks another action if there is none near.
            if (!figure_alive(prey) || figure_array[prey].action_state == FIGURE_ACTION_DYING) {
                f.direction = f.previous_direction;
                hippo_hunt(a.id);
                break;
            }
        }
        if (a.cycle && prey_moved(f))
            follow_prey(a.id, f);
        // The hunt keeps the speed class in the water and doubles it on land.
        if (a.swimming)
            move(a, 1, false);
        else
            move(a, 2);
        if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(a.id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.direction = f.previous_direction;
            f.action_timer = 0;
            f.action_state = ANIMAL_ACTION_RETURN;
        } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            if (prey_moved(f) && figure_array[f.destination_building].action_state != FIGURE_ACTION_DYING) {
                follow_prey(a.id, f);
            } else {
                f.direction = f.previous_direction;
                hippo_hunt(a.id);
            }
        }
        break;
    case ANIMAL_ACTION_WALLOW:
        if (!hippo) {
            f.action_state = ANIMAL_ACTION_START;
            break;
        }
        // The animation is held at its middle by taking back the step that begin will add. With 12
        // frames and a count of 20 it rises to step 6, stays there for 20 ticks and then runs out,
        // about 31 ticks in all, before the next action is chosen.
        if (f.anim_tick == f.anim_frames / 2) {
            if (--f.wait_ticks > 0)
                f.anim_tick--;
        } else if (a.cycle) {
            hippo_choose_action(a.id);
        }
        break;
    default:
        f.action_state = ANIMAL_ACTION_START;
        break;
    }
    // Drawn after the state has run, so the picture shows the action just chosen, though with the
    // swimming flag measured before the move.
    if (hippo)
        hippo_image(a);
    else
        croc_image(a);
}

} // namespace

// Returns an index into herd_layout9, or -1 when none of the sixteen spots will do. The caller
// must add the offset to the same centre it passed in. prey picks the row of the herd table and
// the terrain rule: 1 for grazing animals, 0 for predators.
int32_t herd_spot_choose(int32_t cx, int32_t cy, int32_t start, int32_t fx, int32_t fy, int32_t prey)
{
    const bool water = herd_row(prey)[HERD_FIELD_WATER] != 0;
    for (int32_t n = 0; n < 16; n++) {
        // The order wraps round, so a start of 14 tries 14, 15, 0, 1 and so on, and each spot is
        // tested once at most.
        const int32_t index = (start + n) & 15;
        const int32_t x = cx + herd_layout9[index].dx, y = cy + herd_layout9[index].dy;
        const int32_t o = grid_at(x, y);
        // A tile with any figure on it is refused, so two animals do not settle on one spot. The
        // route search below runs just for spots that pass these tests.
        if (o < 0 || figure_grid[o] != 0 || !terrain_passable_for_climate(terrain_grid[o], prey))
            continue;
        // A herd whose row has the water flag accepts a spot that either of two route rules can
        // reach, the second being tried when the first fails.
        const bool reached = water ? (route_search_usage6(fx, fy, x, y) || route_search_usage0(fx, fy, x, y))
                                   : route_search_usage5(fx, fy, x, y);
        if (reached)
            return index;
    }
    return -1;
}

// Finds the single neighbouring tile for the next step of a flight, so a longer escape is made of
// several flights with an alert between them. The out values are written on success and left alone
// on failure.
bool flee_tile(int32_t id, int32_t threat_id, int32_t *out_x, int32_t *out_y)
{
    const Figure &f = figure_array[id];
    const Figure &threat = *figure_get(threat_id);
    // Measured from the threat to the animal, so the first direction tried points straight away
    // from the danger.
    const int32_t d = direction_8way_by_slope(threat.tile_x, threat.tile_y, f.tile_x, f.tile_y);
    // Seven directions are tried, turning one way from the best. With d at 6 these are 6, 7, 0, 1,
    // 2, 3 and 4, which leaves out 5.
    for (int32_t n = 0; n < 7; n++) {
        const DirectionStep &s = route_direction_steps[(d + n) & 7];
        const int32_t x = f.tile_x + s.dx, y = f.tile_y + s.dy;
        const int32_t o = grid_at(x, y);
        // The desirability must be exactly 0, so prey do not flee onto land that the city has made
        // better or worse. The terrain rule and route usage are those of the grazing animals.
        if (o < 0 || desirability_grid[o] != 0 || (terrain_grid[o] & TERRAIN_OFFMAP) ||
            !terrain_passable_for_climate(terrain_grid[o], 1) ||
            !route_search_usage5(f.tile_x, f.tile_y, x, y))
            continue;
        *out_x = x;
        *out_y = y;
        return true;
    }
    return false;
}

// Moves one animal between calm, warned, alert and fleeing. ALERT means it saw a threat itself,
// and WARNED that it took fright from a mate. carried_formation serves as the counter of calls
// spent on guard.
bool prey_fear_update(int32_t id)
{
    Figure &f = figure_array[id];
    if (f.state != FIGURE_STATE_ALIVE || f.action_state == FIGURE_ACTION_DYING ||
        f.action_state == ANIMAL_ACTION_SHOT)
        return false;
    // A flight under way is not judged again. It ends when the movement code of the animal's tick
    // reports an arrival or a failed route.
    if (f.action_state == ANIMAL_ACTION_FLEEING || f.action_state == ANIMAL_ACTION_FLEEING_FAR)
        return true;
    const bool on_guard = f.action_state == ANIMAL_ACTION_ALERT || f.action_state == ANIMAL_ACTION_WARNED;
    int32_t x = 0, y = 0;
    const int32_t fleeing_mate = map_spiral_find_figure_in_action(
        f.tile_x, f.tile_y, 3, HERD_MATES, &x, &y, MATE_FLEE_RADIUS, id, ANIMAL_ACTION_FLEEING);
    // Panic spreads in two steps. A calm animal beside a fleeing mate is first warned, and it runs
    // on a later call if a fleeing mate is still next to it.
    if (fleeing_mate) {
        figure_route_free(id);
        if (!on_guard) {
            f.action_state = ANIMAL_ACTION_WARNED;
            f.carried_formation = 0;
        } else {
            const Figure &mate = figure_array[fleeing_mate];
            // The offsets run from -2 to 1, which scatters the herd round the mate's destination.
            // If that is (40, 60) and the draws end in 3 and 0, this animal makes for (41, 58).
            const int32_t dx = (draw15() & 3) - 2;
            const int32_t dy = (draw15() & 3) - 2;
            f.action_state = ANIMAL_ACTION_FLEEING;
            set_destination(f, mate.destination_x + dx, mate.destination_y + dy);
        }
        return true;
    }
    if (on_guard) {
        // A warned animal does not look for the threat itself. It runs when a mate beside it runs,
        // or calms down.
        if (f.action_state == ANIMAL_ACTION_ALERT) {
            const int32_t threat =
                map_spiral_find_figure(f.tile_x, f.tile_y, 4, THREATS, 0, &x, &y, THREAT_FLEE_RADIUS, id);
            // The tests run from left to right, so a number is drawn only with a threat near, and
            // a tile is searched for only on one draw in four. An alert animal thus hesitates for
            // a varying time before it bolts.
            if (threat && (draw15() & 3) == 0 && flee_tile(id, threat, &x, &y)) {
                set_destination(f, x, y);
                f.action_state = ANIMAL_ACTION_FLEEING;
                return true;
            }
        }
        // The 21st call without a flight ends the guard, even if a threat is still in sight. A
        // flight does not reset the counter, so an animal that returns to the alert goes on from
        // its earlier count.
        if (++f.carried_formation > CALM_AFTER_TICKS) {
            figure_route_free(id);
            f.action_state = ANIMAL_ACTION_START;
        }
        return false;
    }
    // Only mates in ALERT are looked for, so a warned animal does not warn others and the alarm
    // stops one step from the one that saw the danger. As this comes before the threat search, an
    // animal near an alert mate becomes WARNED even when a threat is in its own range.
    if (map_spiral_find_figure_in_action(f.tile_x, f.tile_y, 3, HERD_MATES, &x, &y, MATE_ALERT_RADIUS, id,
                                         ANIMAL_ACTION_ALERT)) {
        f.action_state = ANIMAL_ACTION_WARNED;
        f.carried_formation = 0;
        return true;
    }
    if (map_spiral_find_figure(f.tile_x, f.tile_y, 4, THREATS, 0, &x, &y, THREAT_ALERT_RADIUS, id)) {
        f.action_state = ANIMAL_ACTION_ALERT;
        f.carried_formation = 0;
        return true;
    }
    return false;
}

// Looks for prey at intervals and starts the chase when it finds some. The timer counts calls, so
// the real interval depends on how often each state calls this.
bool predator_hunt_check(int32_t id)
{
    Figure &f = figure_array[id];
    // A predator already in a chase is left alone, so its prey and its time limit are not replaced
    // halfway.
    if (f.state != FIGURE_STATE_ALIVE || f.action_state == FIGURE_ACTION_DYING ||
        f.action_state == FIGURE_ACTION_FIGHTING || f.action_state == ANIMAL_ACTION_SHOT ||
        f.action_state == ANIMAL_ACTION_CHASE)
        return false;
    const int32_t *row = herd_row(0);
    if (++f.action_timer < row[HERD_FIELD_HUNT_INTERVAL])
        return false;
    // Cleared before the search, so a failed one also waits a full interval before the next.
    f.action_timer = 0;
    int32_t x = 0, y = 0;
    const int32_t radius = row[HERD_FIELD_HUNT_RADIUS];
    const int32_t prey = map_spiral_visit(f.tile_x, f.tile_y, &x, &y, radius, id, prey_on_tile);
    if (!prey)
        return false;
    // x and y are the tile on which the search found the prey. prey_moved later compares the
    // prey's position with it.
    set_destination(f, x, y);
    f.destination_building = static_cast<int16_t>(prey);
    f.action_state = ANIMAL_ACTION_CHASE;
    f.wait_ticks = static_cast<int16_t>(radius * CHASE_TICKS_PER_TILE);
    return true;
}

void croc_set_action(int32_t id, int32_t action)
{
    Figure &f = figure_array[id];
    f.action_state = static_cast<uint8_t>(action);
    f.anim_tick = 0;
    // A swim ends by arriving and needs no countdown. Any other action gets 250 to 349 ticks of
    // waiting.
    if (action == ANIMAL_ACTION_REST_2) {
        f.anim_frames = 11;
        swim_destination(id, f);
    } else {
        f.wait_ticks = static_cast<int16_t>(250 + draw15() % 100);
        f.anim_frames = 12;
    }
}

void hippo_set_action(int32_t id, int32_t action)
{
    Figure &f = figure_array[id];
    // The action must be stored before the switch. If the hunt below finds no prey,
    // hippo_choose_action reads HIPPO_HUNT as the current action and uses a table without a hunt
    // in it, which ends the chain of calls.
    f.action_state = static_cast<uint8_t>(action);
    f.anim_tick = 0;
    switch (action) {
    case ANIMAL_ACTION_REST:
        f.wait_ticks = static_cast<int16_t>(250 + draw15() % 100);
        f.anim_frames = 12;
        return;
    case ANIMAL_ACTION_REST_2:
        f.anim_frames = 12;
        swim_destination(id, f);
        return;
    case ANIMAL_ACTION_WALLOW:
        f.anim_frames = 12;
        f.wait_ticks = 20;
        return;
    case ANIMAL_ACTION_HIPPO_HUNT:
        hippo_hunt(id);
        f.anim_frames = 7;
        f.wait_ticks = HIPPO_HUNT_TICKS;
        return;
    default:
        return;
    }
}

// The next action depends on the one that has just ended: after a swim the crocodile swims on 90
// times in 100, after a walk it rests 75 times in 100.
void croc_choose_action(int32_t id)
{
    static constexpr Weight FROM_START[] = {{ANIMAL_ACTION_REST_2, 50}, {ANIMAL_ACTION_REST, 50}};
    static constexpr Weight FROM_SWIM[] = {{ANIMAL_ACTION_REST_2, 90}, {ANIMAL_ACTION_REST, 10}};
    static constexpr Weight OTHERWISE[] = {{ANIMAL_ACTION_REST_2, 25}, {ANIMAL_ACTION_REST, 75}};
    const uint8_t current = figure_array[id].action_state;
    const Weight *w = current == ANIMAL_ACTION_START    ? FROM_START
                      : current == ANIMAL_ACTION_REST_2 ? FROM_SWIM
                                                        : OTHERWISE;
    croc_set_action(id, weighted(w, 2));
}

void hippo_choose_action(int32_t id)
{
    static constexpr Weight FROM_START[] = {{ANIMAL_ACTION_REST_2, 50}, {ANIMAL_ACTION_REST, 50}};
    static constexpr Weight FROM_SWIM[] = {
        {ANIMAL_ACTION_REST_2, 75}, {ANIMAL_ACTION_REST, 5}, {ANIMAL_ACTION_WALLOW, 20}};
    static constexpr Weight FROM_WALLOW[] = {
        {ANIMAL_ACTION_REST_2, 90}, {ANIMAL_ACTION_REST, 1}, {ANIMAL_ACTION_WALLOW, 9}};
    // The one table that can start a hunt. Draws 0 to 28 give a swim, 29 to 98 a rest, and 99
    // alone the hunt.
    static constexpr Weight OTHERWISE[] = {
        {ANIMAL_ACTION_REST_2, 29}, {ANIMAL_ACTION_REST, 70}, {ANIMAL_ACTION_HIPPO_HUNT, 1}};
    const uint8_t current = figure_array[id].action_state;
    int32_t action;
    // A hunt that has run out of prey chooses like a fresh start, between swim and rest, so it
    // cannot lead straight into another hunt.
    if (current == ANIMAL_ACTION_START || current == ANIMAL_ACTION_HIPPO_HUNT)
        action = weighted(FROM_START, 2);
    else if (current == ANIMAL_ACTION_REST_2)
        action = weighted(FROM_SWIM, 3);
    else if (current == ANIMAL_ACTION_WALLOW)
        action = weighted(FROM_WALLOW, 3);
    else
        action = weighted(OTHERWISE, 3);
    hippo_set_action(id, action);
}

// Gives the hippo the nearest prey the search offers, or another action if there is none. It
// neither sets the hunting action nor starts the countdown; both belong to hippo_set_action.
void hippo_hunt(int32_t id)
{
    Figure &f = figure_array[id];
    if (f.state != FIGURE_STATE_ALIVE || f.action_state == FIGURE_ACTION_DYING ||
        f.action_state == ANIMAL_ACTION_SHOT)
        return;
    int32_t x = 0, y = 0;
    // The hippo's hunt looks twice as far as the ordinary search of the predators: a table radius
    // of 8 becomes 16.
    const int32_t prey = map_spiral_visit(f.tile_x, f.tile_y, &x, &y, 2 * herd_row(0)[HERD_FIELD_HUNT_RADIUS],
                                          id, prey_on_tile);
    if (!prey) {
        hippo_choose_action(id);
        return;
    }
    set_destination(f, x, y);
    f.destination_building = static_cast<int16_t>(prey);
}

void birds_action()
{
    // current_figure_id must name the animal before a handler is called. begin has to come first
    // in each of them, since the state functions rely on its cycle and swimming flags and on the
    // tick it has advanced.
    Frame a = begin(current_figure_id);
    birds_tick(a);
}

void antelope_action()
{
    Frame a = begin(current_figure_id);
    // On false the last picture stays for this tick, either because the animal is hidden or
    // because its new state will be drawn on the next one.
    if (grazer_tick(a))
        grazer_image(a.f);
}

void ostrich_action()
{
    Frame a = begin(current_figure_id);
    if (grazer_tick(a))
        grazer_image(a.f);
}

void hyena_action()
{
    Frame a = begin(current_figure_id);
    hyena_tick(a);
}

void croc_action()
{
    Frame a = begin(current_figure_id);
    water_predator_tick(a, false);
}

void hippo_action()
{
    Frame a = begin(current_figure_id);
    water_predator_tick(a, true);
}
