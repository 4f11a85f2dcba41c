// The job animation engine and this program's own worker paths over the monuments' pictures.
#include "monument/worker_animations.h"

#include "cityview/city_view.h"
#include "gfx/sprite_archive.h"
#include "monument/monument_jobs.h"
#include "platform/platform.h"
#include "records/figure.h"

#include <iterator>

// clang-format off
const WorkerFrameRecord worker_frame_records[WORKER_PATH_FRAME_RECORDS] = {
    {184, 0, 12, 8}, {186, 0, 7, 8}, {187, 0, 7, 8}, {185, 0, 8, 1}, {185, 7, 1, 1}, {184, 10, 1, 1},
    {188, 0, 12, 2}, {189, 0, 12, 8}, {191, 0, 7, 8}, {190, 0, 8, 1}, {190, 7, 1, 1}, {194, 0, 12, 8},
    {192, 0, 7, 8}, {193, 0, 12, 2},
};
// clang-format on

namespace
{
// Which worker a path shows, by kind: C carpenter (records 0 walk, 3 work), M mason (records 7 walk, 9 work).
constexpr char path_worker[WORKER_PATH_COUNT + 1] = "CCCMMMCMMMMMMCM"
                                                    "CCCCMMMMMM"
                                                    "CCCCCCCCMMMMMMMMMM"
                                                    "CCCCMCMCMCMCM";
// The extra element holds the string's closing zero; there must be one letter for each path kind.
static_assert(sizeof(path_worker) == WORKER_PATH_COUNT + 1);

constexpr int32_t POINTS = 3;
constexpr int32_t SEGMENTS = 3;
constexpr int32_t TRANSITIONS = 5;
// Two rounds of the 12-image walk cycle; the 32 work frames below are four rounds of an 8-image
// cycle.
constexpr int16_t WALK_FRAMES = 24;
constexpr int16_t WORK_FRAMES = 32;

// Backing storage for the path table: each entry of paths points at its own rows in the three
// arrays above it.
struct PathStore {
    WorkerPathPoint points[WORKER_PATH_COUNT][POINTS];
    WorkerPathSegment segments[WORKER_PATH_COUNT][SEGMENTS];
    WorkerPathTransition transitions[WORKER_PATH_COUNT][TRANSITIONS];
    WorkerAnimationPath paths[WORKER_PATH_COUNT];
};

// Walker sprite direction (0 up, clockwise in eighths) for a screen move.
int8_t screen_direction(int32_t dx, int32_t dy)
{
    // Screen y grows downward, so a negative dy is up. No move at all gives 4, which is what the
    // work segment gets.
    if (dx == 0)
        return dy < 0 ? 0 : 4;
    if (dx > 0)
        return dy < 0 ? 1 : dy == 0 ? 2 : 3;
    return dy > 0 ? 5 : dy == 0 ? 6 : 7;
}

// Fills at most two of the four successor places; the -1 entries end the list for
// choose_successor.
WorkerPathTransition transition(int8_t segment, int8_t reversed, int8_t next, int8_t next_reversed,
                                int8_t alt, int8_t alt_reversed)
{
    return {segment, reversed, {next, alt, -1, -1}, {next_reversed, alt_reversed, 0, 0}};
}

// Each path: the worker walks in from point 0 to its work spot (point 1), works there, steps over to a
// second spot (point 2) and back, and goes on working; the spots spread over the picture by kind.
PathStore build_paths()
{
    PathStore s{};
    for (int32_t k = 0; k < WORKER_PATH_COUNT; k++) {
        // The column repeats every 7 kinds and the row every 5. Kind 10 gives bx = -40 + 3 * 12 =
        // -4 and by = -20, so its points are (-4, -20), (20, -32) and (36, -24).
        const int16_t bx = static_cast<int16_t>(-40 + (k % 7) * 12);
        const int16_t by = static_cast<int16_t>(-20 - (k % 5) * 8);
        const int16_t px[POINTS] = {bx, static_cast<int16_t>(bx + 24), static_cast<int16_t>(bx + 40)};
        const int16_t py[POINTS] = {by, static_cast<int16_t>(by - 12), static_cast<int16_t>(by - 4)};
        for (int32_t p = 0; p < POINTS; p++)
            for (int32_t v = 0; v < 4; v++) {
                // Odd view orientations see the monument mirrored left to right.
                s.points[k][p].x[v] = static_cast<int16_t>(v % 2 ? -px[p] : px[p]);
                s.points[k][p].y[v] = py[p];
            }
        const bool carpenter = path_worker[k] == 'C';
        const int8_t walk = carpenter ? 0 : 7;
        const int8_t work = carpenter ? 3 : 9;
        // Segment 0 walks in, segment 1 starts and ends on the work spot, segment 2 joins the two
        // spots.
        const int8_t ends[SEGMENTS][2] = {{0, 1}, {1, 1}, {1, 2}};
        for (int32_t g = 0; g < SEGMENTS; g++) {
            WorkerPathSegment &seg = s.segments[k][g];
            seg.start = ends[g][0];
            seg.end = ends[g][1];
            seg.frames = g == 1 ? work : walk;
            seg.length = g == 1 ? WORK_FRAMES : WALK_FRAMES;
            for (int32_t v = 0; v < 4; v++) {
                const WorkerPathPoint &a = s.points[k][seg.start];
                const WorkerPathPoint &b = s.points[k][seg.end];
                // Computed for each view because mirroring flips the sideways direction: walking
                // in is direction 1 in even views and 7 in odd ones.
                seg.forward[v] = screen_direction(b.x[v] - a.x[v], b.y[v] - a.y[v]);
                seg.backward[v] = screen_direction(a.x[v] - b.x[v], a.y[v] - b.y[v]);
            }
        }
        WorkerPathTransition *t = s.transitions[k];
        // The start entry leads to the walk in, which leads to work.
        t[0] = transition(-1, 0, 0, 0, -1, 0);
        t[1] = transition(0, 0, 1, 0, -1, 0);
        // After a round of work the worker stays or steps over, with about equal chance.
        t[2] = transition(1, 0, 1, 0, 2, 0);
        // The second spot has no work segment; the worker turns at once and walks segment 2
        // backwards, and the next entry brings it back to work.
        t[3] = transition(2, 0, 2, 1, -1, 0);
        t[4] = transition(2, 1, 1, 0, -1, 0);
        s.paths[k] = {s.points[k], POINTS, s.segments[k], SEGMENTS, s.transitions[k], TRANSITIONS, 0, 0};
    }
    return s;
}

// Built once, on the first request, and shared by all animations.
const PathStore &store()
{
    static const PathStore s = build_paths();
    return s;
}

const WorkerPathTransition *find_transition(const WorkerAnimationPath &p, int32_t segment, int32_t reversed)
{
    // The start entry is matched by its negative segment alone; for the others the playing sense
    // must match as well.
    for (int32_t i = 0; i < p.transition_count; i++)
        if (p.transitions[i].segment == segment && (segment < 0 || p.transitions[i].reversed == reversed))
            return &p.transitions[i];
    return nullptr;
}

// Picks one successor of an entry; false when it has none.
bool choose_successor(WorkerAnimation &a, const WorkerAnimationPath &p, const WorkerPathTransition *t)
{
    if (!t)
        return false;
    int32_t n = 0;
    // The first negative entry ends the list, so n is the number of choices.
    while (n < 4 && t->next_segment[n] >= 0)
        n++;
    if (n == 0)
        return false;
    const int32_t pick = plat_rand() % n;
    const int32_t segment = t->next_segment[pick];
    // A refusal leaves the animation as it was; the caller decides what follows.
    if (segment >= p.segment_count)
        return false;
    a.segment = segment;
    a.reversed = t->next_reversed[pick] ? 1 : 0;
    // A reversed segment starts at its last frame and counts down, so the worker begins where the
    // forward run ended.
    a.frame = a.reversed ? p.segments[segment].length : 0;
    return true;
}
} // namespace

