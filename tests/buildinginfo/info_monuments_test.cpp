// The monument pages: the page and help message chosen per monument, the sentence each stage and hold-up
// gives, the progress texts, and the names the texts' variables print.
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "gfx/text_lookup.h"
#include "monument/monument_models.h"
#include "monument/monument_slots.h"
#include "monument/pyramid.h"
#include "monument/pyramid_pictures.h"
#include "records/building_types.h"
#include "scenario/message_phrases.h"
#include "sim/city_coverage.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/walker_city.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Ints = std::vector<int32_t>;

// Copies just the first sentence_count entries, so whatever sits in the unused tail of the plan's
// array can't upset a comparison. The order is kept and counts: a mudbrick page short of both
// materials must give 26 before 23.
Ints sentences(const MonumentPagePlan &p)
{
    return Ints(p.sentences, p.sentences + p.sentence_count);
}

// Progress texts; a joined pair counts as first * 1000 + second.
Ints progress(const MonumentPagePlan &p)
{
    // A negative second entry marks a text that stands alone. Texts 60 and 63 joined become 60 *
    // 1000 + 63 = 60063, while text 59 alone stays 59, so one flat list can hold both sorts as
    // long as text numbers stay below 1000.
    Ints out;
    for (int32_t i = 0; i < p.progress_count; i++)
        out.push_back(p.progress[i][1] >= 0 ? p.progress[i][0] * 1000 + p.progress[i][1] : p.progress[i][0]);
    return out;
}

// A city with everything a monument needs: camps and lodges standing and working, no flood.
MonumentPageFacts staffed(int32_t type)
{
    // Value-initialised first, so flags such as flood, unreachable and the job flags start off,
    // and each case states just what departs from a city in good order. No worker is put on the
    // site here; the cases add those themselves.
    MonumentPageFacts f{};
    f.type = type;
    f.kind = PYRAMID_KIND_PYRAMID;
    // A model other than 0 together with the three goods flags below lets the lodge hold-ups show.
    // The model 0 case clears both to silence them.
    f.model = 1;
    f.work_camps = f.work_camps_working = 1;
    f.carpenter_lodges = f.carpenter_lodges_working = 1;
    f.bricklayer_lodges = 1;
    f.mason_lodges = f.mason_lodges_working = 1;
    f.model_carpenter_goods = f.model_bricklayer_goods = f.model_mason_goods = true;
    return f;
}

// A pyramid laying blocks with builders at work and waiting for blocks no laborer brings.
MonumentPageFacts laying(int32_t kind)
{
    // The base for the phase 2 cases. One of the two block layers waits, which is not yet every
    // one, and material_short is set without first_needed or first_below, so this state by itself
    // gives no sentence. Each case then breaks one thing.
    MonumentPageFacts f = staffed(BUILD_PYRAMID);
    f.kind = kind;
    f.pyramid.phase = 2;
    f.pyramid.overall_percent = 40;
    f.pyramid.masons = f.pyramid.brick_layers = 1;
    f.pyramid.block_layers = 2;
    // Kept below block_layers on purpose: raising it to 2 of 2 changes the result to the sentence
    // for a site where everybody waits.
    f.pyramid.waiting = 1;
    f.pyramid.open_body_parts = 3;
    f.pyramid.body_remaining = 10;
    f.material_short = true;
    return f;
}

