// The pages of the building information window and the rules that choose their lines.
#pragma once

#include "buildinginfo/building_info.h"
#include "gfx/buttons.h"
#include "monument/mausoleum.h"
#include "monument/pyramid_site.h"
#include "monument/sun_temple.h"

#include <cstdint>

struct Building;
struct CityRecord;
struct Figure;
struct Formation;

// The shown building's ambient sample, once per opening: the handle playing it, 0 when none plays.
int32_t building_info_ambient_sample_play();

// ---- houses and the employment line ----
// Fills the context's worst neighbour of the house in building_id.
void house_worst_neighbour_scan();
void house_page_draw();
void vacant_plot_page_draw();
// Text (127, n) of the house's status byte.
int32_t house_status_text(int32_t status);
// Fills the 16 entries (entry j names the place of text (23, j + 34)); the number of non-zero entries.
int32_t house_luxury_sources(int32_t list[16], int32_t mode);
// Reason code of the employment line (text group 69): 0 when the building is fine.
int32_t employment_reason(int32_t workers, int32_t laborers, int32_t houses_in_reach, int32_t population,
                          int32_t category_allocated);
void employment_line_draw(int32_t y);
void farm_employment_line_draw(int32_t y);

// ---- market, granary, storage yard ----
enum OrdersKind : int32_t { ORDERS_NONE = 0, ORDERS_MARKET = 1, ORDERS_GRANARY = 2, ORDERS_STORAGE = 3 };
int32_t orders_kind_of(int32_t type);
int32_t orders_visible_rows();
int32_t orders_page_row_count();
// The first goods list entry (1-based) a storage yard's rows show, from its saved first row.
int32_t orders_first_row_effective(int32_t first, int32_t goods, int32_t visible);
// The next mode of a row click; the limit after one step (lower != 0 lowers).
int32_t orders_mode_next(int32_t mode, int32_t kind);
int32_t orders_limit_step_value(int32_t limit, int32_t lower);
// Texts (99, n) of a row's mode, up to three, ended by 0; granary != 0 for a granary.
void orders_mode_texts(int32_t mode, int32_t limit, int32_t granary, int32_t out[4]);
// The help and exit buttons' y on an orders page.
int32_t orders_page_buttons_y();
// The army and transport pages' rows of a legion: its soldiers, condition, training and morale (or that it
// is fighting), from y on, one row every row pixels.
void legion_status_rows(const Formation &l, int32_t y, int32_t row);

void market_page_draw();
void granary_page_draw();
void storage_page_draw();
void orders_page_draw();
void orders_page_foreground();
void orders_button_draw();
// Input of the normal page's controls and of the orders page's rows and buttons; true when one fired.
bool orders_normal_input();
bool orders_rows_input();
bool orders_page_extra_input();
void orders_page_open();
void orders_row_toggle();
void orders_limit_step();
void granary_refuse_all_foods();
void storage_refuse_all_goods();
// Whether the window shows a storage yard's orders, the one orders list that scrolls.
bool orders_list_shown();
void orders_list_scroll();
bool orders_scrollbar_click();
// The storage yard's saved first orders row (1-based).
int32_t &storage_first_row(Building &b);

// ---- service, culture, military, religion and civic pages ----
// True for the types the service pages draw (temples included).
bool service_page_exists(int32_t type);
void service_page_draw(int32_t type);
// The state sentence (G, n) of a template page, n = -1 for none; the group in *group.
int32_t service_state_text(int32_t type, const Building &b, int32_t *group);
// The second line of the patrol pages and the court (how well staffed), n of the page's group; -1 none.
int32_t service_second_line_text(int32_t type, const Building &b);
// The festival square's lines: text (58, text) of the festival planned or not, the advice (295, advice),
// and the month (160, month) the planned festival falls in, -1 when it is one month away (text 58/54).
struct FestivalSquareLines {
    int32_t text;
    int32_t advice;
    int32_t month;
};
FestivalSquareLines festival_square_lines(const CityRecord &city);
void service_page_foreground(int32_t type);
// Palace and tax collector: hover and clicks of the two tax-rate buttons, every frame.
void tax_rate_buttons_handle();
// Mansions: the salary button's frame and its salary line, every frame.
void salary_button_draw();
// Festival square: the plan-a-festival frame while no festival is planned.
void festival_button_draw();
bool service_page_input(int32_t type);
void rubble_page_draw(int32_t group);
int32_t service_page_row_group(int32_t type);

