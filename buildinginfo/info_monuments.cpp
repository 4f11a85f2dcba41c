// The monument pages of the building information window: one sentence on what holds the work up (or the
// stage it reached) and the progress figures, for the pyramid family, the sphinx, the obelisks, the sun
// temple and the mausoleum; and the names of monuments and materials their texts' variables print.
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "gfx/font.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/building_setup.h"
#include "monument/monument_jobs.h"
#include "monument/mausoleum.h"
#include "monument/monument_models.h"
#include "monument/obelisk.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "scenario/message_phrases.h"
#include "sim/city_coverage.h"
#include "sim/flood.h"

#include <cstring>

namespace
{

// Drawing a page takes three steps: the facts are gathered from the city, the map and the opened
// window's status, a plan of text numbers and positions is decided from those facts alone, and the
// plan is drawn. Before drawing, the figures for the texts' variables go into the shared
// monument_text_snapshot, so the progress texts expand with this monument's numbers. Text
// positions pass between drawing calls through the shared text_x_advance and text_y_advance. The
// name and material lookups at the end serve the snapshot and keep the text lookup's last result
// intact.
constexpr int32_t G = 178;
constexpr int32_t TITLE_TEXT = 12;
constexpr int32_t SPHINX_LAST_STAGE = 16;
// The land routing value from which a tile counts as cut off from the roads.
constexpr uint8_t ROUTE_CUT_OFF = 128;
constexpr int32_t DESCRIPTION_Y = 56;
constexpr int32_t LOW_LINE_Y = 80;
constexpr int32_t EXPANDED_TEXT_SIZE = 500;
constexpr int32_t JOINED_TEXT_SIZE = 1000;

// Guards the table index: a type below 0 or from BUILDING_COUNT_TYPES on reads as a count of 0.
int32_t count_of(const int32_t *table, int32_t type)
{
    return type >= 0 && type < BUILDING_COUNT_TYPES ? table[type] : 0;
}

// The model of the mission's slot that holds the monument, 0 when none does.
int32_t slot_model(int32_t main_id)
{
    // A main_id of 0 matches no slot, so a slot holding 0 is not mistaken for the monument. The
    // first matching slot wins, and a result of 0 can also be the matching slot's own model
    // number.
    for (int32_t s = 0; s < MONUMENT_SLOTS; s++)
        if (main_id != 0 && city_current().monument_buildings[s] == main_id)
            return scenario_record.monuments[s];
    return 0;
}

bool unreachable(const Building &b)
{
    // The offset is tested first because a negative one must not index the routing grid. An entry
    // distance of 0 also counts as unreachable, whatever the tile's routing value.
    const int32_t offset = map_grid_offset_checked(b.access_x, b.access_y);
    return offset < 0 || land_routing_grid[offset] >= ROUTE_CUT_OFF || b.entry_distance == 0;
}

void add_sentence(MonumentPagePlan &p, int32_t n)
{
    // A sentence beyond the array's capacity is dropped silently, so a plan branch that adds more
    // has to raise MONUMENT_PAGE_MAX_SENTENCES as well.
    if (p.sentence_count < MONUMENT_PAGE_MAX_SENTENCES)
        p.sentences[p.sentence_count++] = n;
}

void add_progress(MonumentPagePlan &p, int32_t n, int32_t joined = -1)
{
    // The pair's second number is -1 when the text stands alone; progress_text_draw joins a second
    // text only when it is 0 or more. Entries beyond the capacity are dropped.
    if (p.progress_count < MONUMENT_PAGE_MAX_PROGRESS) {
        p.progress[p.progress_count][0] = n;
        p.progress[p.progress_count][1] = joined;
        p.progress_count++;
    }
}

// Ground works: which stage sentence the parts' stages give.
int32_t pyramid_stage_sentence(const MonumentPageFacts &f)
{
    // When the parts differ, the highest stage is the one being worked on. When they are all at
    // the same stage, the work has moved to the next one: all at 5 gives 6, and so does a mix of 5
    // and 6, which reads sentence 5 for a kind other than the mastaba.
    int32_t n = f.pyramid.highest_stage;
    if (n == f.pyramid.lowest_stage)
        n++;
    // A mastaba's stages 6 to 10 fold into 5 and so read sentence 4. Stage 11 is left out of the
    // fold and still reads sentence 10.
    if (f.kind == PYRAMID_KIND_MASTABA && n >= 6 && n <= 10)
        n = 5;
    if (n >= 2 && n <= 5)
        return f.kind == PYRAMID_KIND_MASTABA ? 4 : 3;
    if (n >= 6 && n <= 11)
        return n - 1;
    // Taken for stages below 2 and above 11, for example when all parts are at 11 and n became 12.
    return 11;
}

// The sentence of a phase with no work camp, idle laborers or the ground work under way.
int32_t ground_sentence(const MonumentPageFacts &f, int32_t laborers, int32_t under_way)
{
    if (f.work_camps == 0)
        return 13;
    // One working camp or one laborer already on the job is enough for the work to count as under
    // way. With neither, the flood chooses the sentence.
    if (f.work_camps_working == 0 && laborers == 0)
        return f.flood ? 49 : 17;
    return under_way;
}

void pyramid_plan(const MonumentPageFacts &f, MonumentPagePlan &p)
{
    const int32_t k = f.kind;
    // The two flags are independent: a mudbrick pyramid sets both, a mastaba only the first, a
    // stepped pyramid neither. They steer which trades and which materials can hold the work up
    // below.
    const bool bricks = k == PYRAMID_KIND_MUDBRICK || k == PYRAMID_KIND_MASTABA; // B
    const bool second =
        k == PYRAMID_KIND_BENT || k == PYRAMID_KIND_MUDBRICK || k == PYRAMID_KIND_PYRAMID; // A
    p.help_message = k == 1 ? 54 : k == 2 ? 55 : k == 3 ? 375 : k == 5 ? 371 : 38;
    p.material = bricks ? RESOURCE_BRICKS : RESOURCE_STONE;
    p.material_2 = k == PYRAMID_KIND_STEPPED || k == PYRAMID_KIND_MASTABA ? -1 : RESOURCE_SPECIAL_STONE;
    const int32_t short_sentence = bricks ? 26 : 22;
    const PyramidStatus &s = f.pyramid;
    // False only for the mastaba, which is built of bricks and has no second material, so a
    // missing mason lodge is no hold-up there.
    const bool masons_needed = !bricks || second;
    // Being cut off outranks every other hold-up, but no longer matters once the pyramid is
    // complete. The sentence starts at the lower line, and the progress texts move down with it.
    if (f.unreachable && s.overall_percent < 100) {
        add_sentence(p, 50);
        p.sentence_y = LOW_LINE_Y;
    } else if (s.phase == 1) {
        add_sentence(p, ground_sentence(f, s.laborers, pyramid_stage_sentence(f)));
    } else if (s.phase == 2) {
        // The first matching test wins, so the order is the priority: missing camps and lodges,
        // then idle workers, then material. A missing lodge or worker counts only when the model
        // uses that lodge's goods. Equal counts of block layers and waiting ones mean nobody is
        // hauling although the stock suffices; two zeros also count as equal.
        if (f.work_camps == 0)
            add_sentence(p, 13);
        else if (f.mason_lodges == 0 && masons_needed && f.model_mason_goods)
            add_sentence(p, 14);
        else if (f.bricklayer_lodges == 0 && bricks && f.model_bricklayer_goods)
            add_sentence(p, 15);
        else if (s.block_layers == s.waiting && !f.material_short)
            add_sentence(p, 17);
        else if (s.masons == 0 &&
                 ((!bricks && s.open_body_parts != 0) || (second && s.open_casing_parts != 0)) &&
                 f.model_mason_goods)
            add_sentence(p, 18);
        else if (s.brick_layers == 0 && bricks && s.open_body_parts != 0 && f.model_bricklayer_goods)
            add_sentence(p, 19);
        else if (f.carpenter_lodges == 0 && f.carpenter_work && f.model_carpenter_goods)
            add_sentence(p, 16);
        else if (s.carpenters == 0 && f.carpenter_work && f.model_carpenter_goods)
            add_sentence(p, 21);
        else if (s.waiting != 0) {
            // The two shortages are tested separately, so both sentences can appear, such as 26
            // and 23 for a mudbrick pyramid. This pair is what fills the two sentence places. With
            // neither material short no sentence is added.
            if (f.first_needed && f.first_below)
                add_sentence(p, short_sentence);
            if (second && f.second_needed && f.second_below)
                add_sentence(p, 23);
        }
    } else if (s.phase == 3) {
        if (f.mason_lodges == 0 && masons_needed && f.model_mason_goods)
            add_sentence(p, 14);
        else if (s.masons == 0 && f.model_mason_goods)
            add_sentence(p, 18);
        else
            p.percent_line = s.phase_percent;
    }
    // The other plans except the sphinx's leave the gap at 0, so their progress texts start
    // directly under the sentence.
    p.progress_gap = 24;
    // The order of the calls is the order on the page. An unfinished pyramid can add three texts,
    // this one, the open course and the remaining material, which is exactly
    // MONUMENT_PAGE_MAX_PROGRESS.
    if (s.overall_percent < 100)
        add_progress(p, 59);
    if (s.open_body_parts != 0 || s.open_casing_parts != 0) {
        // The course text depends on the level, with one text for all levels other than 0 and 1,
        // and is joined with a text for where parts are open. Level 1 with only body parts open
        // gives 61 joined with 63.
        const int32_t course = s.level == 0 ? 60 : s.level == 1 ? 61 : 62;
        const int32_t places = s.open_body_parts != 0 && s.open_casing_parts != 0 ? 65
                               : s.open_body_parts != 0                           ? 63
                                                                                  : 64;
        add_progress(p, course, places);
    }
    // Below 100 percent with nothing remaining in either place, no material text is added. At 100
    // percent the casing total decides between the two closing texts, since the remaining counts
    // no longer can.
    if (s.overall_percent < 100) {
        if (s.body_remaining != 0 && s.casing_remaining != 0)
            add_progress(p, 68);
        else if (s.body_remaining != 0)
            add_progress(p, 66);
        else if (s.casing_remaining != 0)
            add_progress(p, 67);
    } else {
        add_progress(p, s.casing_total != 0 ? 70 : 69);
    }
}

// The first hold-up of a job monument's workers: no lodge, or no worker at a job that is open.
int32_t job_holdup(const MonumentPageFacts &f)
{
    // Missing lodges come before missing workers, and 0 means that nothing holds the work up. A
    // trade's absence counts only when none is busy, none is on the way and a job is open for it,
    // so a trade with nothing to do is never reported.
    if (f.mason_lodges == 0)
        return 14;
    if (f.carpenter_lodges == 0)
        return 16;
    if (f.masons_busy == 0 && !f.masons_heading && f.mason_job_open)
        return 18;
    if (f.carpenters_busy == 0 && !f.carpenters_heading && f.carpenter_job_open)
        return 20;
    return 0;
}

void sphinx_plan(const MonumentPageFacts &f, MonumentPagePlan &p)
{
    p.help_message = 362;
    // At the last stage one plain line replaces the sentences, the shares and the progress texts;
    // plan_draw returns right after drawing it.
    if (f.sphinx_stage > 15) {
        p.single_line = 46;
        p.single_line_y = LOW_LINE_Y;
        return;
    }
    int32_t n = f.unreachable ? 50 : job_holdup(f);
    // With no hold-up the stage picks the sentence: 0 to 6 gives 43, 7 to 12 gives 44, and 13 to
    // 15 gives 45.
    if (n == 0)
        n = f.sphinx_stage < 7 ? 43 : f.sphinx_stage < 13 ? 44 : 45;
    add_sentence(p, n);
    // The shares are shown during a hold-up too, unlike the obelisk's progress text, which a
    // hold-up leaves out.
    p.sphinx_shares = true;
    p.progress_gap = 24;
}

void obelisk_plan(const MonumentPageFacts &f, MonumentPagePlan &p)
{
    p.help_message = 372;
    if (f.obelisk_progress >= 100) {
        p.single_line = 42;
        p.single_line_y = DESCRIPTION_Y;
        return;
    }
    if (const int32_t holdup = job_holdup(f)) {
        add_sentence(p, holdup);
        return;
    }
    // Workers on their way count as working. Sentence 40 needs carpenters without masons; 41
    // covers masons alone, both trades, and nobody at all.
    const bool masons = f.masons_busy != 0 || f.masons_heading;
    const bool carpenters = f.carpenters_busy != 0 || f.carpenters_heading;
    add_sentence(p, !masons && carpenters ? 40 : 41);
    add_progress(p, 59);
}

// The sentence, the material and the progress texts of the sun temple and the mausoleum.
void stone_page(MonumentPagePlan &p, int32_t sentence, int32_t percent, int32_t material_needed)
{
    // The percentage decides between running and closing texts. While running, the material text
    // joins in only if sandstone is still needed.
    add_sentence(p, sentence);
    p.material = RESOURCE_SANDSTONE;
    if (percent < 100) {
        add_progress(p, 59);
        if (material_needed != 0)
            add_progress(p, 66);
    } else {
        add_progress(p, 69);
    }
}

// The masons' sentence: all of them waiting with sandstone enough in store, none at work, or some waiting
// while the store is short of what they want and the monument still needs sandstone.
int32_t masons_sentence(int32_t masons, int32_t waiting, bool stone_short, bool needed, int32_t otherwise)
{
    // With 3 masons, all 3 waiting and stock enough, the first test answers 24. With 3 masons, 1
    // waiting, a short store and sandstone still needed, the third test answers 24. With 1 of 3
    // waiting and stock enough, the caller's own sentence is returned.
    if (masons == waiting && !stone_short)
        return 24;
    if (masons == 0)
        return 18;
    if (waiting != 0 && stone_short && needed)
        return 24;
    return otherwise;
}

void sun_temple_plan(const MonumentPageFacts &f, MonumentPagePlan &p)
{
    p.help_message = 69;
    const SunTempleProgress &s = f.temple;
    const int32_t m = s.masons;
    const int32_t w = s.masons_waiting;
    // Carpenters' hold-up of a phase with carpenter work, else the sentence of the work under way.
    auto carpenters = [&](int32_t under_way) {
        if (f.carpenter_lodges == 0)
            return 16;
        // Sentence 20 needs both no working lodge and no carpenter at the site; either one lets
        // the phase's own sentence through.
        if (f.carpenter_lodges_working == 0 && s.carpenters == 0)
            return 20;
        return under_way;
    };
    int32_t n;
    // A phase outside 1 to 4 returns before stone_page, which leaves the plan with a title and
    // help button but no sentence, material or progress text.
    switch (s.phase) {
    case 1:
        n = ground_sentence(f, s.laborers, 51);
        break;
    case 2:
        n = carpenters(52);
        break;
    case 3:
        // Open mason jobs are judged before carpenter jobs, so a carpenter hold-up shows only once
        // no mason job is open. Sentence 53 serves for work under way and for no open job alike.
        if (f.mason_job_open)
            n = f.mason_lodges == 0 ? 14 : f.mason_lodges_working == 0 && m == 0 ? 18 : 53;
        else if (f.carpenter_job_open)
            n = carpenters(53);
        else
            n = 53;
        break;
    case 4:
        // progress_now is calculated anew for the facts, while the percentage given to stone_page
        // comes from the status held in building_info. Idle laborers are a hold-up only until the
        // court is paved; after that the masons alone decide.
        if (f.progress_now >= 100)
            n = 55;
        else if (f.work_camps == 0)
            n = 13;
        else if (f.mason_lodges == 0)
            n = 14;
        else if (f.work_camps_working == 0 && s.laborers == 0 && !f.court_done)
            n = 17;
        else
            n = masons_sentence(m, w, f.stone_short, s.sandstone_needed != 0, 54);
        break;
    default:
        return;
    }
    stone_page(p, n, s.percent, s.sandstone_needed);
}

void mausoleum_plan(const MonumentPageFacts &f, MonumentPagePlan &p)
{
    p.help_message = 368;
    const MausoleumProgress &s = f.mausoleum;
    const int32_t m = s.masons;
    const int32_t w = s.masons_waiting;
    const bool need = s.sandstone_needed != 0;
    int32_t n;
    switch (s.phase) {
    case 1:
        n = ground_sentence(f, s.laborers, 56);
        break;
    case 2:
        if (f.work_camps == 0)
            n = 13;
        else if (f.mason_lodges == 0)
            n = 14;
        else
            n = masons_sentence(m, w, f.stone_short, need, 57);
        break;
    case 3:
        // Once no sandstone is needed, only unfinished ground can hold the work up, and then camps
        // and laborers are checked but not masons. While sandstone is needed, chambers awaiting
        // carpenters are reported before anything about the masons.
        if (f.progress_now >= 100)
            n = 58;
        else if (!need)
            n = s.ground_unfinished == 0 ? 57 : f.work_camps == 0 ? 13 : s.laborers == 0 ? 17 : 57;
        else if (f.work_camps == 0)
            n = 13;
        else if (f.mason_lodges == 0)
            n = 14;
        else if (s.chambers_awaiting_carpenters != 0)
            n = 85;
        else
            n = masons_sentence(m, w, f.stone_short, need, 57);
        break;
    default:
        return;
    }
    stone_page(p, n, s.percent, s.sandstone_needed);
}

// The figures the texts' monument variables print, from the status taken at opening.
void snapshot_fill(const MonumentPageFacts &f, const MonumentPagePlan &p)
{
    MonumentTextSnapshot &m = monument_text_snapshot;
    // The snapshot is shared, so it is cleared first; otherwise figures that this type does not
    // set would remain from the monument shown before.
    m = MonumentTextSnapshot{};
    m.valid = 1;
    m.name = monument_name_text(f.building_id);
    m.building_type = f.type;
    // A plan without a material holds -1 here, for which the lookup returns null. The obelisks and
    // the sphinx set neither material.
    m.material_main = monument_material_text(p.material);
    m.material_secondary = monument_material_text(p.material_2);
    m.main_is_blocks = p.material == RESOURCE_BRICKS;
    m.secondary_is_blocks = p.material_2 == RESOURCE_BRICKS;
    switch (f.type) {
    case BUILD_PYRAMID:
        m.percent_complete = f.pyramid.overall_percent;
        m.courses_complete = f.pyramid.level;
        m.course_needed_main = f.pyramid.open_body_parts;
        m.course_needed_secondary = f.pyramid.open_casing_parts;
        m.remaining_main = f.pyramid.body_remaining;
        m.remaining_secondary = f.pyramid.casing_remaining;
        m.total_main = f.pyramid.body_total;
        m.total_secondary = f.pyramid.casing_total;
        break;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        m.percent_complete = f.obelisk_progress;
        break;
    case BUILD_SPHINX:
        // Multiplying before dividing keeps the fraction until the end: stage 7 gives 700 / 16 =
        // 43, where dividing first would give 0 for every stage below 16.
        m.percent_complete = f.sphinx_stage * 100 / SPHINX_LAST_STAGE;
        break;
    case BUILD_SUN_TEMPLE:
        m.percent_complete = f.temple.percent;
        m.remaining_main = f.temple.sandstone_needed;
        m.total_main = f.temple.total;
        m.units_not_blocks = 1;
        break;
    case BUILD_MAUSOLEUM:
        m.percent_complete = f.mausoleum.percent;
        m.remaining_main = f.mausoleum.sandstone_needed;
        m.total_main = f.mausoleum.total;
        m.units_not_blocks = 1;
        break;
    default:
        break;
    }
}

// A text of group 178 with its variables filled, word-wrapped in the progress column; its height.
int32_t progress_text_draw(int32_t first, int32_t joined, int32_t y)
{
    // Static buffers are overwritten by the next call, so the text has to be drawn before this
    // function is entered again.
    static char text[JOINED_TEXT_SIZE];
    static char second[EXPANDED_TEXT_SIZE];
    message_text_expand(text_get(G, first), text, joined >= 0 ? JOINED_TEXT_SIZE : EXPANDED_TEXT_SIZE);
    if (joined >= 0) {
        message_text_expand(text_get(G, joined), second, EXPANDED_TEXT_SIZE);
        const size_t used = std::strlen(text);
        // The limit leaves room for the terminator, which strncat adds beyond its count: with 700
        // characters used, at most 299 more are taken. A longer second text is cut off.
        std::strncat(text, second, sizeof text - used - 1);
    }
    // The wrapped drawing adds its height to this shared counter, so it must be zeroed for the
    // return value to be this text's height alone.
    text_y_advance = 0;
    text_draw_wrapped(text, building_info.x + 32, y, 16 * building_info.width_tiles - 16,
                      font_id(FONT_GROUP_SMALL), 0);
    return text_y_advance;
}

// (178, text), then the percentage and (178, 0) after the first line; its height.
int32_t share_line_draw(int32_t text, int32_t percent, int32_t y)
{
    const int32_t x = building_info.x + 32;
    text_y_advance = 0;
    text_x_advance = 0;
    text_draw_group_wrapped(G, text, x, y, 16 * building_info.width_tiles - 16, font_id(FONT_GROUP_SMALL), 0);
    // The height is saved before the number and the closing text are drawn, so the result stays
    // that of the wrapped text. The number goes at the wrapped text's horizontal end, on the row
    // y.
    const int32_t height = text_y_advance;
    info_number(percent, '@', "%", x + text_x_advance, y, FONT_GROUP_SMALL);
    info_text(G, 0, info_text_end_x(), y, FONT_GROUP_SMALL);
    return height;
}

void plan_draw(const MonumentPageFacts &f, const MonumentPagePlan &p)
{
    const BuildingInfoContext &c = building_info;
    building_info_page_begin(p.help_message);
    info_title(G, TITLE_TEXT, 10);
    if (p.single_line >= 0) {
        info_text(G, p.single_line, c.x + 32, c.y + p.single_line_y, FONT_GROUP_SMALL);
        return;
    }
    int32_t y = c.y + p.sentence_y;
    // Reset once before the loop and not inside it: the second sentence is placed below the first
    // by the height accumulated so far.
    text_y_advance = 0;
    for (int32_t i = 0; i < p.sentence_count; i++)
        info_text_wrapped(G, p.sentences[i], c.x + 32, c.y + p.sentence_y + text_y_advance,
                          15 * c.width_tiles, FONT_GROUP_SMALL);
    y += text_y_advance;
    // These lines have fixed places, so y is set to the lower one instead of following the
    // sentences. With the pyramid's gap of 24 the progress texts then start 80 + 24 = 104 pixels
    // below the window's top.
    if (p.percent_line >= 0) {
        info_text(G, 1, c.x + 32, c.y + DESCRIPTION_Y, FONT_GROUP_SMALL);
        info_text(G, 2, c.x + 32, c.y + LOW_LINE_Y, FONT_GROUP_SMALL);
        info_number(p.percent_line, '@', "%", info_text_end_x(), c.y + LOW_LINE_Y, FONT_GROUP_SMALL);
        info_text(G, 0, info_text_end_x(), c.y + LOW_LINE_Y, FONT_GROUP_SMALL);
        y = c.y + LOW_LINE_Y;
    }
    y += p.progress_gap;
    // The second share line's height is not added because the sphinx plan has no progress texts to
    // place under it.
    if (p.sphinx_shares) {
        y += share_line_draw(47, f.carpenter_share, y);
        share_line_draw(48, f.mason_share, y);
    }
    for (int32_t i = 0; i < p.progress_count; i++)
        y += progress_text_draw(p.progress[i][0], p.progress[i][1], y);
}

void page_draw(int32_t type)
{
    const MonumentPageFacts f = monument_page_facts(building_info.building_id);
    // Nothing is drawn, and the shared material fields and snapshot stay untouched, when the
    // building is not of the type this page is for.
    if (f.type != type)
        return;
    const MonumentPagePlan p = monument_page_plan(f);
    building_info.monument_material = p.material;
    building_info.monument_material_2 = p.material_2;
    // Must come before plan_draw, whose progress texts are expanded with the variables stored
    // here.
    snapshot_fill(f, p);
    plan_draw(f, p);
}

} // namespace

