// The demo text file holds words for every text the built screens and boxes show: each screen of the
// table, each box, the message dialog with every message the game opens and the build menu with each of
// its lists is drawn twice, once with the demo text file as written and once with every placeholder
// ("group.number") in it replaced; a surface that comes out different shows a placeholder, and the entries
// it shows are named. The period page and the editor's event panels are drawn in every state that changes
// which texts they show. The messages the game opens also need words of their own in the message file, and
// the event messages the demo missions and maps post, expanded as the message dialog expands them, words of
// their own in the phrase file.
#include "app/screen_dispatch.h"
#include "app/screen_table.h"
#include "audio/speech.h"
#include "buildinginfo/info_pages.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "core/bmp.h"
#include "core/random.h"
#include "core/scratch_buffer.h"
#include "core/text_files.h"
#include "figure/figure_action.h"
#include "figure/figure_crime.h"
#include "figure/figure_store.h"
#include "gfx/anim_counters.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/confirm_popup.h"
#include "gfx/message_box.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/map_clear.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_message_record.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/editor_event_panels.h"
#include "scenario/editor_screens.h"
#include "scenario/event_effects.h"
#include "scenario/gifts.h"
#include "scenario/invasions.h"
#include "scenario/message_phrases.h"
#include "scenario/mission_flow.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "scenario/period_select.h"
#include "scenario/player_profiles.h"
#include "scenario/reason_phrases.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_religion.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/dialogs.h"
#include "screens/first_screens.h"
#include "screens/message_dialog.h"
#include "screens/side_panel.h"
#include "screens/tooltip.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "sim/building_lifecycle.h"
#include "sim/city_message.h"
#include "sim/fire.h"
#include "sim/game_clock.h"
#include "sim/health.h"
#include "sim/model_files.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/demo_mission.h"
#include "tests/support/demo_text_marks.h"
#include "tests/tools/demo_texts_shown.h"
#include "tools/demo_maps.h"
#include "tools/demo_text_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

// The messages a rich text links to: "@" and digits at the start of a word.
std::vector<int32_t> links_of(const char *text)
{
    std::vector<int32_t> out;
    for (const char *p = text; *p; p++)
        if (*p == '@' && (p == text || p[-1] == ' ') && p[1] >= '0' && p[1] <= '9')
            out.push_back(std::atoi(p + 1));
    return out;
}

// Every message the game opens, by where it is opened from: the Help menu, the help buttons of the
// screens and of the building information window, the city's news, the events, the tutorial, the
// campaign's briefings, and every message their bodies link to. Where the game keeps a number in a table
// or a helper of its own, that is read; the other numbers are written where their callers keep them.
std::set<int32_t> messages_the_game_opens()
{
    std::set<int32_t> ids = {
        // The Help menu's about page and index; the side panel's and the top bar's help; the message
        // list's, the empire map's, the trade settings' and the festival's help.
        0, MESSAGE_DIALOG_HELP, 14, 15, 16, 17, 18, 32, MESSAGE_LIST_HELP, 46, 110, FESTIVAL_HELP_MESSAGE,
        // The building information window's pages: storage, services, production, the house, the army,
        // the walkers, the ships, the monuments and the grounds with a page of their own.
        1, 2, 3, 4, 8, 37, 38, 42, 54, 55, 56, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72,
        73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98,
        99, 330, 355, 356, 357, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 368, 371, 372, 375,
        // The city's news: population milestones, fire and collapse, disease, trade, labour, debt and
        // relief, monuments, the lost mission, the way across the map, the health lesson's follow-up, the
        // robberies.
        101, 102, 103, 104, 105, 106, 107, 108, 109, MESSAGE_FIRE, MESSAGE_COLLAPSE, 114, 115, 116, 117, 121,
        136, 146, 279, 304, 311, 315, 316, 318, MESSAGE_DISEASE, MESSAGE_PLAGUE, MESSAGE_MALARIA,
        MESSAGE_ROBBERY,
        // Invasions: the warnings of each kind of army, the invasion and its calling off.
        113, 118, 119, 120, 124, 125, 126, 127, 128, 129, 133,
        // Festivals, the gods' blessings and curses, the flood's forecasts.
        137, 138, 139, 140, 141, 142, 143, 144, 145, 280, 281, 290, 291, 292, 293, 294, 295, 296, 297, 298,
        299, 321, 322, 323, 324, 325, 329, 331, 332, 333, 334, 340, 341, 342, 343, 344, 345, 346, 347, 348,
        349,
        // The events: requests, news, gifts, the earthquake, the world's changes and the troops' return.
        MESSAGE_REQUEST, MESSAGE_KINGDOM_NEWS, MESSAGE_GIFT, MESSAGE_EARTHQUAKE, 262, 263, 264, 265, 266, 267,
        268, 269, 270, 272, 273, 274, 275, 276, 277, 278, MESSAGE_TROOPS_HOME_LATE, MESSAGE_TROOPS_HOME_WON,
        MESSAGE_REQUEST_MONEY_READY, MESSAGE_REQUEST_GOODS_READY, 338, 339,
    };
    for (int32_t advisor = 1; advisor <= 14; advisor++)
        ids.insert(advisor_help_message(advisor));
    // A ground without a page of its own names no help: its help button opens the index.
    for (int32_t subtype = 1; subtype <= 25; subtype++)
        if (terrain_help_message(subtype) > 0)
            ids.insert(terrain_help_message(subtype));
    for (const MissionUnlock &row : mission_unlock_table)
        ids.insert(row.message);
    static CampaignRecord campaign;
    EXPECT_TRUE(campaign_load(campaign, "campaign.txt"));
    for (int32_t k = 0; k < campaign.link_count; k++)
        if (campaign.links[k].mission != CAMPAIGN_CHOICE_SCREEN_MISSION)
            ids.insert(campaign.links[k].intro_id);
    std::vector<int32_t> open(ids.begin(), ids.end());
    while (!open.empty()) {
        const int32_t id = open.back();
        open.pop_back();
        for (const int32_t target : links_of(message_body(id)))
            if (target < MESSAGE_TEMPLATE_COUNT && ids.insert(target).second)
                open.push_back(target);
    }
    return ids;
}

