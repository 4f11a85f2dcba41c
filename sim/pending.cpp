// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "sim/city_warnings.h"
#include "sim/model_files.h"

int building_model_load()
{
    return 1;
}
int figure_model_load()
{
    return 1;
}
int tax_sentiment_model_load()
{
    return 1;
}
int trade_recommendations_load()
{
    return 1;
}
void city_warning_show(int32_t) {}
void city_warning_layout_reset() {}
