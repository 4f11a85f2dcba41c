// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/god_types.h"
#include "sim/building_images.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/city_coverage.h"
#include "sim/city_finance.h"
#include "sim/city_health.h"
#include "sim/city_message.h"
#include "sim/city_population.h"
#include "sim/city_ratings.h"
#include "sim/city_records.h"
#include "sim/city_sentiment.h"
#include "sim/city_warning.h"
#include "sim/docks.h"
#include "sim/farm.h"
#include "sim/fire.h"
#include "sim/flood.h"
#include "sim/game_tick_schedule.h"
#include "sim/gods.h"
#include "sim/granary.h"
#include "sim/health.h"
#include "sim/house_evolution.h"
#include "sim/house_model.h"
#include "sim/labor.h"
#include "sim/market.h"
#include "sim/mission_goals.h"
#include "sim/pending_trace.h"
#include "sim/population.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"
#include "sim/terrain_buildings.h"
#include "sim/walker_spawn.h"
#include "sim/work_camp.h"

// Gives fixed or forwarded answers to a few city and house queries. No house gets the tax bonus,
// whatever number is passed, and that answer is not reported. The other functions hand on their
// own name, so a recorder can tell the calls apart.
bool house_has_tax_bonus(int32_t)
{
    return false;
}

// Has no initialiser, so as a global it starts at 0.
int32_t house_level_freeze;

int32_t city_sentiment_level()
{
    return pending_call("city_sentiment_level");
}

// Passes no argument, so a recorder that is set receives 0 with the name.
void city_message_popup_timer_reset()
{
    pending_trace("city_message_popup_timer_reset");
}

// Forwards the amount with the name and returns what pending_call answers.
int32_t city_gold_delivered(int32_t amount)
{
    return pending_call("city_gold_delivered", amount);
}
