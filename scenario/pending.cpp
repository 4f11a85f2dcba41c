// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "scenario/campaign.h"
#include "scenario/empire_editor.h"
#include "scenario/new_game.h"
#include "scenario/reason_phrases.h"

struct CampaignRecord {
    int32_t unused;
};
CampaignRecord campaign_record;

bool campaign_load(CampaignRecord &, const char *)
{
    return true;
}
void campaign_period_begin(int32_t) {}
int reason_table_load()
{
    return 1;
}
void ui_and_camera_reset() {}
void empire_editor_nudge_object(int32_t, int32_t) {}

#include "scenario/goods_lists.h"

int32_t goods_list[GOODS_LIST_MAX];
int32_t goods_list_count;
int32_t foods_list[FOODS_LIST_MAX];
int32_t foods_list_count;

void goods_lists_update() {}
