// Test fixture: a working folder holding the demo data tree, with the scratch buffer that packed chunks
// are read through; the trade routes the maps bring are put back to their defaults afterwards.
#pragma once

#include "core/scratch_buffer.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"

class DemoTreeTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        own_scratch_ = scratch_buffer == nullptr;
        if (own_scratch_) {
            ASSERT_TRUE(scratch_buffer_allocate(0, 0));
        }
    }
    void TearDown() override
    {
        if (own_scratch_)
            scratch_buffer_free();
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }

  private:
    bool own_scratch_ = false;
};
