// The new-game window's list, its row choice and its start button.
#include "scenario/new_game.h"

#include "gfx/button_params.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/load_rebuild.h"
#include "scenario/map_file.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "shell/screen_dispatch.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

// Fills the scenario list from campaign links or map files, and turns a clicked row into a preview
// that is read over the live game's data. The first preview after the window opens takes a
// snapshot of the running game, and later ones leave that snapshot alone. Discarding the preview
// resumes the snapshot, while starting an entry frees it. The selected index and chosen_map_name
// carry the choice from the row click to the start.
int32_t new_game_scroll;
int32_t new_game_selected = -1;

namespace
{
// A preview has replaced the live arrays since the window opened.
bool preview_read;
// The game that was running when the first preview was read.
std::unique_ptr<SaveGameImage> kept_game;
} // namespace

void running_game_keep()
{
    // The image is allocated once and then reused, so a second call overwrites the kept game with
    // whatever is live at that moment.
    if (!kept_game)
        kept_game = std::make_unique<SaveGameImage>();
    save_game_snapshot(*kept_game);
}

bool running_game_restore()
{
    if (!kept_game)
        return false;
    save_game_snapshot_resume(*kept_game);
    // Freeing the image makes a resume one-time: a second call finds nothing kept and returns
    // false.
    kept_game.reset();
    return true;
}

void running_game_drop()
{
    kept_game.reset();
}

namespace
{
int compare_names(const char *a, const char *b)
{
    return strcasecmp(a, b);
}

// The entry's name without its extension, as the chosen map name.
void choose_entry_name(int32_t entry)
{
    std::memset(chosen_map_name, 0, sizeof chosen_map_name);
    const char *name = scenario_list_name(entry);
    std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", name ? name : "");
    if (char *dot = std::strrchr(chosen_map_name, '.'))
        *dot = '\0';
}
} // namespace

void new_game_list_fill()
{
    ScenarioList &list = new_game_scenario_list;
    list.clear();
    new_game_scroll = 0;
    new_game_selected = -1;
    if (new_game_campaign_mode) {
        for (int32_t link = 0; link < campaign_record.link_count && link < CAMPAIGN_MAX_LINKS; link++) {
            const int32_t mission = campaign_record.links[link].mission;
            if (mission == CAMPAIGN_CHOICE_SCREEN_MISSION)
                continue;
            char number[16];
            std::snprintf(number, sizeof number, "%d", mission);
            // A successful append makes the new row the last one, so count - 1 is the row that
            // gets the mission number. The list ends at the first entry that fails either step.
            if (!list.append(number) || !list.set_mission(list.count - 1, mission))
                break;
        }
        return;
    }
    if (!list.fill("maps\\*.map", false))
        return;
    list.sort(compare_names);
    // Writing a terminator over the last dot shortens each name in place, so the offsets stay
    // valid after the sort.
    for (int32_t i = 0; i < list.count; i++)
        if (char *dot = std::strrchr(list.text + list.offsets[i], '.'))
            *dot = '\0';
}

void new_game_row_select()
{
    const int32_t row = button_param1;
    // Rows are relative to the scroll position: row 4 with scroll 10 means entry 14, which needs a
    // count of at least 15. Clicks below the end of a short list are dropped here.
    if (row < 0 || row + new_game_scroll >= new_game_scenario_list.count)
        return;
    // Only the first preview may take the snapshot; a later one would store the previewed scenario
    // in place of the player's game.
    if (!preview_read) {
        running_game_keep();
        preview_read = true;
    }
    new_game_selected = row + new_game_scroll;
    choose_entry_name(new_game_selected);
    const int32_t kind = scenario_list_kind(new_game_selected);
    if (kind == SCENARIO_LIST_KIND_MAP) {
        const std::string path = std::string("maps\\") + chosen_map_name + ".map";
        map_file_load(path.c_str(), 1);
    } else if (kind == SCENARIO_LIST_KIND_CAMPAIGN) {
        const int8_t mission = settings_record.campaign_mission;
        char name[CHOSEN_MAP_NAME_SIZE];
        std::memcpy(name, chosen_map_name, sizeof name);
        // The setting holds the selected mission only while the pack loads. It and the chosen name
        // are put back afterwards, so a preview leaves the campaign position unchanged.
        settings_record.campaign_mission = static_cast<int8_t>(scenario_list_mission(new_game_selected));
        mission_pack_load(0, 1);
        settings_record.campaign_mission = mission;
        std::memcpy(chosen_map_name, name, sizeof name);
    }
    screen_redraw_request = 1;
}

void new_game_preview_discard()
{
    if (preview_read && running_game_restore())
        screen_redraw_request = 1;
    preview_read = false;
}

void new_game_start()
{
    const int32_t kind = scenario_list_kind(new_game_selected);
    if (kind == SCENARIO_LIST_KIND_MAP || kind == SCENARIO_LIST_KIND_CAMPAIGN) {
        running_game_drop();
        preview_read = false;
    }
    if (kind == SCENARIO_LIST_KIND_MAP) {
        mission_start_mode = MISSION_START_CUSTOM_MAP;
        // A map chosen from the list is played as a custom map.
        settings_record.custom_map_flag = 1;
        if (mission_start(chosen_map_name, 0) == MISSION_STARTED) {
            current_screen_id = 1;
            screen_redraw_request = 1;
        }
    } else if (kind == SCENARIO_LIST_KIND_CAMPAIGN) {
        mission_start_mode = MISSION_START_CAMPAIGN_CHOSEN;
        settings_record.campaign_mission = static_cast<int8_t>(scenario_list_mission(new_game_selected));
        mission_start(chosen_map_name, 1);
    }
}