// A record of the city's message list for the template, as the list opens it: no phrases, so the
// template's own texts show under the date line.
void city_message_record_for(int32_t id)
{
    CityMessage &m = city_message_array[0];
    m = CityMessage{};
    m.type = static_cast<int16_t>(id);
    m.year = -2800;
    m.month = 3;
    m.phrases.body_phrase = m.phrases.title_phrase = m.phrases.spare_phrase = -1;
    m.phrases.reason_phrase = -1;
    city_message_current = 0;
    message_dialog_context = MessageDialogContext{m.year, m.month, 0, 0, id};
    // A message about a place names the building there.
    if (message_template_get(id)->category == MESSAGE_TYPE_GO_TO)
        message_dialog_context.param1 = 72;
}

void message_dialog_draw_now()
{
    current_screen_id = MESSAGE_DIALOG_SCREEN;
    screen_draw_background(1);
    current_screen_id = MESSAGE_DIALOG_SCREEN;
    screen_draw_foreground();
}

// Consecutive numbers written as ranges: "3-7 9".
std::string ranges(const std::vector<int32_t> &ids)
{
    std::string out;
    for (size_t i = 0; i < ids.size();) {
        size_t j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1)
            j++;
        out += ' ';
        out += std::to_string(ids[i]);
        if (j > i) {
            out += '-';
            out += std::to_string(ids[j]);
        }
        i = j + 1;
    }
    return out;
}

TEST_F(DemoTextsShown, NoBuiltScreenOrBoxShowsAPlaceholder)
{
    std::vector<Surface> surfaces;
    for (int32_t id = 0; id < SCREEN_COUNT; id++) {
        const ScreenRoutines &r = screen_table[id];
        if ((id < SCREEN_BACKGROUND_COUNT && r.background) || r.foreground)
            surfaces.push_back({"screen " + std::to_string(id), [id] {
                                    // The slide moves on at each draw: every draw shows its middle.
                                    if (id == SCREEN_PANEL_SLIDE)
                                        side_panel_slide_step_count = SIDE_PANEL_SLIDE_STEPS / 2;
                                    current_screen_id = static_cast<uint8_t>(id);
                                    screen_draw_background(1);
                                    current_screen_id = static_cast<uint8_t>(id);
                                    screen_draw_foreground();
                                }});
    }
    // The player-profile popups, each as the confirm popup shows it.
    for (const int32_t message : {PLAYER_POPUP_DELETE, PLAYER_POPUP_NAME_TAKEN, PLAYER_POPUP_NO_PLAYER})
        surfaces.push_back({"confirm popup " + std::to_string(message), [message] {
                                confirm_popup_message = message;
                                current_screen_id = SCREEN_CONFIRM_POPUP;
                                confirm_popup_draw_background();
                                confirm_popup_message = 0;
                            }});
    // The message box with each of its button sets, as the quit box opens it.
    for (int32_t flags = 0; flags <= 6; flags++)
        surfaces.push_back({"message box with button set " + std::to_string(flags),
                            [flags] { message_box_draw(text_get(5, 0), text_get(5, 1), flags); }});

    check(surfaces);
}

// Draws the screen shown now, background and foreground, as the frame does.
void current_screen_draw()
{
    const uint8_t id = current_screen_id;
    screen_draw_background(1);
    current_screen_id = id;
    screen_draw_foreground();
}

// Every button labelled by text 18/3 reads "OK": the message box's one button, which only closes it, and
// its OK-and-Cancel pair share it with the keep-this-size question and the name list's close cell. A
// surface reads the words when it is drawn alike with the entry set to them, and it shows the entry when
// it is drawn differently with other words there. The demo text file had "Keep", which suits the display
// question alone: the "Game not saved" box closed on a button that said "Keep".
TEST_F(DemoTextsShown, EveryButtonOfTheSharedOKEntryReadsOK)
{
    constexpr int32_t LABEL_GROUP = 18;
    constexpr int32_t LABEL = 3;
    const auto screen = [](uint8_t id) {
        return [id] {
            current_screen_id = id;
            current_screen_draw();
        };
    };
    const Surface surfaces[] = {
        {"one-button box", [] { message_box_draw("Game not saved", "The disk is full.", 0); }},
        {"OK and Cancel box", [] { message_box_draw("Game not saved", "The disk is full.", 1); }},
        {"keep this size question", screen(SCREEN_KEEP_DISPLAY_MODE)},
        {"ready-made names", screen(SCREEN_PLAYER_NAME_LIST)},
    };
    const Groups groups = demo_text_groups();
    const auto with_label = [&](const char *words) {
        Groups out = groups;
        out[LABEL_GROUP][LABEL] = words;
        write_text_file(MARKED_TEXT, out);
        return MARKED_TEXT;
    };
    for (const Surface &surface : surfaces) {
        SCOPED_TRACE(surface.name);
        const std::vector<uint16_t> plain = drawn(surface, DEMO_TEXT);
        EXPECT_TRUE(drawn(surface, with_label("Nothing")) != plain) << "no button shows text 18/3";
        EXPECT_TRUE(drawn(surface, with_label("OK")) == plain)
            << "the button reads \"" << groups[LABEL_GROUP][LABEL] << "\", not \"OK\"";
    }
}

