// Placement advice: checks run after a building was placed (and by the house-plot builder and the monthly
// migration update) that show on-screen warnings when the new building will not work: no road, no workers,
// no raw material, no supplying school, no food. They never refuse a placement and do nothing in the editor.
#pragma once

#include <cstdint>

// Checks marked "once" stay silent when a warning was already shown in this placement
// (placement_warning_shown).

// once: house plots (type 10) while the food estimate covers at most 95 % of the monthly need: 94.
void placement_warning_food(int32_t type);
// once: a staffed type other than the well while the labour shortfall is 10 % or more: 17.
void placement_advice_workers(int32_t type);
// once: a granary without a working market: 19.
void placement_advice_granary(int32_t type);
// once: entertainment venues without their working school: 44 (juggler), 45 (musician), 46 (dancer).
void placement_advice_juggler(int32_t type);
void placement_advice_musician(int32_t type);
void placement_advice_dancer(int32_t type);
// once: forts without a working barracks: 42.
void placement_advice_fort(int32_t type);
// Temples, shrines, venues, police and other civic buildings while an invasion is due and the city has
// neither a legion nor a warship: 104.
void placement_advice_defence(int32_t type);
// once: barracks without weapons in storage: 43.
void placement_advice_barracks(int32_t type);
// once: towers with no wall tile around the footprint: 41.
void placement_advice_tower(int32_t type, int32_t x, int32_t y, int32_t size);
// once: a well on a tile without groundwater: 38.
void placement_advice_well(int32_t type, int32_t x, int32_t y);
// Workshops without their raw material: the notice, then where it could come from.
void placement_advice_brewery(int32_t type);
void placement_advice_linen(int32_t type);
void placement_advice_luxury_goods(int32_t type);
void placement_advice_pottery(int32_t type);
void placement_advice_papyrus(int32_t type);
void placement_advice_brick_maker(int32_t type);
void placement_advice_meat_farm(int32_t type);
// Buildings that use finished goods: senet house (beer), school and library (papyrus), mortuary (linen).
void placement_advice_senet_house(int32_t type);
void placement_advice_school(int32_t type);
void placement_advice_mortuary(int32_t type);
void placement_advice_carpenter(int32_t type);
void placement_advice_pyramid(int32_t type);
void placement_advice_sun_temple(int32_t type);
// Entertainment venues without the schools that supply them: 208, 209, 210.
void placement_advice_venue_schools(int32_t type);
// A building with no road next to it: 207 for a shrine, else 11.
void placement_advice_road_access(int32_t type, int32_t x, int32_t y, int32_t size);
// House plots: unemployment above 10 % (92); granary food at most half the monthly need (93).
void placement_advice_unemployment(int32_t type);
void placement_advice_food_stock(int32_t type);
// Why people come or leave; house_plots is set by the house-plot builder, which skips the plain reports.
void placement_advice_migration(int32_t house_plots);

// The whole row of checks in the order the construction code runs them for an accepted building at the
// anchored tile (x, y) of the footprint size.
void placement_advice_after_place(int32_t type, int32_t x, int32_t y, int32_t size);
// The checks of the house-plot builder.
void placement_advice_house_plots();
