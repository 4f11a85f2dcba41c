// Goods carried by figures on their way to buildings.
#pragma once

// Recounts the goods on their way to each building from the carts under way; every month end.
void buildings_recount_incoming_goods();
