// A copy of the demo data tree in a temporary folder once per test suite, with the sixteen start-up
// archives and the text files loaded from it; each test draws into a back buffer of the screen's size.
#pragma once

#include "core/file_io.h"
#include "core/text_files.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/sprite_archive.h"
#include "shell/display_state.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/support/demo_tree_cache.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Static set-up does the costly work once per suite: it moves the process into a private folder,
// loads archives and texts there, and lends the image code a scratch buffer. Before each test
// SetUp makes a fresh back buffer and points the global display state at it; TearDown detaches it
// again. Derived fixtures choose another size by changing width_ and height_ before this SetUp
// runs.
class WidgetDemoTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        previous_ = std::filesystem::current_path();
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        // Suite name and process id keep suites, and test processes running side by side, out of
        // each other's folders.
        folder_ =
            std::filesystem::temp_directory_path() / ("mervask_" + suite + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        // Called after each change of folder, here and in the teardown, so it follows the current
        // one.
        start_folder_take();
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        sprite_manager_reset();
        display_state.pixel_format_mode = PIXEL_FORMAT_555;
        ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
        ASSERT_TRUE(sprite_archives_load_remaining(sprite_startup_archive_names));
        ASSERT_EQ(text_files_load("Mervask_Text.eng", "Mervask_MM.eng"), 1);
        scratch_ = new std::vector<uint8_t>(1200000);
        image_scratch_set(scratch_->data(), static_cast<int32_t>(scratch_->size()));
    }

    static void TearDownTestSuite()
    {
        sprite_manager_reset();
        text_files_free();
        // The image code lets go of the scratch memory before it is freed. If set-up stopped
        // early, scratch_ is still null, which delete accepts.
        image_scratch_set(nullptr, 0);
        delete scratch_;
        scratch_ = nullptr;
        // Step out of the temporary folder before deleting it.
        std::filesystem::current_path(previous_);
        start_folder_take();
        std::filesystem::remove_all(folder_);
    }

    void SetUp() override
    {
        buffer_ = std::make_unique<TestBackBuffer>(width_, height_);
        display_state.pixels = buffer_->pixels();
        display_state.width = width_;
        display_state.height = height_;
        // Pitch is in bytes, two per pixel: 1280 for a width of 640.
        display_state.pitch = width_ * 2;
        display_state.present_now_request = 0;
        layout_overrides_reset();
    }

    void TearDown() override
    {
        // The buffer dies with this test's fixture object, while display_state lives on.
        display_state.pixels = nullptr;
        layout_overrides_reset();
    }

    int32_t width_ = 640;
    int32_t height_ = 480;
    std::unique_ptr<TestBackBuffer> buffer_;
    static inline std::filesystem::path previous_;
    static inline std::filesystem::path folder_;
    static inline std::vector<uint8_t> *scratch_ = nullptr;
};
