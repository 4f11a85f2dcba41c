// Explosions and bubbles.

#include "figure/figure_explosion.h"

#include "audio/sound.h"
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"

#include <algorithm>
#include <iterator>

namespace
{

// Where the pieces start, by footprint size 0..6: whole tiles and 1/15 tile added to the origin on both
// axes. Size 6 (the largest footprint) continues the pattern of the smaller ones.
struct BurstStart {
    int32_t tiles;
    int32_t fine;
};
constexpr BurstStart burst_start[] = {{0, 0}, {0, 7}, {0, 14}, {1, 7}, {1, 14}, {2, 7}, {2, 14}};

// Per piece: the flight in tiles (all towards lower x and y, up the screen) and the speed in 1/15 tile
// a tick.
struct BurstPiece {
    int32_t dx;
    int32_t dy;
    uint8_t speed;
};
// clang-format off
constexpr BurstPiece burst_pieces[EXPLOSION_PIECES_LARGE] = {
    {0, -6, 1}, {-2, -5, 2}, {-4, -4, 1}, {-5, -2, 3}, {-6, 0, 2}, {-5, -2, 4}, {-4, -4, 3}, {-2, -5, 2},
    {0, -6, 1}, {-2, -5, 4}, {-4, -4, 2}, {-5, -2, 3}, {-6, 0, 4}, {-5, -2, 1}, {-4, -4, 3}, {-2, -5, 1},
};
// clang-format on
static_assert(std::size(burst_pieces) == EXPLOSION_PIECES_LARGE);

// Pieces at speed 3 or more run the fast animation.
constexpr uint8_t FAST_SPEED = 3;
constexpr int32_t SLOW_FRAMES = 20;
constexpr int32_t FAST_FRAMES = 15;
constexpr int32_t FAST_TICKS_PER_FRAME = 3;
// Bubbles end on the tick after their age passed this.
constexpr int16_t BUBBLES_LAST_AGE = 21;

} // namespace

void figure_spawn_explosions(int32_t x, int32_t y, int32_t size, int32_t large)
{
    const BurstStart start = burst_start[std::clamp<int32_t>(size, 0, std::size(burst_start) - 1)];
    const int32_t pieces = large ? EXPLOSION_PIECES_LARGE : EXPLOSION_PIECES_SMALL;
    for (int32_t k = 0; k < pieces; k++) {
        const int32_t id =
            figure_create(current_city_index, FIG_EXPLOSION, x + start.tiles, y + start.tiles, 0);
        if (!id)
            continue; // a full store drops this piece only
        Figure &f = figure_array[id];
        f.precise_x = static_cast<int16_t>(f.precise_x + start.fine);
        f.precise_y = static_cast<int16_t>(f.precise_y + start.fine);
        f.destination_x = static_cast<int16_t>(f.destination_x + burst_pieces[k].dx);
        f.destination_y = static_cast<int16_t>(f.destination_y + burst_pieces[k].dy);
        figure_set_cross_country_target(id, f.precise_x, f.precise_y, 15 * f.destination_x + start.fine,
                                        15 * f.destination_y + start.fine, false);
        f.cc_speed = burst_pieces[k].speed;
        f.order_mode = f.cc_speed < FAST_SPEED ? EXPLOSION_VARIANT_SLOW : EXPLOSION_VARIANT_FAST;
    }
    if (large)
        sound_play_effect(SOUND_EFFECT_EXPLOSION);
}

void figure_explosion_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.cross_country = 1;
    const bool slow = f.order_mode == EXPLOSION_VARIANT_SLOW;
    const int32_t group = slow ? EXPLOSION_GROUP_SLOW : EXPLOSION_GROUP_FAST;
    const int32_t ticks_per_frame = slow ? 1 + (id & 1) : FAST_TICKS_PER_FRAME;
    const int32_t frames = slow ? SLOW_FRAMES : FAST_FRAMES;
    if (f.tile_progress < UINT8_MAX)
        f.tile_progress++;
    if (f.tile_progress >= ticks_per_frame * frames)
        figure_mark_dead(id);
    figure_move_cross_country(id, f.cc_speed);
    f.image_id = sprite_group_first_image(group) + f.tile_progress / ticks_per_frame;
}

void figure_bubbles_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    const int16_t age = f.wait_ticks;
    f.wait_ticks = static_cast<int16_t>(age + 1);
    if (age > BUBBLES_LAST_AGE)
        figure_mark_dead(id);
    f.image_id = sprite_group_first_image(BUBBLES_GROUP) + f.wait_ticks + 1;
}
