// The sun temple's layout, the work on its parts, its completion flags and its progress.
#include "monument/sun_temple.h"

#include "monument/monument_jobs.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"

#include <array>

namespace
{
// Ticks a worker spends on one step of any part but the temple, whose work runs through the job
// list instead.
constexpr int32_t STEP_TICKS = 50;
// Open units of a fresh temple plus one: 13 temple stages, 1 for the altar, 72 for 36 wall parts
// at two each, 122 for 61 court parts at two each and 4 for the gateway make 212. A change to the
// layout or to the step counts in sun_temple_progress has to be matched here.
constexpr int32_t UNITS = 213;
constexpr int32_t SANDSTONE_PER_STEP = 400;

// Builds the table whose row number is also the part's sub_type and its id offset from the main
// building. The order of the calls is therefore a contract: inserting or moving a row shifts later
// indices, which the court's fixed numbers and the side walls' odd/even rule depend on. The rows
// must come to exactly 100, since add does not check its index.
std::array<SunTempleRow, SUN_TEMPLE_PARTS> sun_temple_layout_init()
{
    std::array<SunTempleRow, SUN_TEMPLE_PARTS> r{};
    int32_t n = 0;
    auto add = [&](int32_t dx, int32_t dy, int32_t kind, int32_t size = 1) {
        r[n++] = {static_cast<int8_t>(dx), static_cast<int8_t>(dy), static_cast<int8_t>(kind),
                  static_cast<int8_t>(size)};
    };
    add(-3, -8, SUN_KIND_TEMPLE, 5);
    add(0, 0, SUN_KIND_ALTAR, 2);
    // Columns 0 and 1 are left out because the 2x2 altar fills that gap in the wall.
    for (int32_t dx : {-1, 2, -2, 3, -3, -4, -5})
        add(dx, 0, SUN_KIND_END_WALL);
    add(4, 0, 4);
    add(-6, 0, 5);
    // Right and left walls alternate from index 11, so odd indices lie at x 4 and even ones at x
    // -6. sun_temple_access_tile tells the two sides apart by this parity.
    for (int32_t y = -1; y >= -8; y--) {
        add(4, y, SUN_KIND_SIDE_WALL);
        add(-6, y, SUN_KIND_SIDE_WALL);
    }
    add(4, -9, 3);
    add(-6, -9, 2);
    for (int32_t dx : {3, -5, 2, -4, 1, -3, 0, -2, -1})
        add(dx, -9, SUN_KIND_END_WALL);
    for (const auto &[dx, dy] : {std::pair{-4, -8}, {-4, -6}, {-4, -4}, {2, -8}, {2, -6}, {2, -4}})
        add(dx, dy, 11);
    const std::pair<int32_t, int32_t> court[] = {{-5, -8}, {-5, -7}, {-4, -7}, {3, -8}, {3, -7}, {2, -7},
                                                 {-5, -6}, {-5, -5}, {-4, -5}, {3, -6}, {3, -5}, {2, -5},
                                                 {-5, -4}, {-5, -3}, {-4, -3}, {3, -4}, {3, -3}, {2, -3}};
    for (const auto &[dx, dy] : court) {
        // n is still the index of the row about to be added. The list starts at 44, so 46 is its
        // third entry, (-4, -7).
        const bool inner = n == 46 || n == 49 || n == 52 || n == 55;
        add(dx, dy, inner ? 10 : 8);
    }
    for (int32_t dx = -3; dx <= 0; dx++)
        add(dx, -3, 8);
    for (int32_t dx = -5; dx <= 0; dx++)
        add(dx, -2, 8);
    for (const auto &[dx, dy] : {std::pair{2, -2}, {3, -2}, {3, -1}, {2, -1}})
        add(dx, dy, 8);
    for (int32_t dx = -5; dx <= 0; dx++)
        add(dx, -1, 8);
    for (int32_t dy = -3; dy <= -1; dy++)
        add(1, dy, 9);
    // Two tiles wide, from just past the altar's rows 0 and 1 up to the gateway at row 9.
    for (int32_t dy = 2; dy <= 8; dy++) {
        add(0, dy, 9);
        add(1, dy, 9);
    }
    add(-1, 9, SUN_KIND_GATEWAY, 3);
    return r;
}

// Filled at run time during static initialisation, so the initialiser of a global in another
// source file must not read it.
const std::array<SunTempleRow, SUN_TEMPLE_PARTS> layout = sun_temple_layout_init();

bool is_wall(int32_t kind)
{
    return kind >= SUN_KIND_CORNER_FIRST && kind <= SUN_KIND_END_WALL;
}

bool is_court(int32_t kind)
{
    return kind >= SUN_KIND_COURT_FIRST && kind <= SUN_KIND_COURT_LAST;
}

int32_t part_index(const Building &b)
{
    return b.sub_type >= 0 && b.sub_type < SUN_TEMPLE_PARTS ? b.sub_type : 0;
}

int32_t kind_of(const Building &b)
{
    return layout[part_index(b)].kind;
}

// Every part of the temple whose kind passes the test is at least at the stage.
template <typename Test> bool all_parts_at(int32_t main_id, Test test, int32_t stage)
{
    // Starts at 1 because the temple at index 0 is neither wall nor court. A slot holding another
    // building type is skipped and does not hold the result back.
    for (int32_t i = 1; i < SUN_TEMPLE_PARTS && main_id + i < MAX_BUILDINGS; i++) {
        const Building &p = g_buildings[main_id + i];
        if (p.type == BUILD_SUN_TEMPLE && test(layout[i].kind) && p.monument_site.stage < stage)
            return false;
    }
    return true;
}

// Must run after the part's stage was raised, since all_parts_at reads the stored stages, this
// part's included. Flags are only ever added here. A wall or court flag appears when the last part
// of its group reaches the stage; the altar and gateway depend on their own stage alone.
void update_flags(int32_t main_id, int32_t kind, int32_t stage)
{
    int32_t &flags = g_buildings[main_id].monument_site.completion_flags;
    if (kind == SUN_KIND_ALTAR && stage >= 2)
        flags |= SUN_FLAG_ALTAR;
    if (is_wall(kind) && stage >= 2 && all_parts_at(main_id, is_wall, 2))
        flags |= SUN_FLAG_WALLS;
    if (is_court(kind) && all_parts_at(main_id, is_court, 1))
        flags |= SUN_FLAG_COURT_LEVELLED;
    if (is_court(kind) && all_parts_at(main_id, is_court, 2))
        flags |= SUN_FLAG_COURT_PAVED;
    if (kind == SUN_KIND_GATEWAY && stage >= 4)
        flags |= SUN_FLAG_GATEWAY;
}
} // namespace

