// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/editor_screens.h"
#include "scenario/empire_editor.h"
#include "scenario/empire_objects.h"
#include "scenario/goods_lists.h"
#include "scenario/message_phrases.h"
#include "scenario/mission.h"
#include "scenario/mission_flow.h"
#include "scenario/new_game.h"
#include "scenario/reason_phrases.h"
#include "scenario/requests.h"
#include "scenario/save_game.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "scenario/tutorial.h"
#include "sim/pending_trace.h"

int32_t mission_end_year;