MonumentPageFacts monument_page_facts(int32_t building_id)
{
    // Everything starts at zero or false, and the switch below fills only the fields of the
    // building's own type. A plan must not read another type's facts as if they had been gathered.
    MonumentPageFacts f{};
    const Building &b = building_get(building_id);
    f.type = b.type;
    f.building_id = building_id;
    f.main_id = building_main_part(building_id);
    // Reachability and the mission slot belong to the main part, whichever part of the monument
    // the window was opened on.
    const Building &main = building_get(f.main_id);
    f.kind = pyramid_kind;
    f.model = slot_model(f.main_id);
    f.unreachable = unreachable(main);
    const int32_t flood = flood_phase();
    f.flood = flood >= 1 && flood <= 3;
    f.work_camps = count_of(building_count_by_type, BUILD_PEASANT_HOUSE);
    f.work_camps_working = count_of(building_working_by_type, BUILD_PEASANT_HOUSE);
    f.carpenter_lodges = count_of(building_count_by_type, BUILD_CARPENTER_LODGE);
    f.carpenter_lodges_working = count_of(building_working_by_type, BUILD_CARPENTER_LODGE);
    f.bricklayer_lodges = count_of(building_count_by_type, BUILD_BRICKLAYER_LODGE);
    f.mason_lodges = count_of(building_count_by_type, BUILD_STONEMASON_LODGE);
    f.mason_lodges_working = count_of(building_working_by_type, BUILD_STONEMASON_LODGE);
    f.model_carpenter_goods = monument_model_uses_lodge_goods(BUILD_CARPENTER_LODGE, f.model);
    f.model_bricklayer_goods = monument_model_uses_lodge_goods(BUILD_BRICKLAYER_LODGE, f.model);
    f.model_mason_goods = monument_model_uses_lodge_goods(BUILD_STONEMASON_LODGE, f.model);
    f.sphinx_stage = city_current().sphinx_stage;
    f.obelisk_progress = b.obelisk_progress;
    switch (f.type) {
    case BUILD_PYRAMID: {
        // The status is taken from building_info and not from building_id, so the window's context
        // must already hold this pyramid's status. The sun temple and mausoleum cases depend on it
        // in the same way.
        f.pyramid = building_info.pyramid_status;
        const PyramidStatus &s = f.pyramid;
        const bool bricks = f.kind == PYRAMID_KIND_MUDBRICK || f.kind == PYRAMID_KIND_MASTABA;
        // This choice has to agree with the main material in pyramid_plan; otherwise the shortage
        // sentence would name one material and test another.
        const int32_t first = bricks ? RESOURCE_BRICKS : RESOURCE_STONE;
        f.material_short = monument_short_of_material(f.model, s.body_wanted, s.casing_wanted, f.main_id);
        f.carpenter_work = pyramid_work_spot_pending(f.main_id);
        f.first_needed = monument_building_needs_good(f.main_id, first);
        f.first_below = city_stock_below(first, s.body_wanted);
        f.second_needed = monument_building_needs_good(f.main_id, RESOURCE_SPECIAL_STONE);
        f.second_below = city_stock_below(RESOURCE_SPECIAL_STONE, s.casing_wanted);
        break;
    }
    case BUILD_SPHINX: {
        f.masons_busy = sphinx_jobs_count_busy(FIG_STONE_MASON);
        f.carpenters_busy = sphinx_jobs_count_busy(FIG_CARPENTER);
        f.masons_heading = figure_type_heading_to_sphinx(FIG_STONE_MASON);
        f.carpenters_heading = figure_type_heading_to_sphinx(FIG_CARPENTER);
        f.mason_job_open = sphinx_job_open_for_type(FIG_STONE_MASON);
        f.carpenter_job_open = sphinx_job_open_for_type(FIG_CARPENTER);
        const JobProgress shares = sphinx_jobs_progress();
        f.carpenter_share = shares.carpenter_percent;
        f.mason_share = shares.mason_percent;
        break;
    }
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        f.masons_busy = obelisk_jobs_count_busy(FIG_STONE_MASON, building_id);
        f.carpenters_busy = obelisk_jobs_count_busy(FIG_CARPENTER, building_id);
        f.masons_heading = figure_type_heading_to_obelisk(FIG_STONE_MASON, building_id);
        f.carpenters_heading = figure_type_heading_to_obelisk(FIG_CARPENTER, building_id);
        f.mason_job_open = obelisk_job_open_for_type(FIG_STONE_MASON, building_id);
        f.carpenter_job_open = obelisk_job_open_for_type(FIG_CARPENTER, building_id);
        break;
    case BUILD_SUN_TEMPLE:
        f.temple = building_info.sun_temple_status;
        f.progress_now = sun_temple_progress(building_id);
        // The demand covers the waiting masons and one more, at 5 * 80 = 400 for each: none
        // waiting asks for 400, two waiting for (10 + 5) * 80 = 1200. The mausoleum uses the same
        // sum.
        f.stone_short = city_stock_below(RESOURCE_SANDSTONE, (f.temple.masons_waiting * 5 + 5) * 80);
        f.mason_job_open = sun_temple_job_open_for_type(FIG_STONE_MASON, b.monument_site.stage);
        f.carpenter_job_open = sun_temple_job_open_for_type(FIG_CARPENTER, b.monument_site.stage);
        // The court flag is read from the main part, while the open jobs above go by the stage of
        // the shown part.
        f.court_done = (main.monument_site.completion_flags & SUN_FLAG_COURT_PAVED) != 0;
        break;
    case BUILD_MAUSOLEUM:
        f.mausoleum = building_info.mausoleum_status;
        f.progress_now = mausoleum_progress(building_id);
        f.stone_short = city_stock_below(RESOURCE_SANDSTONE, (f.mausoleum.masons_waiting * 5 + 5) * 80);
        break;
    default:
        break;
    }
    return f;
}

