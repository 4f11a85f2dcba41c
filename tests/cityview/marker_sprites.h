// Marker pictures for the drawing tests of the city view: an archive of small solid squares, each in a
// colour of its own, so that a test finds in a back buffer which picture was drawn where. Any sprite group
// can be pointed at a run of markers.
#pragma once

#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "shell/display_state.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_sprite_archives.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

constexpr int32_t MARKER_COUNT = 2000;
constexpr int32_t MARKER_SIZE = 2;
// Marker k (1..MARKER_COUNT) is drawn in this colour plus k.
constexpr uint16_t MARKER_COLOUR_BASE = 0x0400;

struct MarkerHit {
    int32_t x;
    int32_t y;
};

class MarkerSpriteTest : public SpriteFolderTest
{
  protected:
    void SetUp() override
    {
        SpriteFolderTest::SetUp();
        std::memcpy(saved_groups_, sprite_group_table, sizeof saved_groups_);
        DemoSpriteArchive archive;
        for (int32_t k = 1; k <= MARKER_COUNT; k++) {
            std::vector<uint16_t> px(MARKER_SIZE * MARKER_SIZE,
                                     static_cast<uint16_t>(MARKER_COLOUR_BASE + k));
            archive.images.push_back(demo_image_rle(MARKER_SIZE, MARKER_SIZE, px));
        }
        for (int32_t g = 1; g < sprite_group_count_table[0]; g++)
            archive.group_first.push_back(1);
        ASSERT_EQ(demo_sprite_archive_write(root(), "Markers", archive), 0);
        ASSERT_TRUE(sprite_archive_load("Markers", 0));
        first_marker_ = sprite_group_first_image(1);
        ASSERT_GT(first_marker_, 0);
    }
    void TearDown() override
    {
        std::memcpy(sprite_group_table, saved_groups_, sizeof saved_groups_);
        SpriteFolderTest::TearDown();
    }

    // The image id of marker k (1-based).
    int32_t marker(int32_t k) const
    {
        return first_marker_ + k - 1;
    }
    // Points a sprite group at markers first_k, first_k + 1, ...
    void group_to_markers(int32_t group, int32_t first_k)
    {
        sprite_group_table[group].first_image = marker(first_k);
    }
    static uint16_t colour_of(int32_t k)
    {
        return static_cast<uint16_t>(MARKER_COLOUR_BASE + k);
    }
    // Top-left corners of every drawn copy of marker k (a pixel whose left and upper neighbours are not
    // the marker's colour).
    static std::vector<MarkerHit> hits(const TestBackBuffer &b, int32_t k)
    {
        std::vector<MarkerHit> out;
        const uint16_t c = colour_of(k);
        for (int32_t y = 0; y < b.height(); y++)
            for (int32_t x = 0; x < b.width(); x++)
                if (b.at(x, y) == c && (x == 0 || b.at(x - 1, y) != c) && (y == 0 || b.at(x, y - 1) != c))
                    out.push_back(MarkerHit{x, y});
        return out;
    }
    // Every marker drawn anywhere, as (marker, x, y).
    static std::vector<std::vector<int32_t>> all_hits(const TestBackBuffer &b)
    {
        std::vector<std::vector<int32_t>> out;
        for (int32_t y = 0; y < b.height(); y++)
            for (int32_t x = 0; x < b.width(); x++) {
                const uint16_t p = b.at(x, y);
                if (p <= MARKER_COLOUR_BASE || p > MARKER_COLOUR_BASE + MARKER_COUNT)
                    continue;
                if ((x > 0 && b.at(x - 1, y) == p) || (y > 0 && b.at(x, y - 1) == p))
                    continue;
                out.push_back({p - MARKER_COLOUR_BASE, x, y});
            }
        return out;
    }

    // Every marker drawn, as (marker, x - x0, y - y0), sorted.
    static std::vector<std::vector<int32_t>> hits_from(const TestBackBuffer &b, int32_t x0, int32_t y0)
    {
        std::vector<std::vector<int32_t>> out = all_hits(b);
        for (auto &h : out) {
            h[1] -= x0;
            h[2] -= y0;
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    int32_t first_marker_ = 0;
    SpriteGroupEntry saved_groups_[SPRITE_GROUP_MAX];
};
