// A fixture for whole-program runs on the demo data: the city-run state, and a fresh temporary folder
// holding a copy of the demo tree as the game's start folder, with dummy video and audio drivers.
#pragma once

#include "core/file_io.h"
#include "core/log.h"
#include "tests/sim/city_run_fixture.h"
#include "tests/support/demo_tree_cache.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

class DemoAppRun : public CityRunFixture
{
  protected:
    explicit DemoAppRun(const char *folder_prefix) : prefix_(folder_prefix) {}

    void SetUp() override
    {
        CityRunFixture::SetUp();
        previous_ = std::filesystem::current_path();
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() /
                  (prefix_ + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        start_folder_take();
        log_started = 0;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
    }

    void TearDown() override
    {
        std::filesystem::current_path(previous_);
        start_folder[0] = '\0';
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        CityRunFixture::TearDown();
    }

    std::string prefix_;
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