MonumentPagePlan monument_page_plan(const MonumentPageFacts &f)
{
    MonumentPagePlan p{};
    // The -1 values mark what is absent, because 0 is a valid percentage and text number. Left at
    // zero, percent_line and single_line would make plan_draw show their lines on every page.
    p.material = -1;
    p.material_2 = -1;
    p.sentence_y = DESCRIPTION_Y;
    p.percent_line = -1;
    p.single_line = -1;
    switch (f.type) {
    case BUILD_PYRAMID:
        pyramid_plan(f, p);
        break;
    case BUILD_SPHINX:
        sphinx_plan(f, p);
        break;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        obelisk_plan(f, p);
        break;
    case BUILD_SUN_TEMPLE:
        sun_temple_plan(f, p);
        break;
    case BUILD_MAUSOLEUM:
        mausoleum_plan(f, p);
        break;
    default:
        break;
    }
    return p;
}

void pyramid_page_draw()
{
    page_draw(BUILD_PYRAMID);
}

void sphinx_page_draw()
{
    page_draw(BUILD_SPHINX);
}

void obelisk_page_draw()
{
    const int32_t type = building_get(building_info.building_id).type;
    // The two obelisk sizes share one page. Any other type asks for the 3x3 page, and page_draw
    // then finds the mismatch and draws nothing.
    page_draw(type == BUILD_OBELISK5x5 ? BUILD_OBELISK5x5 : BUILD_OBELISK3x3);
}