// A campaign whose five periods have one mission each, all won or none.
CampaignRecord campaign_of_periods(bool won)
{
    CampaignRecord record{};
    for (int32_t p = 0; p < CAMPAIGN_PERIOD_COUNT; p++) {
        CampaignLink &link = record.links[p];
        link.period = static_cast<uint8_t>(p);
        link.mission = p;
        link.won = won ? 1 : 0;
    }
    record.link_count = CAMPAIGN_PERIOD_COUNT;
    return record;
}

// One way the editor's events can stand: the events on the list, set up on an empty list, and the one the
// detail panel shows.
struct EventsCase {
    std::string name;
    std::function<void()> fill;
};

ScenarioEvent &event_added(int32_t type)
{
    ScenarioEvent *e = scenario_event_allocate();
    scenario_event_set_type(*e, type);
    e->flags = 0;
    return *e;
}

// The item choices of an event: up to three names, the first in `fixed`.
void event_items(ScenarioEvent &e, const int32_t *items, int32_t n)
{
    e.item = {-1, static_cast<int16_t>(n > 0 ? items[0] : 1), static_cast<int16_t>(n > 1 ? items[1] : -1),
              static_cast<int16_t>(n > 2 ? items[2] : -1)};
}

// Events of every type, kind, item, attack target, god, reason mode and repeat setting the editor shows.
std::vector<EventsCase> editor_event_cases()
{
    std::vector<EventsCase> cases;
    for (int32_t type = 0; type < EVENT_TYPE_COUNT; type++)
        cases.push_back({"type " + std::to_string(type), [type] { event_added(type); }});
    // The kinds of the types that have them: requests, city status changes and news.
    for (const int32_t type : {int32_t(EVENT_REQUEST), int32_t(EVENT_CITY_STATUS), int32_t(EVENT_NEWS)})
        for (int32_t kind = 0; kind < event_type_properties(type).kind_count; kind++)
            cases.push_back({"type " + std::to_string(type) + " kind " + std::to_string(kind), [type, kind] {
                                 ScenarioEvent &e = event_added(type);
                                 e.kind = static_cast<uint8_t>(kind);
                                 e.from_ruler = static_cast<uint8_t>(kind & 1);
                                 e.duration = static_cast<int16_t>(1 + (kind & 1));
                             }});
    // Every item each type with items may name, three to an event (requests by the kinds whose items
    // differ: anything but troops, and troops).
    struct ItemsOf {
        int32_t type;
        int32_t kind;
    };
    for (const ItemsOf of :
         {ItemsOf{EVENT_REQUEST, 0}, ItemsOf{EVENT_REQUEST, 1}, ItemsOf{EVENT_INVASION, 0},
          ItemsOf{EVENT_DEMAND_UP, 0}, ItemsOf{EVENT_DEMAND_DOWN, 0}, ItemsOf{EVENT_PRICE_UP, 0},
          ItemsOf{EVENT_PRICE_DOWN, 0}, ItemsOf{EVENT_GIFT, 0}}) {
        ScenarioEvent probe{};
        probe.type = static_cast<uint8_t>(of.type);
        probe.kind = static_cast<uint8_t>(of.kind);
        int32_t items[64];
        const int32_t n = event_type_valid_items_list(probe, items, 64);
        EXPECT_GT(n, 0) << "type " << of.type << " kind " << of.kind << " allows no item";
        for (int32_t first = 0; first < n; first += 3) {
            std::vector<int32_t> three(items + first, items + std::min(first + 3, n));
            cases.push_back({"type " + std::to_string(of.type) + " kind " + std::to_string(of.kind) +
                                 " items " + std::to_string(three.front()) + "-" +
                                 std::to_string(three.back()),
                             [of, three] {
                                 ScenarioEvent &e = event_added(of.type);
                                 e.kind = static_cast<uint8_t>(of.kind);
                                 event_items(e, three.data(), static_cast<int32_t>(three.size()));
                             }});
        }
    }
    // An invasion of each army kind, with each attack target, from a sea point.
    for (int32_t target = 0; target < 5; target++)
        cases.push_back({"invasion target " + std::to_string(target), [target] {
                             ScenarioEvent &e = event_added(EVENT_INVASION);
                             const int32_t kind = 1 + target % 4;
                             event_items(e, &kind, 1);
                             e.target = static_cast<int16_t>(target);
                             e.route = {-1, -1, 9, 12};
                         }});
    // A festival request for each god.
    for (int32_t god = 0; god < 5; god++)
        cases.push_back({"festival for god " + std::to_string(god), [god] {
                             ScenarioEvent &e = event_added(EVENT_REQUEST);
                             e.kind = 3;
                             e.extra = static_cast<uint8_t>(god);
                         }});
    // The repeat settings, and each reason mode on the links of a request, whose links all show and lead
    // to a linked-only event.
    for (const uint32_t flags : {0u, uint32_t(EVENT_RECURRING), uint32_t(EVENT_LINKED_ONLY)})
        for (int32_t first_mode = 0; first_mode < 7; first_mode += 4)
            cases.push_back({"request flags " + std::to_string(flags) + " reason modes from " +
                                 std::to_string(first_mode),
                             [flags, first_mode] {
                                 ScenarioEvent &e = event_added(EVENT_REQUEST);
                                 e.flags = flags;
                                 for (int32_t j = 0; j < 4; j++)
                                     e.reason_mode[j] = static_cast<uint8_t>((first_mode + j) % 7);
                                 ScenarioEvent &next = event_added(EVENT_GIFT);
                                 next.flags = EVENT_LINKED_ONLY;
                                 e.link_comply = e.link_refuse = e.link_too_late = e.link_lost_battle =
                                     next.id;
                             }});
    cases.push_back({"low favour attack", [] {
                         ScenarioEvent &e = event_added(EVENT_INVASION);
                         e.flags = EVENT_LOW_FAVOUR_ATTACK;
                     }});
    return cases;
}

