// Demo pictures of the city view, readable at a glance: terrain tiles by kind (water with its animation
// frames, shores, flood plain, meadow, trees, reeds, rock, dunes, roads, canals), buildings by type family in
// distinct colours with a small type label, their animation frames and stock piles, walkers and carts with
// eight directions and walking frames, the legion standards, bridge pieces and the construction ghost's
// diamonds.
//
// Every group is one row of a table (the group, the kind of picture and its parameters); a later picture
// group is added as one more row, or one more kind with its painter.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <string>
#include <vector>

// Pixels a building's picture stands at most above the top corner of its footprint.
constexpr int32_t DEMO_BUILDING_RISE_MAX = 24;

// The images of a city-view sprite group, or nothing when the table has no row for the group.
std::vector<DemoSpriteImage> demo_city_group_images(int32_t group);

// Walk groups of the demo walkers (12 frames of 8 directions each, image = group + frame * 8 + facing),
// with the figure type each one shows; the city fixture of the tests picks its walkers' pictures here.
struct DemoWalkerGroup {
    int32_t group;
    int32_t figure_type;
};
const std::vector<DemoWalkerGroup> &demo_walker_groups();
// The label each walking picture shows (the walkers', the soldiers' and the enemies' walk groups), with the
// figure type it shows, and the label on a building type's picture.
struct DemoWalkerLabel {
    int32_t group;
    int32_t figure_type;
    std::string label;
};
std::vector<DemoWalkerLabel> demo_walker_labels();
std::string demo_building_label(int32_t type);
constexpr int32_t DEMO_WALKER_FRAMES = 12;
// Carts: 3 load sizes of 8 directions; group 116 is the empty cart, 117 + resource - 1 the loaded ones.
constexpr int32_t DEMO_CART_GROUP_EMPTY = 116;