// ---- farms, raw materials, workshops, lodges ----
bool production_page_exists(int32_t type);
void production_page_draw(int32_t type);
// The state sentence (G, n) of a production page: group 69 for no road.
int32_t production_state_text(int32_t type, const Building &b, int32_t road_access, int32_t worker_percent,
                              int32_t *group);
// A crop farm's two lines under its staffing: the harvest text (group, text) and the month it names, or
// -1s when no harvest is due; the water text of group 177, or -1 for a building that is no farm.
struct FarmExtraLines {
    int32_t harvest_group = -1;
    int32_t harvest_text = -1;
    int32_t month = -1;
    int32_t water_text = -1;
};
FarmExtraLines farm_extra_lines(int32_t group, int32_t building_id);
// The progress line of a page that gathers or makes goods, crop farms aside: the group of its two texts and
// the number between them (a percentage of the work's length, or the lumber mill's first stock); group -1
// for a page without one.
struct ProductionProgressLine {
    int32_t group = -1;
    int32_t value = 0;
    bool percent = false;
};
ProductionProgressLine production_progress_line(int32_t type, const Building &b);

// ---- terrain and walkers ----
void terrain_page_draw();
int32_t terrain_help_message(int32_t subtype);
void figure_list_draw();
// The details of a walker as a list of items drawn in order: texts, numbers, icons and pictures, each at
// its own place or (x = DETAIL_FOLLOW) where the last text ended. An icon leaves that place where it was;
// an advance moves it by `a` pixels. Positions are screen pixels of the window at building_info.x, y.
enum FigureDetailKind : int32_t {
    DETAIL_TEXT = 1,    // text (a, b) in font group `font`
    DETAIL_WRAPPED = 2, // text (a, b) wrapped in the details' width
    DETAIL_NUMBER = 3,  // the number a
    DETAIL_ICON = 4,    // the icon of resource a
    DETAIL_IMAGE = 5,   // image id a
    DETAIL_ADVANCE = 6, // the text position moves a pixels
    DETAIL_ADVISOR = 7, // the button of advisor a
};
constexpr int32_t DETAIL_FOLLOW = -1;
constexpr int32_t FIGURE_DETAIL_ITEMS = 160;
struct FigureDetailItem {
    int32_t kind;
    int32_t a;
    int32_t b;
    int32_t x;
    int32_t y;
    int32_t font;
};
// Fills at most `capacity` items for the figure; the number filled.
int32_t figure_details_plan(int32_t figure_id, FigureDetailItem *items, int32_t capacity);
// Global image id of the picture beside a walker's details.
int32_t figure_portrait_image(const Figure &f);
// Copies the 48 x 48 block of the back buffer at (x, y) into portrait slot 0..6; the block is held inside
// the buffer on every edge, so a walker at a screen edge never reads outside it.
void figure_portrait_copy_from_screen(int32_t slot, int32_t x, int32_t y);
const uint16_t *figure_portrait_pixels(int32_t slot);
void figure_portraits_prepare();
void figure_next_phrase_draw();
bool figure_list_input();

// ---- advisor shortcuts ----
// One single-button table per advisor (1..14; 0 a help button never shown): the portraits that open the
// advisors, shared by the building pages, the walkers' thoughts and the chief advisor's details.
extern SpriteButton advisor_shortcut_tables[BUILDING_INFO_ADVISORS][1];
void advisor_flags_compute(int32_t flags[15]);
int32_t house_reason_advisor(int32_t code);
void advisor_shortcuts_draw();
bool advisor_shortcuts_handle();
// The single button of advisor u (1..14) at (x, y): the walker details offer the advisor of its thought.
void advisor_button_draw(int32_t u, int32_t x, int32_t y);
bool advisor_button_handle(int32_t u, int32_t x, int32_t y);

