// A fresh working folder per test: archives are read from "data\" under the working folder.
#pragma once

#include "core/file_io.h"
#include "gfx/sprite_archive.h"
#include "shell/display_state.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// Gives each test its own empty temporary folder as the working folder and puts the process-wide
// state back afterwards. SetUp and TearDown mirror each other, so a derived fixture that overrides
// them must call both.
class SpriteFolderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have '/' in their names, which would nest folders: "Draws/0" becomes
        // "Draws_0".
        for (char &c : name)
            if (c == '/')
                c = '_';
        // The process id keeps test processes running at the same time apart.
        folder_ =
            std::filesystem::temp_directory_path() / ("mervask_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        start_folder_take();
        sprite_manager_reset();
        display_state.pixel_format_mode = PIXEL_FORMAT_555;
    }

    void TearDown() override
    {
        sprite_manager_reset();
        display_state.pixel_format_mode = PIXEL_FORMAT_555;
        sprite_sync_box_set_hook(nullptr);
        // Leave the folder before deleting it; otherwise the next SetUp could not read its working
        // folder.
        std::filesystem::current_path(previous_);
        start_folder_take();
        std::filesystem::remove_all(folder_);
    }

    std::string root() const
    {
        return folder_.string();
    }

    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