// Runs each monument type, and each pyramid kind, through monument_page_plan and checks the three
// values that depend on nothing else in the facts. A material of -1 means the page names none: the
// sphinx and the obelisks have neither, while the stepped pyramid and the mastaba lack just the
// second.
TEST(MonumentPages, HelpAndMaterialsFollowTheMonumentAndThePyramidKind)
{
    struct Case {
        int32_t type, kind, help, material, material_2;
    };
    const Case cases[] = {
        {BUILD_PYRAMID, PYRAMID_KIND_BENT, 54, RESOURCE_STONE, RESOURCE_SPECIAL_STONE},
        {BUILD_PYRAMID, PYRAMID_KIND_MUDBRICK, 55, RESOURCE_BRICKS, RESOURCE_SPECIAL_STONE},
        {BUILD_PYRAMID, PYRAMID_KIND_STEPPED, 375, RESOURCE_STONE, -1},
        {BUILD_PYRAMID, PYRAMID_KIND_PYRAMID, 38, RESOURCE_STONE, RESOURCE_SPECIAL_STONE},
        {BUILD_PYRAMID, PYRAMID_KIND_MASTABA, 371, RESOURCE_BRICKS, -1},
        {BUILD_SPHINX, 0, 362, -1, -1},
        {BUILD_OBELISK3x3, 0, 372, -1, -1},
        {BUILD_OBELISK5x5, 0, 372, -1, -1},
        {BUILD_SUN_TEMPLE, 0, 69, RESOURCE_SANDSTONE, -1},
        {BUILD_MAUSOLEUM, 0, 368, RESOURCE_SANDSTONE, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
        MonumentPageFacts f = staffed(c.type);
        // Replaces the kind set by staffed(), which is the plain pyramid whatever the type.
        f.kind = c.kind;
        // Phase 0 is an unknown phase for the sun temple and gives no sentence, so both progress
        // records are put into their ground phase to get an ordinary page.
        f.temple.phase = f.mausoleum.phase = 1;
        const MonumentPagePlan p = monument_page_plan(f);
        EXPECT_EQ(p.help_message, c.help);
        EXPECT_EQ(p.material, c.material);
        EXPECT_EQ(p.material_2, c.material_2);
    }
}

// The cases are built by changing one facts record step by step. Settings therefore carry over
// from one add() to the next until the record is assigned afresh, and moving or removing a case
// can change the meaning of those after it. Where several hold-ups apply at once, the expected
// number shows which one wins.
TEST(MonumentPages, PyramidSentenceByPhaseAndHoldUp)
{
    struct Case {
        const char *name;
        MonumentPageFacts f;
        Ints sentences;
        int32_t sentence_y;
    };
    std::vector<Case> cases;
    // Takes the facts by value, so each case keeps a snapshot and later changes to the working
    // record don't reach it. A sentence stands at y 56 unless the case says otherwise; the cut-off
    // sentence is the one that passes 80.
    auto add = [&](const char *name, MonumentPageFacts f, Ints s, int32_t y = 56) {
        cases.push_back({name, f, s, y});
    };
    MonumentPageFacts f = laying(PYRAMID_KIND_PYRAMID);
    f.unreachable = true;
    add("cut off from the roads", f, {50}, 80);
    // unreachable stays set from the case above. Completion has to win over it, or a finished
    // pyramid would still complain about its roads.
    f.pyramid.overall_percent = 100;
    f.pyramid.phase = 4;
    add("cut off but complete: no sentence", f, {});

    MonumentPageFacts ground = staffed(BUILD_PYRAMID);
    // Phase 1 is the ground work. One laborer is on site so that the missing-laborer sentences
    // stay out of the way and the stage alone picks the sentence.
    ground.pyramid.phase = 1;
    ground.pyramid.laborers = 1;
    ground.pyramid.lowest_stage = 2;
    ground.pyramid.highest_stage = 3;
    add("corner markers", ground, {3});
    // In the stage band the sentence number is the stage less one. Stage 7 on all parts is read as
    // 8, and 8 - 1 gives 7; without that step the result would be 6.
    ground.pyramid.lowest_stage = ground.pyramid.highest_stage = 7;
    add("stage 7 everywhere counts as 8", ground, {7});
    // lowest_stage is still 7, so this also shows that the highest stage picks the sentence: 11 -
    // 1 = 10.
    ground.pyramid.highest_stage = 11;
    add("stage 11", ground, {10});
    ground.pyramid.highest_stage = 12;
    add("past the table", ground, {11});
    // The edges of the stage bands: 2..5 say markers, 6..11 a stage sentence each, the rest the last one.
    ground.pyramid.lowest_stage = 0;
    // With lowest_stage at 0 from here on, the next cases vary the highest stage alone. Stage 1
    // lies below the marker band and falls through to the same last sentence, 11, as stage 12
    // does.
    ground.pyramid.highest_stage = 1;
    add("stage 1: before the markers", ground, {11});
    ground.pyramid.highest_stage = 2;
    add("stage 2: the first markers", ground, {3});
    ground.pyramid.highest_stage = 5;
    add("stage 5: the last markers", ground, {3});
    // The first stage above the marker band: 6 - 1 = 5.
    ground.pyramid.highest_stage = 6;
    add("stage 6: the first stage sentence", ground, {5});
    // The mastaba has its own marker sentence, 4 instead of 3, and its marker band runs on through
    // stage 10. At stage 11 it joins the other kinds again with 11 - 1 = 10.
    ground.kind = PYRAMID_KIND_MASTABA;
    ground.pyramid.highest_stage = 10;
    add("mastaba at stage 10 still marks", ground, {4});
    ground.pyramid.highest_stage = 11;
    add("mastaba at stage 11", ground, {10});
    // All parts at one stage inside the mastaba's longer band: stage 8 gives 4 here, where another
    // kind would give 7.
    ground.pyramid.lowest_stage = ground.pyramid.highest_stage = 8;
    add("mastaba at stage 8", ground, {4});
    ground.pyramid.lowest_stage = ground.pyramid.highest_stage = 3;
    add("mastaba at stage 3", ground, {4});
    // Both counts have to go: with no camp working and no laborer on site the stage sentence gives
    // way to 17. The camp itself still stands, which keeps this apart from the missing-camp case.
    ground.work_camps_working = 0;
    ground.pyramid.laborers = 0;
    add("no laborers", ground, {17});
    // The flood explains the absence, so 49 takes the place of 17.
    ground.flood = true;
    add("no laborers in the flood", ground, {49});
    // The flood flag is still set, so this case also fixes the order: a missing work camp, 13, is
    // reported ahead of the flood.
    ground.work_camps = 0;
    add("no work camp", ground, {13});

    f = laying(PYRAMID_KIND_PYRAMID);
    // A mason is still on site in this record; the missing lodge is reported all the same.
    f.mason_lodges = 0;
    add("no stonemason lodge", f, {14});
    f = laying(PYRAMID_KIND_MUDBRICK);
    f.bricklayer_lodges = 0;
    add("mudbrick without bricklayer lodge", f, {15});
    f = laying(PYRAMID_KIND_PYRAMID);
    // The bricklayer lodge is taken away together with the model's need for bricklayer goods, so
    // its absence must not be reported. That leaves the missing carpenter lodge, which counts here
    // because carpenter_work says a ramp is due.
    f.bricklayer_lodges = 0;
    f.model_bricklayer_goods = false;
    f.carpenter_lodges = 0;
    f.carpenter_work = true;
    add("no carpenter lodge while a ramp is due", f, {16});
    // The lodge is back but no carpenter is on site, so the hold-up moves from the lodge, 16, to
    // the worker, 21.
    f.carpenter_lodges = 1;
    f.pyramid.carpenters = 0;
    add("no carpenter at a due ramp", f, {21});
    f = laying(PYRAMID_KIND_PYRAMID);
    // Now both block layers wait. With the stock sufficient the blocks lack somebody to bring
    // them, so the page blames the missing laborers with 17.
    f.pyramid.waiting = 2;
    f.material_short = false;
    add("every builder waits, stock enough", f, {17});
    // The same wait with stone both needed and below what is wanted: the shortage explains it, and
    // 22 replaces 17.
    f.material_short = true;
    f.first_needed = f.first_below = true;
    add("every builder waits, stone short", f, {22});
    // The shortage flags stay set, but nobody is held up by them, so no sentence is due. A
    // shortage is reported only when at least one builder waits.
    f.pyramid.waiting = 0;
    f.pyramid.block_layers = 3;
    add("stone short, nobody waits", f, {});
    f = laying(PYRAMID_KIND_MUDBRICK);
    // Mudbrick has a second material beside bricks, so its casing still calls for masons although
    // the body is laid by bricklayers.
    f.mason_lodges = 0;
    add("mudbrick's casing wants a stonemason lodge", f, {14});
    f = laying(PYRAMID_KIND_MASTABA);
    // The model's mason goods flag is still true here, so it is the kind that rules the lodge out.
    f.mason_lodges = 0;
    add("the mastaba wants no stonemason lodge", f, {});
    f = laying(PYRAMID_KIND_PYRAMID);
    // The lodge stands and body parts are open, so the missing worker is named and not the lodge.
    f.pyramid.masons = 0;
    add("no mason at open body parts", f, {18});
    f = laying(PYRAMID_KIND_MASTABA);
    f.pyramid.brick_layers = 0;
    add("no bricklayer on the mastaba", f, {19});

    // Builders waiting for blocks: which materials are short.
    f = laying(PYRAMID_KIND_MUDBRICK);
    // A material is reported when it is both needed and below. The second is needed but not below
    // at first, so bricks are named alone with 26; once second_below is set, both are named, first
    // material first.
    f.first_needed = f.first_below = true;
    f.second_needed = true;
    add("mudbrick short of bricks only", f, {26});
    f.second_below = true;
    add("mudbrick short of both", f, {26, 23});
    f = laying(PYRAMID_KIND_STEPPED);
    // All four flags are set, yet only 22 may come out, because this kind's second material is -1
    // and its flags must be ignored.
    f.first_needed = f.first_below = f.second_needed = f.second_below = true;
    add("stepped pyramid has no second material", f, {22});
    // The second material's flags remain set; with the first no longer short, nothing may be
    // reported.
    f.first_below = false;
    add("stepped pyramid with stone enough", f, {});

    // A pyramid no slot names has model 0: no hold-up that asks the model's goods can show.
    f = laying(PYRAMID_KIND_PYRAMID);
    f.model = 0;
    // The missing lodges and workers below gave 14, 16, 18 and 21 in the cases above. With the
    // three goods flags off they must stay silent, and the stone shortage, which doesn't ask the
    // model, is what remains.
    f.model_carpenter_goods = f.model_bricklayer_goods = f.model_mason_goods = false;
    f.mason_lodges = f.bricklayer_lodges = f.carpenter_lodges = 0;
    f.pyramid.masons = f.pyramid.brick_layers = f.pyramid.carpenters = 0;
    f.carpenter_work = true;
    f.first_needed = f.first_below = true;
    add("model 0", f, {22});

    MonumentPageFacts pass = laying(PYRAMID_KIND_PYRAMID);
    // Phase 3 is the second pass. One block layer still waits with material_short set, as in
    // laying(), and that must not bring up a phase 2 sentence.
    pass.pyramid.phase = 3;
    pass.pyramid.phase_percent = 30;
    add("second pass under way", pass, {});
    pass.pyramid.masons = 0;
    add("second pass without masons", pass, {18});
    // masons is still 0 from the case before, so a missing lodge, 14, is shown to come ahead of a
    // missing mason, 18.
    pass.mason_lodges = 0;
    add("second pass without lodge", pass, {14});
    // Built afresh, so the lodge stands again. Masons are absent, but the model doesn't ask for
    // their goods and the absence is no hold-up.
    pass = laying(PYRAMID_KIND_PYRAMID);
    pass.pyramid.phase = 3;
    pass.pyramid.masons = 0;
    pass.model_mason_goods = false;
    add("second pass of a model that wants no masons", pass, {});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MonumentPagePlan p = monument_page_plan(c.f);
        EXPECT_EQ(sentences(p), c.sentences);
        // sentence_y means something just when there is a sentence, so a plan without one is not
        // checked for it.
        if (!c.sentences.empty()) {
            EXPECT_EQ(p.sentence_y, c.sentence_y);
        }
    }
    // The second pass under way shows its percent lines instead of a sentence.
    const auto under_way = std::find_if(cases.begin(), cases.end(), [](const Case &c) {
        // The case is looked up by its name, so renaming it in the table means renaming it here.
        // The conversion to std::string makes this compare the text; two char pointers would be
        // compared by address.
        return std::string(c.name) == "second pass under way";
    });
    // Stops the test before the iterator is dereferenced if the name was not found.
    ASSERT_NE(under_way, cases.end());
    EXPECT_EQ(monument_page_plan(under_way->f).percent_line, 30);
}

