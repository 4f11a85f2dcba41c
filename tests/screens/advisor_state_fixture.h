// A fixture for the advisor pages' rules: zeroed city and scenario records, settings and availability,
// and the advisor screen's own state reset.
#pragma once

#include "app/screen_dispatch.h"
#include "gfx/draw_state.h"
#include "gfx/font.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/scenario_events.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_labour.h"
#include "screens/advisor_population.h"
#include "screens/advisors.h"
#include "shell/display_state.h"
#include "sim/city_coverage.h"
#include "sim/city_finance.h"
#include "sim/city_warning.h"

#include <cstring>
#include <gtest/gtest.h>

// Puts the program's global state into a known condition before each test, so that a test only
// sets the fields its rule depends on. The globals are shared by all tests in the process, and
// SetUp clears them again rather than relying on what the previous test left. Tests then write
// through city() and read the outcome from the globals or from warning_shown().
class AdvisorStateTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // No back buffer: the passes these tests run draw nothing.
        display_state.pixels = nullptr;
        display_state.width = 640;
        display_state.height = 480;
        draw_state_set_buffer(nullptr, 0, 0);
        std::memset(g_city_records, 0, sizeof g_city_records);
        current_city_index = CITY_PLAYER;
        std::memset(g_buildings, 0, sizeof g_buildings);
        highest_building_id = 0;
        std::memset(&scenario_record, 0, sizeof scenario_record);
        settings_record = SettingsRecord{};
        // Must follow the assignment above, which replaces the whole record and would wipe this
        // flag.
        settings_record.warnings_enabled = 1;
        std::memset(advisor_available_flags, 0, sizeof advisor_available_flags);
        std::memset(city_coverage, 0, sizeof city_coverage);
        std::memset(building_working_by_type, 0, sizeof building_working_by_type);
        city_warning_layout_reset();
        advisor_current = 0;
        advisor_panel_stage = 0;
        labour_priority_category = 0;
        labour_priority_choices = 0;
        population_graph_mode = 0;
        current_screen_id = ADVISOR_CITY_SCREEN;
        screen_redraw_request = 0;
        hovered_button_index = 0;
        scenario_event_list_reset();
    }

    // Undoes only part of SetUp: the records, settings, advisor variables and 640 x 480 display
    // size keep their last values for whatever test runs next.
    void TearDown() override
    {
        scenario_event_list_reset();
        city_warning_layout_reset();
        current_screen_id = 0;
        screen_redraw_request = 0;
    }

    static CityRecord &city()
    {
        return city_current();
    }

    // The warning in the first slot, 0 when none is shown.
    static int32_t warning_shown()
    {
        // The id is read only while the slot is in use, so an id left in a released slot is not
        // reported.
        return city_warning_slot[0].in_use ? city_warning_slot[0].id : 0;
    }
};
