// The city's goods and food lists: the resources present in the city, read by markets, granaries,
// storage records and the trade advisor.
#pragma once

#include <cstdint>

constexpr int32_t GOODS_LIST_MAX = 30;
constexpr int32_t FOODS_LIST_MAX = 8;

// Resource ids 1..30 in ascending order, goods_list_count of them; foods 1..8 likewise.
extern int32_t goods_list[GOODS_LIST_MAX];
extern int32_t goods_list_count;
extern int32_t foods_list[FOODS_LIST_MAX];
extern int32_t foods_list_count;

// Rebuilds both lists.
void goods_lists_update();
// The food list as goods_lists_update would build it, without marking anything as seen: fills out (up to
// FOODS_LIST_MAX kinds, ascending) and returns the count.
int32_t foods_list_present(int32_t out[FOODS_LIST_MAX]);
// The city's import or export setting of a good is dropped when no open partner trades it any more;
// true when it was.
bool trade_good_state_check(int32_t resource);
// The city received the resource (a gift): it stays in the goods lists.
void goods_received_mark(int32_t resource);
