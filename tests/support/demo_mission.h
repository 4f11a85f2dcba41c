// The runs on the demo maps started as custom-map missions: default settings with the custom map flag,
// the difficulty, and every message box answered yes; the fixture clears the figures and buildings after.
#pragma once

#include "figure/figure_store.h"
#include "gfx/message_box.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "sim/building_lifecycle.h"
#include "tests/support/demo_tree_test.h"

#include <cstdint>

inline void demo_mission_settings(int32_t difficulty)
{
    message_box_set_answer_hook([](const char *, const char *, int32_t) { return 1; });
    settings_record_defaults(settings_record);
    settings_record.custom_map_flag = 1;
    settings_record.difficulty = difficulty;
    mission_start_mode = MISSION_START_CUSTOM_MAP;
}

// A run at normal difficulty.
class DemoMissionTest : public DemoTreeTest
{
  protected:
    static constexpr int32_t NORMAL = 2;
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        demo_mission_settings(NORMAL);
    }
    void TearDown() override
    {
        figures_clear_all();
        building_clear_all();
        message_box_set_answer_hook(nullptr);
        DemoTreeTest::TearDown();
    }
};
