// Demo "Mervaskmaps.bmp": the map atlas with a river, woods, rocks and a road painted into each region.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t DEMO_ATLAS_WIDTH = 1000;
constexpr int32_t DEMO_ATLAS_HEIGHT = 960;

// The atlas file's bytes: a bottom-up 8-bit BMP with a 256-entry palette.
std::vector<uint8_t> demo_map_atlas_bytes();
int demo_map_atlas_write(const std::string &root);