// Below 100 percent the list opens with 59. Next comes a pair whose first text follows the level
// (60 at 0, 61 at 1, 62 from 2 up) and whose second tells what is open: 63 body, 64 casing, 65
// both. The last text tells in the same way what remains: 66, 67 or 68. Level 4 with both open and
// both left thus gives 59, 62065, 68.
TEST(MonumentPages, PyramidProgressTexts)
{
    struct Case {
        const char *name;
        // casing_total matters once the pyramid is complete: a single casing block is enough to
        // choose text 70 over 69. The places open now and the blocks left are separate inputs, and
        // with all of them 0 the text 59 stands alone.
        int32_t percent, level, body_places, casing_places, body_left, casing_left, casing_total;
        Ints progress;
    };
    const Case cases[] = {
        {"first course, body only", 10, 0, 2, 0, 40, 0, 0, {59, 60063, 66}},
        {"one course, casing only", 50, 1, 0, 3, 0, 12, 12, {59, 61064, 67}},
        {"second course", 55, 2, 1, 0, 8, 0, 12, {59, 62063, 66}},
        {"courses, both", 60, 4, 1, 1, 8, 6, 12, {59, 62065, 68}},
        {"nothing open, nothing left", 99, 5, 0, 0, 0, 0, 12, {59}},
        {"complete with casing", 100, 12, 0, 0, 0, 0, 48, {70}},
        {"complete without casing", 100, 12, 0, 0, 0, 0, 0, {69}},
        {"complete with a single casing block", 100, 12, 0, 0, 0, 0, 1, {70}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MonumentPageFacts f = staffed(BUILD_PYRAMID);
        // Phase and percent have to agree: 2 is a pyramid laying blocks, 4 a complete one.
        f.pyramid.phase = c.percent < 100 ? 2 : 4;
        f.pyramid.overall_percent = c.percent;
        f.pyramid.level = c.level;
        f.pyramid.open_body_parts = c.body_places;
        f.pyramid.open_casing_parts = c.casing_places;
        f.pyramid.body_remaining = c.body_left;
        f.pyramid.casing_remaining = c.casing_left;
        f.pyramid.casing_total = c.casing_total;
        const MonumentPagePlan p = monument_page_plan(f);
        EXPECT_EQ(progress(p), c.progress);
        EXPECT_EQ(p.progress_gap, 24);
    }
}

// The sphinx's sentence follows its stage: 43 up to 6, 44 from 7 to 12, 45 from 13 to 15, and
// stage 16 is complete. Both sides of each change are tested. The obelisk goes by who is at work
// instead, and its progress text 59 is dropped while a hold-up sentence shows.
TEST(MonumentPages, SphinxAndObeliskSentences)
{
    struct Case {
        const char *name;
        int32_t type;
        // A plain function pointer, so the lambdas in the table can't capture anything; they
        // change just the facts handed to them.
        void (*setup)(MonumentPageFacts &);
        Ints sentences;
        Ints progress;
        // The text number of the closing line of a finished monument, which comes with neither
        // sentences nor progress texts, or -1 while the work goes on.
        int32_t single_line;
    };
    const Case cases[] = {
        {"sphinx begun", BUILD_SPHINX, [](MonumentPageFacts &f) { f.sphinx_stage = 1; }, {43}, {}, -1},
        {"sphinx stage 6", BUILD_SPHINX, [](MonumentPageFacts &f) { f.sphinx_stage = 6; }, {43}, {}, -1},
        {"sphinx stage 7", BUILD_SPHINX, [](MonumentPageFacts &f) { f.sphinx_stage = 7; }, {44}, {}, -1},
        {"sphinx body", BUILD_SPHINX, [](MonumentPageFacts &f) { f.sphinx_stage = 12; }, {44}, {}, -1},
        {"sphinx stage 13", BUILD_SPHINX, [](MonumentPageFacts &f) { f.sphinx_stage = 13; }, {45}, {}, -1},
        {"sphinx face", BUILD_SPHINX, [](MonumentPageFacts &f) { f.sphinx_stage = 15; }, {45}, {}, -1},
        {"sphinx complete",
         BUILD_SPHINX,
         [](MonumentPageFacts &f) {
             // Completion wins over both hold-ups set here: 46 comes out, not the cut-off sentence
             // and not the missing lodge.
             f.sphinx_stage = 16;
             f.unreachable = true;
             f.mason_lodges = 0;
         },
         {},
         {},
         46},
        {"sphinx cut off",
         BUILD_SPHINX,
         [](MonumentPageFacts &f) {
             // The same two hold-ups on an unfinished sphinx. Being cut off, 50, is reported ahead
             // of the missing stonemason lodge.
             f.sphinx_stage = 3;
             f.unreachable = true;
             f.mason_lodges = 0;
         },
         {50},
         {},
         -1},
        {"sphinx without carpenter lodge",
         BUILD_SPHINX,
         [](MonumentPageFacts &f) {
             f.sphinx_stage = 3;
             // No carpenter job is open in this case; a missing lodge is reported for the sphinx
             // even so.
             f.carpenter_lodges = 0;
         },
         {16},
         {},
         -1},
        {"sphinx mason job open, none coming",
         BUILD_SPHINX,
         [](MonumentPageFacts &f) {
             f.sphinx_stage = 3;
             // Both jobs are open and nobody is coming for either. The mason is named first, so 18
             // comes out; the next case sends a mason and thereby uncovers the carpenter's 20.
             f.mason_job_open = f.carpenter_job_open = true;
         },
         {18},
         {},
         -1},
        {"sphinx mason on the way",
         BUILD_SPHINX,
         [](MonumentPageFacts &f) {
             f.sphinx_stage = 3;
             f.mason_job_open = f.carpenter_job_open = true;
             f.masons_heading = true;
         },
         {20},
         {},
         -1},
        {"obelisk without carpenter lodge",
         BUILD_OBELISK3x3,
         [](MonumentPageFacts &f) { f.carpenter_lodges = 0; },
         {16},
         {},
         -1},
        {"obelisk carpenters at work",
         BUILD_OBELISK5x5,
         [](MonumentPageFacts &f) {
             f.obelisk_progress = 40;
             // Carpenters busy and no mason heading there give 40. With a mason on the way, as in
             // the next case, the masons' 41 wins although the carpenters are still busy.
             f.carpenters_busy = 2;
         },
         {40},
         {59},
         -1},
        {"obelisk masons at work",
         BUILD_OBELISK5x5,
         [](MonumentPageFacts &f) {
             f.obelisk_progress = 70;
             f.carpenters_busy = 2;
             f.masons_heading = true;
         },
         {41},
         {59},
         -1},
        {"obelisk idle",
         BUILD_OBELISK3x3,
         [](MonumentPageFacts &f) { f.obelisk_progress = 10; },
         {41},
         {59},
         -1},
        // A finished obelisk said it had no lodge when the lodges were pulled down after it was done.
        {"obelisk complete without lodges",
         BUILD_OBELISK3x3,
         [](MonumentPageFacts &f) {
             f.obelisk_progress = 100;
             f.mason_lodges = f.carpenter_lodges = 0;
         },
         {},
         {},
         42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MonumentPageFacts f = staffed(c.type);
        c.setup(f);
        const MonumentPagePlan p = monument_page_plan(f);
        EXPECT_EQ(sentences(p), c.sentences);
        EXPECT_EQ(progress(p), c.progress);
        EXPECT_EQ(p.single_line, c.single_line);
        // The sphinx's shares stay on the page during a hold-up too, for instance while it is cut
        // off, and go away just with the closing line. An obelisk has none.
        EXPECT_EQ(p.sphinx_shares, c.type == BUILD_SPHINX && c.single_line < 0);
        // The sphinx's shares stand 24 pixels below its sentence; the obelisk's text right below.
        if (!c.sentences.empty()) {
            EXPECT_EQ(p.progress_gap, c.type == BUILD_SPHINX ? 24 : 0);
        }
    }
}

// One table serves both monuments. While sandstone is needed, 24 comes out if all masons wait,
// even with stone in store, or if some wait and stone is short. With 2 of 3 waiting and 800
// needed, a shortage gives 24, while stone in store gives 54. In the mausoleum's phase 3,
// unfinished ground without laborers gives 17 although a work camp is working.
TEST(MonumentPages, SunTempleAndMausoleumSentences)
{
    struct Case {
        const char *name;
        int32_t type;
        // Bare numbers in the table follow this order, and the loop copies them into the progress
        // records of both monuments. "3, 2, 1, 0, 800, 60" after the phase therefore means three
        // masons, two of them waiting, one laborer, no carpenter, 800 sandstone needed, 60
        // percent.
        int32_t phase, masons, waiting, laborers, carpenters, needed, progress_now;
        void (*setup)(MonumentPageFacts &);
        Ints sentences;
    };
    // Fills the setup column where the numbers say it all. It captures nothing, which lets it
    // convert to the table's function pointer.
    auto none = [](MonumentPageFacts &) {};
    const Case cases[] = {
        {"temple ground works", BUILD_SUN_TEMPLE, 1, 0, 0, 2, 0, 0, 5, none, {51}},
        {"temple ground, flood, no laborers",
         BUILD_SUN_TEMPLE,
         1,
         0,
         0,
         0,
         0,
         0,
         5,
         [](MonumentPageFacts &f) {
             // The same pair of conditions as on the pyramid: no laborer working and a flood gives
             // 49 and not 17.
             f.work_camps_working = 0;
             f.flood = true;
         },
         {49}},
        {"temple frame without carpenters",
         BUILD_SUN_TEMPLE,
         2,
         0,
         0,
         0,
         0,
         0,
         20,
         [](MonumentPageFacts &f) { f.carpenter_lodges_working = 0; },
         {20}},
        {"temple frame", BUILD_SUN_TEMPLE, 2, 0, 0, 0, 1, 0, 20, none, {52}},
        {"temple stone job open, no lodge",
         BUILD_SUN_TEMPLE,
         3,
         0,
         0,
         0,
         0,
         0,
         30,
         [](MonumentPageFacts &f) {
             // In the temple's phase 3 a lodge is missed only when a job for its trade is open. A
             // later case removes both lodges with no job open and still expects the ordinary 53.
             f.mason_job_open = true;
             f.mason_lodges = 0;
         },
         {14}},
        {"temple carpenter job open, no lodge",
         BUILD_SUN_TEMPLE,
         3,
         0,
         0,
         0,
         0,
         0,
         30,
         [](MonumentPageFacts &f) {
             f.carpenter_job_open = true;
             f.carpenter_lodges = 0;
         },
         {16}},
        {"temple no job open",
         BUILD_SUN_TEMPLE,
         3,
         0,
         0,
         0,
         0,
         0,
         30,
         [](MonumentPageFacts &f) { f.carpenter_lodges = f.mason_lodges = 0; },
         {53}},
        {"temple stone job open, lodge working, no mason yet",
         BUILD_SUN_TEMPLE,
         3,
         0,
         0,
         0,
         0,
         0,
         30,
         [](MonumentPageFacts &f) { f.mason_job_open = true; },
         {53}},
        {"temple stone job open, lodge idle, masons on site",
         BUILD_SUN_TEMPLE,
         3,
         2,
         0,
         0,
         0,
         0,
         30,
         [](MonumentPageFacts &f) {
             f.mason_job_open = true;
             // An idle lodge doesn't matter while masons are already on site. Without them, in the
             // next case, it gives 18.
             f.mason_lodges_working = 0;
         },
         {53}},
        {"temple stone job open, lodge idle, no mason",
         BUILD_SUN_TEMPLE,
         3,
         0,
         0,
         0,
         0,
         0,
         30,
         [](MonumentPageFacts &f) {
             f.mason_job_open = true;
             f.mason_lodges_working = 0;
         },
         {18}},
        {"temple walls: every mason waits, stone in store",
         BUILD_SUN_TEMPLE,
         4,
         2,
         2,
         1,
         0,
         800,
         60,
         none,
         {24}},
        {"temple walls: every mason waits, stone short",
         BUILD_SUN_TEMPLE,
         4,
         2,
         2,
         1,
         0,
         800,
         60,
         [](MonumentPageFacts &f) { f.stone_short = true; },
         {24}},
        {"temple walls: some masons wait, stone short",
         BUILD_SUN_TEMPLE,
         4,
         3,
         2,
         1,
         0,
         800,
         60,
         [](MonumentPageFacts &f) { f.stone_short = true; },
         {24}},
        {"temple walls: some masons wait, stone short, no sandstone wanted",
         BUILD_SUN_TEMPLE,
         4,
         3,
         2,
         1,
         0,
         0,
         60,
         [](MonumentPageFacts &f) { f.stone_short = true; },
         {54}},
        {"temple walls: some masons wait, stone in store",
         BUILD_SUN_TEMPLE,
         4,
         3,
         2,
         1,
         0,
         800,
         60,
         none,
         {54}},
        {"temple walls: no masons",
         BUILD_SUN_TEMPLE,
         4,
         0,
         0,
         1,
         0,
         800,
         60,
         [](MonumentPageFacts &f) { f.stone_short = true; },
         {18}},
        {"temple walls: no laborers, court not paved",
         BUILD_SUN_TEMPLE,
         4,
         1,
         0,
         0,
         0,
         800,
         60,
         [](MonumentPageFacts &f) { f.work_camps_working = 0; },
         {17}},
        {"temple walls: no laborers, court paved",
         BUILD_SUN_TEMPLE,
         4,
         1,
         0,
         0,
         0,
         800,
         60,
         [](MonumentPageFacts &f) {
             f.work_camps_working = 0;
             // The paved court is the one difference from the case above. Nothing is left for
             // laborers to do, so their absence no longer holds anything up and 54 replaces 17.
             f.court_done = true;
         },
         {54}},
        {"temple complete",
         BUILD_SUN_TEMPLE,
         4,
         0,
         0,
         0,
         0,
         0,
         100,
         [](MonumentPageFacts &f) { f.mason_lodges = 0; },
         {55}},
        {"temple unknown phase", BUILD_SUN_TEMPLE, 0, 0, 0, 0, 0, 0, 0, none, {}},
        {"mausoleum ground", BUILD_MAUSOLEUM, 1, 0, 0, 3, 0, 25600, 0, none, {56}},
        {"mausoleum ground, no camp",
         BUILD_MAUSOLEUM,
         1,
         0,
         0,
         3,
         0,
         25600,
         0,
         [](MonumentPageFacts &f) { f.work_camps = 0; },
         {13}},
        {"mausoleum chambers, masons waiting, stone short",
         BUILD_MAUSOLEUM,
         2,
         3,
         1,
         0,
         0,
         6000,
         40,
         [](MonumentPageFacts &f) { f.stone_short = true; },
         {24}},
        {"mausoleum chambers under way", BUILD_MAUSOLEUM, 2, 3, 1, 0, 0, 6000, 40, none, {57}},
        {"mausoleum scaffolding awaited",
         BUILD_MAUSOLEUM,
         3,
         3,
         1,
         0,
         0,
         3000,
         70,
         [](MonumentPageFacts &f) { f.mausoleum.chambers_awaiting_carpenters = 2; },
         {85}},
        {"mausoleum: one chamber awaits its scaffolding",
         BUILD_MAUSOLEUM,
         3,
         3,
         1,
         0,
         0,
         1,
         70,
         [](MonumentPageFacts &f) { f.mausoleum.chambers_awaiting_carpenters = 1; },
         {85}},
        {"mausoleum stone done, ground left, no laborers",
         BUILD_MAUSOLEUM,
         3,
         0,
         0,
         0,
         0,
         0,
         90,
         [](MonumentPageFacts &f) { f.mausoleum.ground_unfinished = 4; },
         {17}},
        {"mausoleum stone done, ground done",
         BUILD_MAUSOLEUM,
         3,
         0,
         0,
         0,
         0,
         0,
         99,
         [](MonumentPageFacts &f) { f.work_camps = 0; },
         {57}},
        {"mausoleum complete", BUILD_MAUSOLEUM, 3, 0, 0, 0, 0, 0, 100, none, {58}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MonumentPageFacts f = staffed(c.type);
        // References into f, so the assignments below fill the facts themselves and not copies.
        SunTempleProgress &t = f.temple;
        MausoleumProgress &m = f.mausoleum;
        t.phase = m.phase = c.phase;
        t.masons = m.masons = c.masons;
        t.masons_waiting = m.masons_waiting = c.waiting;
        t.laborers = m.laborers = c.laborers;
        t.carpenters = c.carpenters;
        t.sandstone_needed = m.sandstone_needed = c.needed;
        t.percent = m.percent = c.progress_now;
        // The percentage is held in the progress records and in the facts as well; all of them
        // must agree or a case would describe a monument both finished and unfinished.
        f.progress_now = c.progress_now;
        // Runs after the columns are copied, so a setup can add to them or override them.
        c.setup(f);
        const MonumentPagePlan p = monument_page_plan(f);
        EXPECT_EQ(sentences(p), c.sentences);
        // Tested in this order: no sentence means no progress either, a finished monument has 69
        // alone, and otherwise 66 joins 59 while sandstone is needed. 6000 needed at 40 percent
        // gives 59 and 66; 0 needed at 90 percent gives just 59. Unlike the obelisk's page, a
        // hold-up sentence leaves these texts in place.
        const Ints expected_progress = c.sentences.empty()     ? Ints{}
                                       : c.progress_now >= 100 ? Ints{69}
                                       : c.needed != 0         ? Ints{59, 66}
                                                               : Ints{59};
        EXPECT_EQ(progress(p), expected_progress);
    }
}

class MonumentNames : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        walker_city_reset(MAP_CLASS_56);
        // pyramid_kind is a global that a test here overwrites. It is saved after the city reset,
        // and TearDown puts it back before the base class takes down its own part.
        kept_kind_ = pyramid_kind;
    }
    void TearDown() override
    {
        pyramid_kind = kept_kind_;
        WidgetDemoTest::TearDown();
    }
    int32_t kept_kind_ = 0;
};

// A monument is cut off from the city when its access tile is off the map or no land route reaches it
// (routing value 128 and up), or when no walker can enter it.
TEST_F(MonumentNames, AMonumentIsCutOffByItsAccessTilesRouteAndEntry)
{
    // A well serves as well as a monument, because the cut-off facts are read from the building's
    // access tile and entry distance, both set by hand below.
    const int32_t id = walker_city_building(BUILD_WELL, 20, WALKER_TOWN_ROAD_ROW + 1);
    ASSERT_GT(id, 0);
    Building &b = g_buildings[id];
    b.access_x = 20;
    b.access_y = WALKER_TOWN_ROAD_ROW;
    const int32_t access = map_grid_offset(b.access_x, b.access_y);
    const uint8_t kept = land_routing_grid[access];
    // 127 and 128 are the two sides of the routing limit. The pair with route 0 and entry 0 shows
    // that a reachable tile isn't enough when there is no way in, and 255 with entry 3 that a way
    // in doesn't make up for a missing route.
    const struct {
        uint8_t route;
        int16_t entry;
        bool cut_off;
    } cases[] = {{127, 1, false}, {128, 1, true}, {0, 1, false}, {0, 0, true}, {255, 3, true}};
    for (const auto &c : cases) {
        // Without int{} the uint8_t would be printed as a character and not as a number.
        SCOPED_TRACE(testing::Message() << "route " << int{c.route} << ", entry " << c.entry);
        land_routing_grid[access] = c.route;
        b.entry_distance = c.entry;
        EXPECT_EQ(monument_page_facts(id).unreachable, c.cut_off);
    }
    // The routing grid is shared, so the tile gets its old value back. The loop uses EXPECT, which
    // doesn't leave the test, so a failed case still reaches this line.
    land_routing_grid[access] = kept;
}

// The model of the first row of the family and kind.
int32_t model_of(int32_t family, int32_t kind)
{
    // Starts at 1 because 0 stands for no model, which is also the result when nothing matches.
    for (int32_t m = 1; m < MONUMENT_MODEL_COUNT; m++)
        if (monument_model_get(m).family == family && monument_model_get(m).kind == kind)
            return m;
    return 0;
}

TEST_F(MonumentNames, NamesComeFromTheSlotsModelAndLeaveTheLastLookupAlone)
{
    // Three buildings are made, but just the sphinx and the pyramid are entered in slots. The
    // obelisk stays out on purpose, to show that a building no slot names has no name text.
    const int32_t sphinx = building_create(CITY_PLAYER, BUILD_SPHINX, 10, 10, 1, 0);
    const int32_t obelisk = building_create(CITY_PLAYER, BUILD_OBELISK3x3, 20, 10, 1, 0);
    const int32_t pyramid = building_create(CITY_PLAYER, BUILD_PYRAMID, 30, 10, 1, 0);
    CityRecord &c = city_current();
    c.monument_buildings[0] = sphinx;
    c.monument_buildings[2] = pyramid;
    scenario_record.monuments[0] = static_cast<int16_t>(model_of(2, 1));
    // The slot says bent while pyramid_kind below says stepped. The two disagree so that the name
    // reveals which of them was used.
    scenario_record.monuments[2] = static_cast<int16_t>(model_of(1, PYRAMID_KIND_BENT));
    pyramid_kind = PYRAMID_KIND_STEPPED;

    // An ordinary lookup leaves text_current_pointer at a known place. The name and material
    // functions must not move it, which is checked after each group of calls.
    const char *before = text_get(5, 0);
    EXPECT_STREQ(monument_name_text(sphinx), "The sphinx");
    // Compares the addresses, not the text, so even a lookup that landed on an equal string
    // elsewhere would be noticed.
    EXPECT_EQ(text_current_pointer, before);
    // The pyramid family is named by the mission's pyramid kind, not by the slot's model.
    EXPECT_STREQ(monument_name_text(pyramid), "The stepped pyramid");
    EXPECT_EQ(monument_name_text(obelisk), nullptr) << "no slot names it";
    EXPECT_EQ(monument_name_text(0), nullptr);
    EXPECT_EQ(text_current_pointer, before);

    struct Material {
        int32_t resource;
        const char *name;
    };
    // Five resources have a name for the monument texts. 20 and 0 stand for the rest and must give
    // null, not an empty or unrelated string.
    for (const Material m : {Material{12, "bricks"},
                             {24, "stone"},
                             {25, "fine limestone"},
                             {26, "granite"},
                             {30, "sandstone"},
                             {20, nullptr},
                             {0, nullptr}}) {
        SCOPED_TRACE(m.resource);
        if (m.name) {
            EXPECT_STREQ(monument_material_text(m.resource), m.name);
        } else {
            EXPECT_EQ(monument_material_text(m.resource), nullptr);
        }
    }
    EXPECT_EQ(text_current_pointer, before);
}

} // namespace