const SunTempleRow &sun_temple_row(int32_t index)
{
    return layout[index >= 0 && index < SUN_TEMPLE_PARTS ? index : 0];
}

int32_t sun_temple_part_size(int32_t building_id)
{
    return layout[part_index(building_get(building_id))].size;
}

int32_t sun_temple_main(int32_t building_id)
{
    const Building &b = building_get(building_id);
    if (b.type != BUILD_SUN_TEMPLE)
        return 0;
    // Ids are consecutive, so a part with id 540 and sub_type 40 leads to 500. The slot found must
    // still be a sun temple with its main flag set, otherwise the result is 0.
    const int32_t main_id = building_id - part_index(b);
    const Building &m = building_get(main_id);
    return m.type == BUILD_SUN_TEMPLE && m.monument_site.main_flag == 1 ? main_id : 0;
}

void sun_temple_part_check_done(int32_t part_id)
{
    Building &b = building_get(part_id);
    const int32_t main_id = sun_temple_main(part_id);
    if (!main_id || kind_of(b) != SUN_KIND_TEMPLE)
        return;
    if (monument_jobs_stage_done(sun_temple_job_list(), b.monument_site.stage))
        sun_temple_advance(part_id);
}

void sun_temple_advance(int32_t part_id)
{
    Building &b = building_get(part_id);
    const int32_t main_id = sun_temple_main(part_id);
    int32_t &stage = b.monument_site.stage;
    // Stage 12 may still rise to 13, after which further calls change nothing.
    if (!main_id || stage > 12)
        return;
    stage++;
    if (stage == SUN_TEMPLE_STAGE_COMPLETE)
        g_buildings[main_id].monument_site.completion_flags |= SUN_FLAG_TEMPLE;
    sun_temple_part_place_images(part_id);
}

void sun_temple_part_work(int32_t part_id, int32_t worker_id, int32_t done_action)
{
    Building &b = building_get(part_id);
    const int32_t main_id = sun_temple_main(part_id);
    Figure &f = *figure_get(worker_id);
    if (!main_id) {
        f.action_state = static_cast<uint8_t>(done_action);
        return;
    }
    const int32_t kind = kind_of(b);
    if (kind == SUN_KIND_TEMPLE) {
        bool done = false;
        // The job list does the work and reports through done when a job ends; only then is it
        // worth asking whether the whole stage is finished.
        sun_temple_job_work(b.monument_site.stage, worker_id, done_action, &done);
        if (done)
            sun_temple_part_check_done(part_id);
        return;
    }
    // A negative count would lengthen the step; for the altar it is raised to 0 so that the step
    // takes 50 calls.
    if (f.wait_ticks < 0 && kind == SUN_KIND_ALTAR)
        f.wait_ticks = 0;
    // From 0, the first 49 calls return here and the 50th completes the step. The count is not
    // reset afterwards in this function.
    if (++f.wait_ticks < STEP_TICKS)
        return;
    // The stage goes up first because the flags are worked out from it. Clearing the worker then
    // unbinds the part.
    b.monument_site.stage++;
    sun_temple_part_place_images(part_id);
    update_flags(main_id, kind, b.monument_site.stage);
    b.monument_site.worker = 0;
    f.action_state = static_cast<uint8_t>(done_action);
}