// The page and the editor's panels show texts chosen by their state: the period selected and its status,
// the types, kinds, items and settings of the scenario's events. Drawn from their opening state alone they
// missed the status texts of the later periods and every event type's name.
TEST_F(DemoTextsShown, PeriodPageAndEventPanelsShowNoPlaceholderInAnyState)
{
    const CampaignRecord kept_campaign = campaign_record;
    std::vector<Surface> surfaces;
    // The period page in campaign mode with each period selected and each period unlocked (below it the
    // selected one is done, at it open, above it locked), and in replay mode with the periods all completed
    // or none.
    struct PeriodState {
        int32_t replay;
        int32_t unlocked;
        bool won;
    };
    std::vector<PeriodState> states;
    for (int32_t unlocked = 0; unlocked <= CAMPAIGN_PERIOD_COUNT; unlocked++)
        states.push_back({0, unlocked, false});
    states.push_back({1, 0, false});
    states.push_back({1, 0, true});
    for (const PeriodState &state : states)
        for (int32_t period = 0; period < CAMPAIGN_PERIOD_COUNT; period++)
            surfaces.push_back({"period page, replay " + std::to_string(state.replay) + ", unlocked " +
                                    std::to_string(state.unlocked) + ", won " + std::to_string(state.won) +
                                    ", period " + std::to_string(period) + " selected",
                                [state, period] {
                                    campaign_record = campaign_of_periods(state.won);
                                    period_replay_mode = state.replay;
                                    period_unlocked = state.unlocked;
                                    period_selected = period;
                                    current_screen_id = SCREEN_PERIOD_SELECT;
                                    current_screen_draw();
                                }});
    // The editor's event list holding the case's events, and the detail panel of its first event.
    for (const EventsCase &c : editor_event_cases()) {
        const std::function<void()> fill = c.fill;
        const auto set_up = [fill] {
            scenario_event_list_reset();
            select_list_count = 0;
            fill();
            scenario_event_list.selected = 0;
        };
        surfaces.push_back({"event list, " + c.name, [set_up] {
                                set_up();
                                current_screen_id = 39;
                                current_screen_draw();
                            }});
        surfaces.push_back({"event detail, " + c.name, [set_up] {
                                set_up();
                                current_screen_id = 24;
                                current_screen_draw();
                            }});
    }
    // Each list the detail panel opens, for the events whose lists differ: the types, the months, the
    // reason modes and the gods once, the kinds of each type that has them, the items of each type (a
    // request for troops names its one item without a list).
    struct Chooser {
        std::string name;
        int32_t type;
        int32_t kind;
        void (*open)();
    };
    std::vector<Chooser> choosers = {
        {"type", EVENT_REQUEST, 0, editor_event_choose_type},
        {"month", EVENT_REQUEST, 0, editor_event_choose_month},
        {"reason mode", EVENT_REQUEST, 0, editor_event_choose_reason_mode},
        {"god", EVENT_REQUEST, 3, editor_event_enter_extra},
    };
    for (const int32_t type : {int32_t(EVENT_REQUEST), int32_t(EVENT_CITY_STATUS), int32_t(EVENT_NEWS)})
        choosers.push_back({"kind", type, 0, editor_event_choose_kind});
    for (const int32_t type : {1, 2, 13, 14, 15, 16, 23})
        choosers.push_back({"item", type, 0, editor_event_choose_item});
    for (const Chooser &chooser : choosers)
        surfaces.push_back({"event " + chooser.name + " list of type " + std::to_string(chooser.type) +
                                " kind " + std::to_string(chooser.kind),
                            [chooser] {
                                scenario_event_list_reset();
                                select_list_count = 0;
                                ScenarioEvent &e = event_added(chooser.type);
                                e.kind = static_cast<uint8_t>(chooser.kind);
                                event_items_revalidate(e);
                                scenario_event_list.selected = 0;
                                current_screen_id = 24;
                                chooser.open();
                                EXPECT_NE(current_screen_id, 24) << chooser.name << " opens no list";
                                current_screen_draw();
                            }});
    check(surfaces);
    campaign_record = kept_campaign;
    scenario_event_list_reset();
}

