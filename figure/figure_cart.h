// The goods cart (FIG_CART): a producer's output taken to a taker, the choice of that taker, the settling
// of a delivery, and the cart picture shared by every figure that pushes a cart.
#pragma once

#include "records/figure.h"

#include <cstdint>

// Goods carts' actions.
constexpr uint8_t CART_ACTION_AT_HOME = 8;
constexpr uint8_t CART_ACTION_TO_STORAGE_YARD = 9;
constexpr uint8_t CART_ACTION_TO_GRANARY = 10;
constexpr uint8_t CART_ACTION_TO_WORKSHOP = 11;
constexpr uint8_t CART_ACTION_UNLOAD_STORAGE_YARD = 12;
constexpr uint8_t CART_ACTION_UNLOAD_GRANARY = 13;
constexpr uint8_t CART_ACTION_UNLOAD_WORKSHOP = 14;
constexpr uint8_t CART_ACTION_GOING_HOME = 15;
constexpr uint8_t CART_ACTION_TO_BARRACKS = 16;
constexpr uint8_t CART_ACTION_UNLOAD_BARRACKS = 17;
// Why a cart waits at home (Figure.risk_seen): no taker, or granaries short of staff refused it.
constexpr uint8_t CART_WAIT_NO_TAKER = 1;
constexpr uint8_t CART_WAIT_GRANARIES_REFUSED = 2;

// The taker of the cart's load, first success of: barracks, workshop with room, storage yard, granary,
// granary even for food held back. Sets destination_building and leaves the taker's road tile in
// search_result_tile; 0 when none.
int32_t cart_find_destination(int32_t figure_id, int32_t road_network);
// The going action for a destination building: 9 storage yard, 10 granary, 16 barracks, 11 others.
uint8_t cart_action_for_destination(int32_t building_id);
// Settles a delivery of which the taker accepted `accepted`: the booking on the destination is released;
// all taken sends the cart home, the rest goes to another taker or waits at home.
void cart_unloaded(int32_t accepted, int32_t figure_id, int32_t road_network);
// Releases the delivery the figure booked on its destination building, and forgets the destination so
// that nothing releases it twice.
void cart_release_booking(Figure &f);
// Books the figure's load on a destination found by a search that does not book.
void cart_book_delivery(Figure &f, int32_t building_id);
// The picture group of a load of r (the empty cart for a resource with no load pictures).
int32_t cart_load_group(int32_t r);
// The cart picture from the resource and the load, without the facing.
void cart_set_cart_image(int32_t figure_id);
// Turns the cart picture by the facing and places it beside the pusher; the sled of block goods goes ahead.
void cart_place_image(Figure &f, int32_t facing);
// The block goods (bricks and the four stones) travel on a sled.
bool resource_on_sled(int32_t r);
