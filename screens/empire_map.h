// The empire map's choice of a city and the opening of a trade route to it.
#pragma once

#include <cstdint>

// 1-based index of the chosen empire object (0 none) and the trade city of a chosen city object.
extern int32_t empire_selected_object;
extern int32_t empire_selected_trade_city;
// The marker a click chose (index into empire_markers), -1 none: its caption replaces the help line.
extern int32_t empire_hovered_marker;
// 0..100, one step each time the map is drawn: the edited route's running marker.
extern int32_t empire_anim_counter;

// A picture on the map for an invading army or for troops sent on a request: the event it stands for and
// its picture's top-left corner and size in map pixels.
struct EmpireMarker {
    int32_t event;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t image;
};
constexpr int32_t EMPIRE_MARKER_MAX = 100;
// Sprite groups of the markers, and of the flag over a trade partner (image 0 holds the animation's
// frame count and timer, images 1..n the frames).
constexpr int32_t EMPIRE_ARMY_SEA_GROUP = 480;
constexpr int32_t EMPIRE_ARMY_LAND_GROUP = 447;
constexpr int32_t EMPIRE_TROOPS_SEA_GROUP = 479;
constexpr int32_t EMPIRE_TROOPS_LAND_GROUP = 448;
constexpr int32_t EMPIRE_FLAG_GROUP = 491;
extern EmpireMarker empire_markers[EMPIRE_MARKER_MAX];
extern int32_t empire_marker_count;

// Rebuilds the markers, as every draw of the map does: each announced invasion at the point of its army
// route it has reached (group 480 by sea, 447 by land), then each troops request on its way out or home
// at its point of its route (479 by sea, 448 by land); the first 100 only.
void empire_markers_build();
// The marker whose centre is nearest the map point and nearer than limit by the larger axis distance
// (earlier markers win ties), -1 none.
int32_t empire_map_marker_at(int32_t map_x, int32_t map_y, int32_t limit);
// Text number of group 47 naming marker m: 15 an army, 16 troops on their way, 17 troops coming back;
// -1 for no marker.
int32_t empire_marker_caption(int32_t marker);

// The resource whose icon on the chosen trade partner's panel holds the screen point (edges included),
// 0 none.
int32_t empire_map_resource_at(int32_t x, int32_t y);
// The luxury kind 0..7 of empire object i (by its subkind's luxury code), 0 for no object.
int32_t empire_object_luxury_kind(int32_t object);

// The 1-based index of the object nearest the map point (within 8 pixels of its picture and nearer than
// limit by the larger axis distance to its centre; earlier objects win ties), 0 none. distance, when
// given, receives the winner's distance (limit when none).
int32_t empire_map_object_at(int32_t map_x, int32_t map_y, int32_t limit = 30, int32_t *distance = nullptr);
// The mouse in map-picture pixels (the scroll added).
int32_t empire_map_mouse_map_x();
int32_t empire_map_mouse_map_y();
// The open-route button: asks to confirm the opening cost, or refuses when the funds are at -5000 or below.
void trade_route_open_request();
// The confirm popup's answer: a yes pays the cost and opens the route, then shows the route-opened dialog.
void trade_route_open_confirmed();
void empire_map_reopen();