// The new-game window names what the selected scenario holds: its climate, map size, invasions and
// difficulty, each goal, the houses goal's level, the monuments; and below the list what starting does in
// each mode. Each state i picks one of each, so that the states together show every one.
TEST_F(DemoTextsShown, NewGameWindowShowsNoPlaceholderForAnyScenario)
{
    const ScenarioRecord kept = scenario_record;
    const int32_t kept_campaign_mode = new_game_campaign_mode;
    const int32_t kept_sub_mode = new_game_sub_mode;
    const int32_t kept_selected = new_game_selected;
    const uint8_t kept_editor_mode = editor_mode;
    const int32_t kept_difficulty = settings_record.difficulty;
    std::vector<Surface> surfaces;
    for (int32_t i = 0; i < 40; i++)
        surfaces.push_back({"new game window, scenario " + std::to_string(i), [i] {
                                // The mode: map files, campaign missions with their goals or their best
                                // results, the editor's map list.
                                const int32_t mode = i % 4;
                                new_game_campaign_mode = mode == 1 || mode == 2;
                                new_game_sub_mode = mode == 2 ? 2 : 3;
                                editor_mode = mode == 3;
                                new_game_selected = i % 9 == 8 ? -1 : 0;
                                settings_record.difficulty = i % 5;
                                scenario_record = ScenarioRecord{};
                                ScenarioRecord &sc = scenario_record;
                                sc.climate = static_cast<uint8_t>(i % 3);
                                constexpr int32_t widths[6] = {56, 84, 112, 140, 170, 100};
                                sc.map_width = widths[i % 6];
                                sc.open_play = i % 7 == 6;
                                // Ratings 20 above the kingdom goal fall in each difficulty level.
                                constexpr int32_t kingdom[10] = {0,    150,  300,  500,  700,
                                                                 1000, 1500, 1900, 2300, 2700};
                                sc.rating_goals[3] = kingdom[i % 10];
                                for (int32_t r = 0; r < 4; r++)
                                    sc.rating_goals_enabled[r] = 1;
                                sc.goal_population_enabled = 1;
                                sc.goal_population = 400;
                                sc.goal_houses_count = 1 + i / 20;
                                sc.goal_houses_level = i % 20;
                                sc.survival_enabled = sc.time_limit_enabled = 1;
                                sc.survival_years = sc.time_limit_years = 10;
                                for (int32_t k = 0; k < 3; k++)
                                    sc.monuments[k] = static_cast<int16_t>(1 + (3 * i + k) % 27);
                                constexpr int32_t invasions[5] = {0, 1, 3, 5, 11};
                                scenario_event_list_reset();
                                for (int32_t n = 0; n < invasions[i % 5]; n++)
                                    event_added(EVENT_INVASION);
                                current_screen_id = 61;
                                current_screen_draw();
                            }});
    check(surfaces);
    scenario_record = kept;
    new_game_campaign_mode = kept_campaign_mode;
    new_game_sub_mode = kept_sub_mode;
    new_game_selected = kept_selected;
    editor_mode = kept_editor_mode;
    settings_record.difficulty = kept_difficulty;
    scenario_event_list_reset();
}

TEST_F(DemoTextsShown, EveryMessageTheGameOpensHasWordsAndShowsNoPlaceholder)
{
    const std::set<int32_t> ids = messages_the_game_opens();
    std::string unworded;
    std::vector<Surface> surfaces;
    for (const int32_t id : ids) {
        if (message_title(id) == message_placeholder_title(id) ||
            message_body(id) == message_placeholder_body(id)) {
            unworded += ' ';
            unworded += std::to_string(id);
        }
        // As a help button or the Help menu opens it.
        surfaces.push_back({"message " + std::to_string(id), [id] {
                                message_show(id, 1, 0);
                                message_dialog_draw_now();
                            }});
        // A city message also as the message list opens it, under its date line.
        if (message_template_get(id)->kind == 2)
            surfaces.push_back({"city message " + std::to_string(id), [id] {
                                    city_message_record_for(id);
                                    message_show(id, 1, 1);
                                    message_dialog_draw_now();
                                }});
    }
    EXPECT_TRUE(unworded.empty()) << "messages the game opens hold the demo message file's placeholder:"
                                  << unworded;
    check(surfaces);
    city_message_array[0] = CityMessage{};

    // The entries no path of the game opens may keep their placeholder; they are listed for the record.
    std::vector<int32_t> left;
    for (int32_t id = 0; id < MESSAGE_TEMPLATE_COUNT; id++)
        if (message_body(id) == message_placeholder_body(id)) {
            left.push_back(id);
            EXPECT_EQ(ids.count(id), 0u) << "message " << id << " is opened by the game";
        }
    std::printf("%zu messages the game opens; %zu placeholders left in the message file:%s\n", ids.size(),
                left.size(), ranges(left).c_str());
}

// At 640 x 480 the dialog origin is the screen's top-left corner, so a message stands exactly where its
// template puts it. The demo's messages reached past the side panel's left edge (x 478) and covered the
// panel's buttons, the close button standing over the build buttons: a click meant for the panel landed on
// the message. Every message the message dialog opens stands over the city view, below the top bar.
TEST_F(DemoTextsShown, EveryMessageTheDialogOpensStandsBesideTheSidePanelAt640)
{
    const int32_t kept_width = display_state.width;
    display_state.width = 640;
    side_panel_set_position();
    const int32_t panel_x = side_panel_x;
    display_state.width = kept_width;
    side_panel_set_position();
    ASSERT_EQ(panel_x, 478);
    // The briefings have a screen of their own.
    CampaignRecord campaign{};
    ASSERT_TRUE(campaign_load(campaign, "campaign.txt"));
    std::set<int32_t> briefings;
    for (int32_t k = 0; k < campaign.link_count; k++)
        briefings.insert(campaign.links[k].intro_id);
    for (const int32_t id : messages_the_game_opens()) {
        if (briefings.count(id))
            continue;
        SCOPED_TRACE("message " + std::to_string(id));
        const MessageTemplate &t = *message_template_get(id);
        EXPECT_GE(t.dialog_x, 0);
        EXPECT_LE(t.dialog_x + 16 * t.width_blocks, panel_x);
        EXPECT_GE(t.dialog_y, SIDE_PANEL_Y);
        EXPECT_LE(t.dialog_y + 16 * t.height_blocks, 480);
    }
}