int32_t sun_temple_progress(int32_t building_id, SunTempleProgress *out)
{
    SunTempleProgress p{};
    p.total = 38000;
    const int32_t main_id = sun_temple_main(building_id);
    if (!main_id) {
        if (out)
            *out = p;
        return 0;
    }
    for (int32_t i = 0; i < SUN_TEMPLE_PARTS && main_id + i < MAX_BUILDINGS; i++) {
        const Building &part = g_buildings[main_id + i];
        if (part.type != BUILD_SUN_TEMPLE)
            continue;
        const int32_t stage = part.monument_site.stage;
        const int32_t kind = layout[i].kind;
        if (kind == SUN_KIND_TEMPLE) {
            p.temple_jobs_left += SUN_TEMPLE_STAGE_COMPLETE - stage;
        } else if (kind == SUN_KIND_ALTAR) {
            p.altar_steps += stage == 0;
            p.sandstone_needed += stage <= 1 ? SANDSTONE_PER_STEP : 0;
        } else if (is_wall(kind)) {
            // A wall part has two steps but counts sandstone for one: stage 0 gives 2 steps and
            // 400, stage 1 gives 1 step and still 400, stage 2 nothing.
            p.wall_steps += (stage < 2) + (stage == 0);
            p.sandstone_needed += stage <= 1 ? SANDSTONE_PER_STEP : 0;
        } else if (is_court(kind)) {
            p.court_steps += (stage < 2) + (stage == 0);
        } else if (kind == SUN_KIND_GATEWAY) {
            // Indexed by stage. Stages 0 and 1 both show 3 steps because the very first step is
            // counted in open_units, making 4 in all at stage 0; it adds no sandstone.
            static const int32_t steps[4] = {3, 3, 2, 1};
            static const int32_t sandstone[4] = {1200, 1200, 800, 400};
            if (stage >= 0 && stage < 4) {
                p.gateway_steps += steps[stage];
                p.sandstone_needed += sandstone[stage];
            }
            p.open_units += stage == 0;
        }
        // Only a worker at work on its part counts; a stale link is cleared on the way.
        if (sun_temple_part_worker_active(main_id + i)) {
            const Figure &w = *figure_get(part.monument_site.worker);
            if (w.type == FIG_CARPENTER)
                p.carpenters++;
            else if (w.type == FIG_STONE_MASON) {
                p.masons++;
                p.masons_waiting += w.action_state == 10;
            } else if (w.type == FIG_LABORER)
                p.laborers++;
        }
    }
    // The loop finds only workers linked to a part; those busy on temple jobs are added here and
    // do not enter masons_waiting.
    p.masons += sun_temple_jobs_count_busy(FIG_STONE_MASON);
    p.carpenters += sun_temple_jobs_count_busy(FIG_CARPENTER);
    const int32_t temple_stage = g_buildings[main_id].monument_site.stage;
    // Before the first temple stage is done, levelling the whole court moves phase 1 to 2. Later,
    // stages 1 to 3 are phase 2, 4 to 12 phase 3, and 13 is phase 4.
    if (temple_stage == 0)
        p.phase = g_buildings[main_id].monument_site.completion_flags & SUN_FLAG_COURT_LEVELLED ? 2 : 1;
    else
        p.phase = temple_stage <= 3 ? 2 : temple_stage <= 12 ? 3 : 4;
    // The altar's one step counts with the other open units, so a fresh temple has 212 of 213 open.
    const int32_t open =
        p.gateway_steps + p.court_steps + p.wall_steps + p.altar_steps + p.temple_jobs_left + p.open_units;
    // Integer division rounds down, so one open unit gives 21200 / 213 = 99, and 100 is reached
    // only with nothing open.
    p.percent = (UNITS - open) * 100 / UNITS;
    if (out)
        *out = p;
    return p.percent;
}


int32_t sun_temple_complete_exists()
{
    // Id 0 stands for no building. The main flag test makes each temple count once rather than
    // once per part.
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_IN_USE && b.type == BUILD_SUN_TEMPLE &&
            b.monument_site.main_flag == 1 && sun_temple_progress(id) == 100)
            return 1;
    }
    return 0;
}

// Offsets run from the part's own tile. The temple's leads to the middle of the row below its 5x5
// footprint, the altar's to the path beyond it, and the gateway's to its centre.
bool sun_temple_access_tile(int32_t part_id, int32_t *x, int32_t *y)
{
    const Building &b = building_get(part_id);
    int32_t dx = 0, dy = 0;
    switch (kind_of(b)) {
    case SUN_KIND_TEMPLE:
        dx = 2, dy = 5;
        break;
    case SUN_KIND_ALTAR:
        dx = 1, dy = 2;
        break;
    // Each corner is reached from the tile diagonally inward: kind 2 at (-6, -9) gives (-5, -8).
    case 2:
        dx = 1, dy = 1;
        break;
    case 3:
        dx = -1, dy = 1;
        break;
    case 4:
        dx = -1, dy = -1;
        break;
    case 5:
        dx = 1, dy = -1;
        break;
    case SUN_KIND_SIDE_WALL:
        dx = part_index(b) % 2 ? -1 : 1;
        break;
    case SUN_KIND_GATEWAY:
        dx = 1, dy = 1;
        break;
    // End walls and court parts are worked from their own tile.
    default:
        break;
    }
    *x = b.x + dx;
    *y = b.y + dy;
    return true;
}