const WorkerAnimationPath *worker_animation_path(int32_t kind)
{
    if (kind < 0 || kind >= WORKER_PATH_COUNT)
        return nullptr;
    return &store().paths[kind];
}

// path_kind must be set before the call. Segment -1 is stored first so that an unknown kind or a
// missing start entry leaves nothing to draw.
void worker_animation_start(WorkerAnimation &a, int16_t state)
{
    a.state = state;
    a.segment = -1;
    a.frame = 0;
    a.reversed = 0;
    const WorkerAnimationPath *p = worker_animation_path(a.path_kind);
    if (p)
        choose_successor(a, *p, find_transition(*p, -1, 0));
}

void worker_animation_bind_figure(WorkerAnimation &a, int32_t figure_id)
{
    a.bound_figure = static_cast<int16_t>(figure_id);
    // Remembers the action of this moment; worker_animation_tick stops the animation as soon as
    // the figure does something else. Figure 0 stands for no binding there.
    a.bound_action = figure_get(figure_id)->action_state;
}

void worker_animation_tick(WorkerAnimation &a)
{
    // Tested before the pause check, so a paused animation also lets go of a worker that has moved
    // on.
    if (a.bound_figure && figure_get(a.bound_figure)->action_state != a.bound_action) {
        a.bound_figure = 0;
        a.state = WORKER_ANIMATION_STOPPED;
    }
    if (a.state == WORKER_ANIMATION_PAUSED || a.state == WORKER_ANIMATION_STOPPED)
        return;
    const WorkerAnimationPath *p = worker_animation_path(a.path_kind);
    if (!p || a.segment < 0 || a.segment >= p->segment_count)
        return;
    const int32_t length = p->segments[a.segment].length;
    a.frame += a.reversed ? -1 : 1;
    // Both ends count: a segment of length 24 shows frames 0 to 24 before a successor is chosen.
    if (a.frame >= 0 && a.frame <= length)
        return;
    // Holding keeps the last pose; stepping back onto the end frame makes this repeat each tick.
    if (a.state == WORKER_ANIMATION_HOLD) {
        a.frame = a.reversed ? 0 : length;
        return;
    }
    if (!choose_successor(a, *p, find_transition(*p, a.segment, a.reversed)))
        worker_animation_start(a, WORKER_ANIMATION_STOPPED);
}