// Tooltips take their words from group 68 (controls) and group 66 (the overlays' explanations): the
// advisor screen's row of tabs and its help button, and the water overlay over each kind of tile and house,
// showed "68.71" to "68.82" and "66.1".
TEST_F(DemoTextsShown, AdvisorTabsAndWaterOverlayTooltipsShowNoPlaceholder)
{
    std::vector<Surface> surfaces;
    std::vector<int32_t> hovers;
    for (int32_t s = 10; s < 10 + ADVISOR_COUNT; s++)
        hovers.push_back(s);
    hovers.push_back(25); // the help button
    for (const int32_t s : hovers)
        surfaces.push_back({"advisor screen tooltip " + std::to_string(s), [s] {
                                current_screen_id = ADVISOR_SCREEN;
                                advisor_current = 1;
                                settings_record.tooltip_level = 2;
                                frame_time_ms = 5000;
                                tooltip_hover_start = 0;
                                sprite_button_tooltip_index = s;
                                tooltip_anchor.x = tooltip_anchor.y = 300;
                                ASSERT_TRUE(tooltip_decide());
                                tooltip_draw();
                                tooltip_end();
                            }});
    constexpr int32_t TILE = 100 * MAP_GRID_SIZE + 100;
    constexpr int32_t HOUSE = 7;
    struct Water {
        const char *name;
        int32_t terrain;
        bool house;
        uint8_t carrier, well;
    };
    const Water waters[] = {
        {"ground water", 0x80, false, 0, 0},
        {"a well's reach", 0x2000, false, 0, 0},
        {"a dry house", 0, true, 0, 0},
        {"a house by a well", 0, true, 0, 1},
        {"a house the carrier leaves", 0, true, 10, 0},
        {"a house the carrier visits", 0, true, 50, 0},
        {"a house the carrier serves", 0, true, 90, 0},
    };
    for (const Water &w : waters)
        surfaces.push_back({std::string("water overlay over ") + w.name, [w] {
                                current_screen_id = SCREEN_ID_CITY;
                                settings_record.tooltip_level = 1;
                                overlay_id = 44;
                                terrain_grid[TILE] = static_cast<uint32_t>(w.terrain);
                                g_buildings[HOUSE] = Building{};
                                building_grid[TILE] = w.house ? HOUSE : 0;
                                if (w.house) {
                                    Building &b = g_buildings[HOUSE];
                                    b.state = BUILDING_STATE_IN_USE;
                                    b.type = BUILD_HOUSE1;
                                    b.service_access[SERVICE_WATER_CARRIER] = w.carrier;
                                    b.well_sup = w.well;
                                }
                                map_view_record.cursor_grid_offset = TILE;
                                ASSERT_TRUE(tooltip_city_decide());
                                tooltip_draw();
                                tooltip_end();
                            }});
    check(surfaces);
    overlay_id = 0;
    terrain_grid[TILE] = 0;
    building_grid[TILE] = 0;
    g_buildings[HOUSE] = Building{};
    map_view_record.cursor_grid_offset = 0;
    settings_record = SettingsRecord{};
}

// The information window's walker details for every kind of walker it lists, named as at creation and with
// the next-phrase button shown: the jumping fish, the standard and the showman, whose name is text 0 of
// group 0, were named "0.1" (the entry was empty, and the lookup passes an empty string over for the one
// after it), and the next-phrase button read "18.7".
TEST_F(DemoTextsShown, TheWalkerDetailsShowNoPlaceholderForAnyWalker)
{
    constexpr int32_t FIGURE = 5;
    // The kinds the window never lists: the collection at opening skips them.
    static const int32_t unlisted[] = {6, 36, 37, 59, 60, 61, 62, 63, 65, 71, 72, 74};
    std::vector<Surface> surfaces;
    for (int32_t type = 1; type < FIG_TYPE_COUNT; type++) {
        if (std::find(std::begin(unlisted), std::end(unlisted), type) != std::end(unlisted))
            continue;
        surfaces.push_back({"walker details of type " + std::to_string(type), [type] {
                                std::fill(std::begin(figure_phrase_counters),
                                          std::end(figure_phrase_counters), 0);
                                Figure &f = figure_array[FIGURE];
                                f = Figure{};
                                f.state = FIGURE_STATE_ALIVE;
                                f.type = static_cast<uint8_t>(type);
                                f.phrase_number = 0;
                                figure_assign_phrase(FIGURE);
                                building_info = {};
                                building_info.x = 100;
                                building_info.y = 40;
                                building_info.width_tiles = BUILDING_INFO_WIDTH_TILES;
                                building_info.height_tiles = 22;
                                building_info.figure_ids[0] = FIGURE;
                                building_info.figure_count = 1;
                                // The walker speaks of its first concern while another weighs on it too.
                                speech_category = 0;
                                std::fill(std::begin(speech_relevance), std::end(speech_relevance), 1);
                                speech_relevance[0] = 8;
                                speech_relevance[1] = 2;
                                figure_list_draw();
                                figure_next_phrase_draw();
                            }});
    }
    check(surfaces);
    figure_array[FIGURE] = Figure{};
    building_info = {};
    speech_category = -1;
    std::fill(std::begin(speech_relevance), std::end(speech_relevance), 0);
    std::fill(std::begin(figure_phrase_counters), std::end(figure_phrase_counters), 0);
}

