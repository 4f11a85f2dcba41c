// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "scenario/goods_lists.h"

int32_t goods_list[GOODS_LIST_MAX];
int32_t goods_list_count;
int32_t foods_list[FOODS_LIST_MAX];
int32_t foods_list_count;

void goods_lists_update() {}

#include "scenario/mission_flow.h"

void mission_flow_continue() {}

void player_list_open() {}