bool worker_animation_get_frame(const WorkerAnimation &a, int32_t *x, int32_t *y, int32_t *image)
{
    *x = *y = *image = 0;
    const WorkerAnimationPath *p = worker_animation_path(a.path_kind);
    // A paused animation passes this test and is still drawn, on the frame where it stood.
    if (a.state == WORKER_ANIMATION_STOPPED || !p || a.segment < 0 || a.segment >= p->segment_count)
        return false;
    const WorkerPathSegment &seg = p->segments[a.segment];
    const int32_t v = (view_orientation / 2) & 3;
    const int32_t direction = a.reversed ? seg.backward[v] : seg.forward[v];
    // Checks the indices before they are used on the frame record and point tables below.
    if (direction < 0 || a.frame < 0 || a.frame > seg.length || seg.frames < 0 ||
        seg.frames >= WORKER_PATH_FRAME_RECORDS || seg.start < 0 || seg.start >= p->point_count ||
        seg.end < 0 || seg.end >= p->point_count)
        return false;
    const WorkerFrameRecord &r = worker_frame_records[static_cast<int32_t>(seg.frames)];
    // With 8 images per step, direction 3 and frame 14 of a 12-frame walk give first + 3 + 8 * 2 =
    // first + 19. With step 1 the direction term is 0, so work images are the same for all
    // directions.
    const int32_t id =
        sprite_group_first_image(r.group) + r.first + direction * (r.step / 8) + r.step * (a.frame % r.count);
    const WorkerPathPoint &from = p->points[static_cast<int32_t>(seg.start)];
    const WorkerPathPoint &to = p->points[static_cast<int32_t>(seg.end)];
    // A segment of length 0 stays on its start point (no division by zero).
    const int32_t dx = seg.length ? (to.x[v] - from.x[v]) * a.frame / seg.length : 0;
    // Multiplying before dividing keeps the integer steps even: halfway through the walk in, -12 *
    // 12 / 24 moves the worker up 6 pixels.
    const int32_t dy = seg.length ? (to.y[v] - from.y[v]) * a.frame / seg.length : 0;
    const ImageRecord *img = sprite_image_record(id);
    *x = p->origin_x + from.x[v] + dx - img->offset_x;
    *y = p->origin_y + from.y[v] + dy - img->offset_y;
    *image = id;
    return true;
}

// Sphinx and sun temple animations are stepped here one by one; the obelisk's go through its own
// tick function.
void worker_animations_tick_all()
{
    for (WorkerAnimation &a : sphinx_job_animations)
        worker_animation_tick(a);
    obelisk_jobs_tick();
    for (WorkerAnimation &a : sun_temple_job_animations)
        worker_animation_tick(a);
}