TEST_F(DemoTextsShown, EveryBuildMenuListNamesItsRows)
{
    // The monuments' list offers a row per monument the scenario asks for and the city lacks.
    const ScenarioRecord kept = scenario_record;
    for (int32_t k = 0; k < 3; k++)
        scenario_record.monuments[k] = static_cast<int16_t>(k + 1);
    std::vector<Surface> surfaces;
    for (int32_t category = 0; category < BUILD_MENU_CATEGORIES; category++) {
        // The house plots, clearing and roads are chosen straight from their buttons, without a list.
        if ((category >= 1 && category <= 3) || build_menu_items[category][0] <= 0)
            continue;
        build_menu_enable_all();
        build_menu_category = category;
        // The guilds are offered only while a monument waits for their goods.
        if (category != 22) {
            EXPECT_GT(build_menu_count_available(), 0) << "build menu list " << category << " offers nothing";
        }
        surfaces.push_back({"build menu list " + std::to_string(category), [category] {
                                build_menu_enable_all();
                                button_param1 = category;
                                build_menu_open_category();
                                current_screen_id = SCREEN_BUILD_MENU;
                                screen_draw_background(1);
                                current_screen_id = SCREEN_BUILD_MENU;
                                screen_draw_foreground();
                            }});
    }
    check(surfaces);
    scenario_record = kept;
}

// ---- event messages -------------------------------------------------------------------------------

// How a player answers the events: requests sent as soon as they come, only once they are overdue, or
// never; gifts accepted, refused or left unanswered from their message.
struct EventAnswers {
    const char *name;
    int32_t send; // 0 never, 1 at once, 2 once overdue
    void (*gift_answer)();
};
const EventAnswers event_answers[] = {
    {"sends at once and accepts gifts", 1, gift_message_accept},
    {"sends late and refuses gifts", 2, gift_message_refuse},
    {"never answers", 0, nullptr},
};
// Months of a mission played: past the last invasion and the two years an overdue request waits.
constexpr int32_t EVENT_MONTHS = 12 * 9;
// The city message of a finished monument and the phrase pairs (title, then body) of the nine monuments.
constexpr int32_t MESSAGE_MONUMENT_FINISHED = 146;
constexpr int32_t MONUMENT_PHRASES_FIRST = 550;
constexpr int32_t MONUMENT_KINDS = 9;
constexpr size_t TITLE_MAX_CHARACTERS = 60;

// Plays the scenario events of the mission started on the demo map month by month, as the month's end
// runs them, with the earthquakes' steps, the enemy transports landing their armies and the player's
// answers; every message posted is kept.
void play_mission_events(const DemoMap &map, const EventAnswers &answers, std::vector<CityMessage> &posted)
{
    ASSERT_EQ(mission_start(map.name, 0), MISSION_STARTED);
    city_message_clear_all();
    std::set<int32_t> landed;
    for (int32_t month = 0; month < EVENT_MONTHS; month++) {
        // The treasury can pay any request.
        city_current().treasury = 100000;
        invasion_events_month();
        scenario_events_month_update();
        for (int32_t tick = 0; tick < 60; tick++)
            scenario_events_map_event_tick();
        for (int32_t id = 1; id < MAX_FIGURES; id++) {
            const Figure &f = figure_array[id];
            if (f.state == FIGURE_STATE_ALIVE &&
                (f.type == FIG_ENEMY_TRANSPORT || f.type == FIG_EGYPT_TRANSPORT) && landed.insert(id).second)
                invasion_event_warn(f.invasion_event, f.grid_offset);
        }
        for (int32_t i = 0; i < scenario_event_count(); i++) {
            const ScenarioEvent &e = scenario_event_list.events[i];
            if (scenario_request_is_open(e) &&
                (answers.send == 1 || (answers.send == 2 && e.state == REQUEST_OVERDUE)))
                scenario_request_fulfil(i);
        }
        for (int32_t m = 0; answers.gift_answer && m < MAX_CITY_MESSAGES && city_message_array[m].type; m++)
            if (city_message_array[m].type == MESSAGE_GIFT && city_message_array[m].phrases.answer) {
                city_message_current = m;
                answers.gift_answer();
            }
        for (int32_t m = 0; m < MAX_CITY_MESSAGES && city_message_array[m].type; m++)
            posted.push_back(city_message_array[m]);
        city_message_clear_all();
        if (++game_month == 12) {
            game_month = 0;
            game_year++;
        }
    }
}

// The words of a phrase key: "PHRASE_gift_title_P" gives "gift title p".
std::string key_words(int32_t phrase)
{
    std::string words = message_phrase_key(phrase) + std::strlen("PHRASE_");
    for (char &c : words)
        c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return words;
}

// What is wrong with an expanded text of the phrase, empty when nothing: no text, a key's words, a mark of
// a key or of a variable left over, or a gap where a variable gave nothing.
std::string text_fault(const std::string &text, int32_t phrase)
{
    if (text.empty())
        return "no text";
    std::string lower = text;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find(key_words(phrase)) != std::string::npos)
        return "the words of its key";
    if (text.find_first_of("[]_") != std::string::npos)
        return "a key or a variable left over";
    if (text[0] == ' ')
        return "a gap where a variable gave nothing";
    for (const char *gap : {"  ", " .", " ,", " ?", " !", " :"})
        if (text.find(gap) != std::string::npos)
            return "a gap where a variable gave nothing";
    return {};
}

// The text expanded as the shown message's phrases are: its variables read the shown message.
std::string expanded(const std::string &source)
{
    char out[2000];
    text_template_expand(source.c_str(), out, sizeof out);
    return out;
}

