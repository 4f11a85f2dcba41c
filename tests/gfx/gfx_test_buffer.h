// A small back buffer for the graphics tests, with guard bands before and after it so that a write
// outside the buffer is seen even without the address sanitizer.
#pragma once

#include "core/bmp.h"
#include "gfx/draw_state.h"
#include "gfx/primitives.h"
#include "shell/display_state.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline constexpr uint16_t TEST_BACKGROUND = 0x1234;
inline constexpr uint16_t TEST_GUARD = 0xBEEF;

class TestBackBuffer
{
  public:
    static constexpr int32_t GUARD = 256;

    TestBackBuffer(int32_t width, int32_t height)
        : width_(width), height_(height), store_(static_cast<size_t>(width) * height + 2 * GUARD, TEST_GUARD)
    {
        std::fill(pixels(), pixels() + static_cast<ptrdiff_t>(width) * height, TEST_BACKGROUND);
        draw_state = DrawState{};
        draw_state_set_buffer(pixels(), width, height);
    }

    uint16_t *pixels()
    {
        return store_.data() + GUARD;
    }
    uint16_t at(int32_t x, int32_t y) const
    {
        return store_[GUARD + static_cast<size_t>(y) * width_ + x];
    }
    bool changed(int32_t x, int32_t y) const
    {
        return at(x, y) != TEST_BACKGROUND;
    }
    // With MERVASK_TEST_SHOTS naming a folder, writes the picture there as name.bmp to look at.
    void write_shot(const std::string &name) const
    {
        const char *folder = std::getenv("MERVASK_TEST_SHOTS");
        if (!folder || !*folder)
            return;
        const std::string path = std::string(folder) + "/" + name + ".bmp";
        screenshot_write_bmp_from(path.c_str(), store_.data() + GUARD, width_, height_, width_ * 2,
                                  PIXEL_FORMAT_555);
    }
    int32_t changed_count() const
    {
        int32_t n = 0;
        for (int32_t y = 0; y < height_; y++)
            for (int32_t x = 0; x < width_; x++)
                n += changed(x, y);
        return n;
    }
    // True when any pixel outside [left, right) x [top, bottom) changed.
    bool changed_outside(int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        for (int32_t y = 0; y < height_; y++)
            for (int32_t x = 0; x < width_; x++)
                if (changed(x, y) && (x < left || x >= right || y < top || y >= bottom))
                    return true;
        return false;
    }
    bool guards_intact() const
    {
        for (int32_t i = 0; i < GUARD; i++)
            if (store_[i] != TEST_GUARD || store_[store_.size() - 1 - i] != TEST_GUARD)
                return false;
        return true;
    }
    int32_t width() const
    {
        return width_;
    }
    int32_t height() const
    {
        return height_;
    }
    const std::vector<uint16_t> &store() const
    {
        return store_;
    }

  private:
    int32_t width_;
    int32_t height_;
    std::vector<uint16_t> store_;
};