void sun_temple_page_draw()
{
    page_draw(BUILD_SUN_TEMPLE);
}

void mausoleum_page_draw()
{
    page_draw(BUILD_MAUSOLEUM);
}

void monument_page_draw(int32_t type)
{
    switch (type) {
    case BUILD_PYRAMID:
        pyramid_page_draw();
        break;
    case BUILD_SPHINX:
        sphinx_page_draw();
        break;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        obelisk_page_draw();
        break;
    case BUILD_SUN_TEMPLE:
        sun_temple_page_draw();
        break;
    case BUILD_MAUSOLEUM:
        mausoleum_page_draw();
        break;
    default:
        break;
    }
}

const char *monument_name_text(int32_t building_id)
{
    const int32_t main_id = building_main_part(building_id);
    // Starts at -1 so that model 0 still counts as found, which slot_model's result cannot tell
    // apart. The loop runs through all slots, so the last match decides.
    int32_t model = -1;
    for (int32_t s = 0; s < MONUMENT_SLOTS; s++)
        if (main_id != 0 && city_current().monument_buildings[s] == main_id)
            model = scenario_record.monuments[s];
    if (model < 0)
        return nullptr;
    const MonumentModel &m = monument_model_get(model);
    int32_t n = -1;
    if (m.family == 1) {
        // Names in this family go by the global pyramid_kind and not by the model's own kind.
        // Entry 0 is filler, since kinds count from 1, and the range check keeps other values out
        // of the table.
        const int32_t by_kind[6] = {-1, 74, 75, 73, 72, 71};
        n = pyramid_kind >= 1 && pyramid_kind <= 5 ? by_kind[pyramid_kind] : -1;
    } else {
        const int32_t by_kind[5] = {-1, 77, 76, 78, 79};
        n = m.kind >= 1 && m.kind <= 4 ? by_kind[m.kind] : -1;
    }
    if (n < 0)
        return nullptr;
    // Callers read the lookup's last result right after their own lookups: leave it as it was.
    const char *kept = text_current_pointer;
    // text_get moves text_current_pointer, so the pointer is put back after the lookup and callers
    // see no trace of it.
    const char *name = text_get(G, n);
    text_current_pointer = kept;
    return name;
}

const char *monument_material_text(int32_t resource)
{
    int32_t n;
    switch (resource) {
    case RESOURCE_BRICKS:
        n = 84;
        break;
    case RESOURCE_STONE:
        n = 80;
        break;
    case RESOURCE_SPECIAL_STONE:
        n = 81;
        break;
    case RESOURCE_GRANITE:
        n = 82;
        break;
    case RESOURCE_SANDSTONE:
        n = 83;
        break;
    default:
        // Returning here is a normal result: snapshot_fill passes -1 for a monument without a
        // first or second material.
        return nullptr;
    }
    // Saved and restored for the same reason as in monument_name_text, since snapshot_fill can
    // look up two materials in the middle of a draw.
    const char *kept = text_current_pointer;
    const char *name = text_get(G, n);
    text_current_pointer = kept;
    return name;
}