// Every message the event and invasion code posts on the demo missions and maps, played through with
// each way of answering, and the messages of the finished monuments: its title, body and reason expanded
// as the message dialog expands them show words, never a key ("Foreign army attacks you title.") or a
// variable's mark, and the dialog that shows the message shows no placeholder of the text file. Every key
// of the demo phrase file has words of its own.
TEST_F(DemoTextsShown, EveryEventMessageOfTheDemoMissionsShowsWords)
{
    // The reason table and the mission starts read through the scratch buffer the program takes at start-up.
    const bool own_scratch = scratch_buffer == nullptr;
    ASSERT_TRUE(!own_scratch || scratch_buffer_allocate(0, 0));
    ASSERT_EQ(phrase_store_load_eventmsg(), PHRASE_LOAD_OK);
    ASSERT_EQ(reason_table_load(), 1);
    ASSERT_EQ(figure_model_load(), 1);
    ASSERT_EQ(building_model_load(), 1);
    std::string unworded;
    for (int32_t id = 0; id < MESSAGE_PHRASE_COUNT; id++) {
        const char *text = phrase_store_get(id);
        if (!text || text_fault(text, id) == "the words of its key" || text_fault(text, id) == "no text")
            unworded += std::string(" ") + message_phrase_key(id);
    }
    EXPECT_TRUE(unworded.empty()) << "phrase keys without words of their own:" << unworded;

    const SettingsRecord kept_settings = settings_record;
    const ScenarioRecord kept_scenario = scenario_record;
    std::set<int32_t> phrases;
    size_t messages = 0;
    for (const DemoMap &map : demo_maps) {
        SCOPED_TRACE(map.name);
        std::vector<CityMessage> posted;
        for (const EventAnswers &answers : event_answers) {
            SCOPED_TRACE(std::string("a player who ") + answers.name);
            demo_mission_settings(2);
            std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "Nefer");
            plat_srand(1);
            random_seed();
            play_mission_events(map, answers, posted);
        }
        message_box_set_answer_hook(nullptr);
        // A monument of any kind may be finished on a map that asks for none.
        for (int32_t k = 0; k < MONUMENT_KINDS && &map == &demo_maps.front(); k++) {
            CityMessage m{};
            m.type = MESSAGE_MONUMENT_FINISHED;
            m.phrases.title_phrase = static_cast<int16_t>(MONUMENT_PHRASES_FIRST + 2 * k);
            m.phrases.body_phrase = static_cast<int16_t>(MONUMENT_PHRASES_FIRST + 2 * k + 1);
            m.phrases.spare_phrase = m.phrases.reason_phrase = -1;
            posted.push_back(m);
        }
        // Each message as the list keeps it, while its mission's king, trade cities and ruler are those of
        // the game; the same texts are checked and drawn once.
        std::set<std::string> seen;
        std::vector<Surface> surfaces;
        for (const CityMessage &m : posted) {
            city_message_array[0] = m;
            city_message_current = 0;
            const MessagePhraseRecord &r = m.phrases;
            struct Shown {
                const char *what;
                int32_t phrase;
                std::string text;
            };
            std::vector<Shown> shown;
            for (const int32_t p : {int32_t(r.title_phrase), int32_t(r.body_phrase)})
                if (p >= 0) {
                    const char *source = phrase_store_get(p);
                    shown.push_back(
                        {p == r.title_phrase ? "title" : "body", p, expanded(source ? source : "")});
                    // Each variable of the text gives words.
                    for (const char *v = source ? std::strchr(source, '[') : nullptr; v;
                         v = std::strchr(v + 1, '[')) {
                        const std::string variable(v, std::strcspn(v, "]") + 1);
                        EXPECT_FALSE(expanded(variable).empty())
                            << message_phrase_key(p) << ": " << variable << " gives nothing";
                    }
                }
            if (r.reason_phrase >= 0)
                shown.push_back({"reason", r.reason_phrase, expanded("[reason_phrase]")});
            std::string texts = std::to_string(m.type);
            for (const Shown &shown_text : shown) {
                phrases.insert(shown_text.phrase);
                texts += "|" + shown_text.text;
                std::string fault = text_fault(shown_text.text, shown_text.phrase);
                // A title heads the dialog and names the message in the list: one short line.
                if (fault.empty() && shown_text.phrase == r.title_phrase &&
                    (shown_text.text.find('@') != std::string::npos ||
                     shown_text.text.size() > TITLE_MAX_CHARACTERS))
                    fault = "a title longer than a heading";
                EXPECT_TRUE(fault.empty()) << "message " << m.type << ", " << shown_text.what << " "
                                           << message_phrase_key(shown_text.phrase) << " shows " << fault
                                           << ": \"" << shown_text.text << "\"";
            }
            if (!seen.insert(texts).second)
                continue;
            surfaces.push_back({std::string(map.name) + " event message " + std::to_string(surfaces.size()) +
                                    " of type " + std::to_string(m.type),
                                [m] {
                                    city_message_array[0] = m;
                                    city_message_show_record(0);
                                    message_dialog_draw_now();
                                }});
        }
        messages += surfaces.size();
        // The dialog is drawn over no city: the mission's would only slow the draws.
        no_city();
        check(surfaces);
    }
    settings_record = kept_settings;
    scenario_record = kept_scenario;
    std::printf("%zu event phrases the demo missions and maps can post, in %zu messages; %d keys in the "
                "phrase file, %s worded\n",
                phrases.size(), messages, MESSAGE_PHRASE_COUNT, unworded.empty() ? "all" : "not all");
    EXPECT_GT(phrases.size(), 20u) << "the events of the demo maps post their messages";
    city_message_clear_all();
    scenario_event_list_reset();
    phrase_store_destroy();
    if (own_scratch)
        scratch_buffer_free();
}

// The king is called the king: no text of the demo tree gives him another royal title.
TEST_F(DemoTextsShown, NoDemoTextCallsTheKingPharaoh)
{
    for (const char *file : {DEMO_TEXT, "Mervask_MM.eng", EVENT_PHRASE_FILE}) {
        std::ifstream in(file, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(text.empty()) << file;
        for (char &c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(text.find("pharaoh"), std::string::npos) << file << " names the pharaoh";
    }
}

} // namespace