// ---- ship pages ----
// Text (184, n) of a ship's condition, as the fleet advisor reads it (15 % and less reads 8).
int32_t ship_condition_text(int32_t ship_id);
// Text (184, n) of a warship's rowing state.
int32_t warship_status_text(int32_t ship_id);
// Text (184, n) of the transport page's condition line (0 % and less reads 8).
int32_t transport_condition_text(int32_t percent);
// The order button pressed on a ship page: hovered is 1-based (0 none); -1 greys them all.
int32_t transport_pressed_button(int32_t ship_id, int32_t hovered);
int32_t warship_pressed_button(int32_t ship_id, int32_t hovered);

// ---- monument pages ----
// What a monument page reads of the world, gathered once per draw.
struct MonumentPageFacts {
    int32_t type;
    int32_t building_id;
    int32_t main_id;
    int32_t kind;  // pyramid kind 1..5
    int32_t model; // of the monument's slot, 0 when no slot names it
    bool unreachable;
    bool flood; // the flood is coming, rising or high
    int32_t work_camps, work_camps_working;
    int32_t carpenter_lodges, carpenter_lodges_working;
    int32_t bricklayer_lodges;
    int32_t mason_lodges, mason_lodges_working;
    // Lodge goods the model's materials include (carpenter 177, bricklayer 178, stonemason 179).
    bool model_carpenter_goods, model_bricklayer_goods, model_mason_goods;
    // Pyramid: its status, whether its stock is short of the current demand, whether a wooden work spot is
    // due, and per material whether the monument still needs it and the stock is below the demand.
    PyramidStatus pyramid;
    bool material_short;
    bool carpenter_work;
    bool first_needed, first_below, second_needed, second_below;
    // Job monuments (sphinx, obelisk, sun temple): jobs bound, workers heading there, jobs open.
    int32_t sphinx_stage;
    int32_t obelisk_progress;
    int32_t masons_busy, carpenters_busy;
    bool masons_heading, carpenters_heading;
    bool mason_job_open, carpenter_job_open;
    int32_t carpenter_share, mason_share; // percent of the sphinx's jobs done
    // Sun temple and mausoleum: status, progress now, the sandstone short of the masons' demand, and the
    // main part's court flag (every court part at its second stage).
    SunTempleProgress temple;
    MausoleumProgress mausoleum;
    int32_t progress_now;
    bool stone_short;
    bool court_done;
};
MonumentPageFacts monument_page_facts(int32_t building_id);

// What a monument page draws below its title: sentences of group 178 (wrapped, stacked), single lines, and
// the progress texts expanded with the monument's figures.
constexpr int32_t MONUMENT_PAGE_MAX_SENTENCES = 2;
constexpr int32_t MONUMENT_PAGE_MAX_PROGRESS = 3;
struct MonumentPagePlan {
    int32_t help_message;
    int32_t material;   // resource, -1 none
    int32_t material_2; // resource, -1 none
    int32_t sentences[MONUMENT_PAGE_MAX_SENTENCES];
    int32_t sentence_count;
    int32_t sentence_y;    // 56, 80 for the unreachable pyramid
    int32_t percent_line;  // >= 0: the pyramid's second pass lines with this percent
    int32_t single_line;   // >= 0: one plain line (178, n) instead of anything else
    int32_t single_line_y; // its y below the window's top
    bool sphinx_shares;    // the carpenters' and masons' shares of the sphinx's jobs
    // Progress texts; a second text >= 0 is joined onto the first.
    int32_t progress[MONUMENT_PAGE_MAX_PROGRESS][2];
    int32_t progress_count;
    int32_t progress_gap; // pixels between the description and the first progress text
};
MonumentPagePlan monument_page_plan(const MonumentPageFacts &f);
void pyramid_page_draw();
void sphinx_page_draw();
void obelisk_page_draw();
void sun_temple_page_draw();
void mausoleum_page_draw();
// The name of a monument of the mission's slots (group 178), null for any other building.
const char *monument_name_text(int32_t building_id);
// The name of a building material (group 178), null for any other resource.
const char *monument_material_text(int32_t resource);