namespace
{

// The pages drawn with the demo data for monuments as their own code builds them.
class MonumentPagesDrawn : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        // The size is set before the base class's SetUp runs. draw() and inked() use the same two
        // values to walk the buffer and the saved panel.
        width_ = 640;
        height_ = 480;
        WidgetDemoTest::SetUp();
        walker_city_reset(MAP_CLASS_56);
        map_view_record.orientation = 0;
        view_orientation = 0;
        kept_kind_ = pyramid_kind;
        // A work camp and the three lodges standing and staffed.
        for (int32_t type :
             {BUILD_PEASANT_HOUSE, BUILD_CARPENTER_LODGE, BUILD_BRICKLAYER_LODGE, BUILD_STONEMASON_LODGE}) {
            // Just the counts are set; no camp or lodge is placed on the map. The peasant house is
            // the work camp here: zeroing its count later brings up the sentence for a missing
            // camp, 13.
            building_count_by_type[type] = 1;
            building_working_by_type[type] = 1;
        }
    }
    void TearDown() override
    {
        pyramid_kind = kept_kind_;
        // The window record and the text snapshot are globals filled by draw(), so they are
        // emptied before another test can read them.
        building_info = {};
        monument_text_snapshot = MonumentTextSnapshot{};
        WidgetDemoTest::TearDown();
    }

    // The window opened on the monument in slot 0 (its status taken as at opening) and its page drawn.
    void draw(int32_t id, int16_t model, const std::string &shot)
    {
        // Every call reuses slot 0, so the slot names the monument drawn last and earlier ones
        // lose their name. The model number is written to the scenario and to the city, which
        // keeps the two in agreement.
        CityRecord &c = city_current();
        scenario_record.monuments[0] = model;
        c.monument_models[0] = model;
        c.monument_buildings[0] = id;
        // Cleared on each call, so the help message and materials a test reads afterwards come
        // from this drawing and not from the one before.
        building_info = {};
        building_info.kind = INFO_KIND_BUILDING;
        building_info.building_id = id;
        building_info.x = 88;
        building_info.y = 16;
        building_info.width_tiles = BUILDING_INFO_WIDTH_TILES;
        building_info.height_tiles = 22;
        const int32_t type = g_buildings[id].type;
        // All three statuses are taken whatever the type, as the page reads them from
        // building_info and does not get them passed in.
        pyramid_get_status(id, &building_info.pyramid_status);
        sun_temple_progress(id, &building_info.sun_temple_status);
        mausoleum_progress(id, &building_info.mausoleum_status);
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
        info_panel();
        // The bare panel is saved between drawing it and drawing the page. inked() compares
        // against this copy, so the panel's own pattern isn't counted as text.
        panel_.assign(buffer_->pixels(), buffer_->pixels() + width_ * height_);
        monument_page_draw(type);
        buffer_->write_shot(shot);
    }

    // Pixels the page drew over its bare panel in the rows y0..y1 below the window's top.
    int32_t inked(int32_t y0, int32_t y1) const
    {
        // Both rows and columns are half open, and y counts from the window's top. With the window
        // at y 16, inked(56, 70) looks at screen rows 72 to 85. Each differing pixel adds 1, so 0
        // means the page left the band untouched.
        int32_t n = 0;
        for (int32_t y = building_info.y + y0; y < building_info.y + y1; y++)
            for (int32_t x = building_info.x + 32; x < building_info.x + 440; x++)
                n += buffer_->at(x, y) != panel_[static_cast<size_t>(y * width_ + x)];
        return n;
    }

    int32_t kept_kind_ = 0;
    std::vector<uint16_t> panel_;
};

