// Storage carts (FIG_WAREHOUSEMAN): granaries' and storage yards' carts that take a load to a taker or
// fetch a good their building gets.
#pragma once

#include <cstdint>

// Storage carts' actions.
constexpr uint8_t STORAGE_CART_AT_HOME = 8;
constexpr uint8_t STORAGE_CART_DELIVERING = 9;
constexpr uint8_t STORAGE_CART_UNLOADING = 10;
constexpr uint8_t STORAGE_CART_GOING_HOME = 11;
constexpr uint8_t STORAGE_CART_FOOD_HOME = 14;
constexpr uint8_t STORAGE_CART_TO_YARD = 15;
constexpr uint8_t STORAGE_CART_TAKING_AT_YARD = 16;
constexpr uint8_t STORAGE_CART_GOODS_HOME = 17;
constexpr uint8_t STORAGE_CART_TO_GRANARY = 18;
constexpr uint8_t STORAGE_CART_TAKING_AT_GRANARY = 19;
constexpr uint8_t STORAGE_CART_GRANARY_TO_YARD = 20;
constexpr uint8_t STORAGE_CART_GRANARY_TAKING_AT_YARD = 21;

// Settles an unload of which the taker accepted `accepted`: the booking is released; all placed sends the
// cart home (or, with remove_when_done, ends it), the rest goes to another taker or waits at home.
void storage_cart_unloaded(int32_t accepted, int32_t figure_id, int32_t road_network, bool remove_when_done);