TEST_F(MonumentPagesDrawn, EachMonumentAsBuilt)
{
    // An obelisk at 40 % with a carpenter's job open and no carpenter coming: that sentence and nothing
    // more.
    const int32_t obelisk = building_create(CITY_PLAYER, BUILD_OBELISK3x3, 20, 20, 1, 0);
    ASSERT_GT(obelisk, 0);
    g_buildings[obelisk].state = BUILDING_STATE_IN_USE;
    obelisk_create(obelisk);
    obelisk_set_images(obelisk, 20, 20);
    // 40 percent is unfinished, so the open job is still asked about, and the same number must
    // come back in the snapshot further down.
    g_buildings[obelisk].obelisk_progress = 40;
    draw(obelisk, 22, "monument_page_obelisk_no_carpenter");
    EXPECT_EQ(building_info.help_message, 372);
    // The sentence stands at 56 and the progress text right below it, so the two bands tell them
    // apart. A hold-up sentence drops the progress text, which leaves the second band bare.
    EXPECT_GT(inked(56, 70), 0) << "the sentence";
    EXPECT_EQ(inked(74, 90), 0) << "no progress text";
    // The plan is worked out again from the live facts, which ties the drawn page to sentence 20
    // and not just to some ink.
    EXPECT_EQ(monument_page_plan(monument_page_facts(obelisk)).sentences[0], 20);
    // A carpenter and a mason on their way: the masons' sentence and the progress text naming it.
    for (int32_t type : {FIG_CARPENTER, FIG_STONE_MASON}) {
        const int32_t worker = figure_create(0, type, 10, 10, 0);
        ASSERT_GT(worker, 0);
        // The obelisk's own tile as destination is what marks the worker as coming. With both
        // trades under way the masons' 41 wins over the carpenters' 40, as in the plan test.
        figure_get(worker)->destination_grid_offset = map_grid_offset(20, 20);
    }
    draw(obelisk, 22, "monument_page_obelisk");
    EXPECT_EQ(monument_page_plan(monument_page_facts(obelisk)).sentences[0], 41);
    EXPECT_GT(inked(74, 90), 0) << "the progress text";
    EXPECT_STREQ(monument_text_snapshot.name, "The obelisk");
    EXPECT_EQ(monument_text_snapshot.percent_complete, 40);

    // A sun temple just placed: ground works, sandstone still to come.
    const int32_t temple = building_create(CITY_PLAYER, BUILD_SUN_TEMPLE, 30, 30, SUN_TEMPLE_PARTS, 0);
    ASSERT_GT(temple, 0);
    // Builds on the building record made above and takes its id, so that record has to exist
    // first.
    sun_temple_create(30, 30, temple);
    draw(temple, 24, "monument_page_sun_temple");
    EXPECT_EQ(building_info.help_message, 69);
    EXPECT_EQ(building_info.monument_material, RESOURCE_SANDSTONE);
    // The number printed for the main material must be the sandstone the status says is still
    // needed.
    EXPECT_EQ(monument_text_snapshot.remaining_main, building_info.sun_temple_status.sandstone_needed);
    EXPECT_GT(inked(56, 70), 0);

    // A mausoleum with no work camp standing.
    building_count_by_type[BUILD_PEASANT_HOUSE] = 0;
    const int32_t mausoleum = building_create(CITY_PLAYER, BUILD_MAUSOLEUM, 10, 40, MAUSOLEUM_PARTS, 0);
    ASSERT_GT(mausoleum, 0);
    mausoleum_create(10, 40, mausoleum);
    draw(mausoleum, 25, "monument_page_mausoleum");
    EXPECT_EQ(building_info.help_message, 368);
    EXPECT_EQ(monument_page_plan(monument_page_facts(mausoleum)).sentences[0], 13);
    // Put back so that the monuments drawn after this one have a work camp again.
    building_count_by_type[BUILD_PEASANT_HOUSE] = 1;

    // A mudbrick pyramid laying its first course.
    pyramid_kind = PYRAMID_KIND_MUDBRICK;
    // Kind and size are globals rather than arguments of pyramid_create, so both are set before
    // the pyramid is made.
    pyramid_size_index = 0;
    const int32_t pyramid = building_create(CITY_PLAYER, BUILD_PYRAMID, 24, 8, PYRAMID_PARTS_MAX, 0);
    ASSERT_GT(pyramid, 0);
    pyramid_create(CITY_PLAYER, 24, 8, 2, pyramid);
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t n = pyramid_parts_of(pyramid, ids);
    // Brings every part to the end of its ground work by hand: the foundation stage, with the four
    // low bits of tile_mask (15) set.
    for (int32_t i = 0; i < n; i++) {
        g_buildings[ids[i]].state = BUILDING_STATE_IN_USE;
        g_buildings[ids[i]].pyramid.stage = static_cast<uint8_t>(pyramid_foundation_stage());
        g_buildings[ids[i]].pyramid.tile_mask = 15;
    }
    // Reported once, after all parts are ready, so that the pyramid can go over to laying blocks.
    // The status draw() takes must then show phase 2.
    pyramid_prep_tile_done(g_buildings[pyramid].x + 1, g_buildings[pyramid].y + 1);
    draw(pyramid, 3, "monument_page_pyramid");
    EXPECT_EQ(building_info.pyramid_status.phase, 2);
    EXPECT_EQ(building_info.help_message, 55);
    EXPECT_EQ(building_info.monument_material, RESOURCE_BRICKS);
    EXPECT_EQ(building_info.monument_material_2, RESOURCE_SPECIAL_STONE);
    EXPECT_STREQ(monument_text_snapshot.name, "The mudbrick pyramid");

    // The sphinx roughed out, then finished: only its closing line, lower down.
    const int32_t sphinx = building_create(CITY_PLAYER, BUILD_SPHINX, 40, 10, 1, 0);
    ASSERT_GT(sphinx, 0);
    g_buildings[sphinx].state = BUILDING_STATE_IN_USE;
    // The stage is kept in the city record and not in the building. Stage 5 lies in the first
    // band, up to 6, so a sentence is due at the usual height.
    city_current().sphinx_stage = 5;
    draw(sphinx, 21, "monument_page_sphinx");
    EXPECT_EQ(building_info.help_message, 362);
    EXPECT_GT(inked(56, 70), 0);
    city_current().sphinx_stage = 16;
    draw(sphinx, 21, "monument_page_sphinx_finished");
    // The band where a sentence would stand must be empty and the closing line must show further
    // down, which proves that it takes the sentence's place and isn't added to it.
    EXPECT_EQ(inked(56, 76), 0);
    EXPECT_GT(inked(80, 94), 0);
}

} // namespace
