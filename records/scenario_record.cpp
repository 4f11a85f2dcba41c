// The scenario record, alive for the whole process; missions and maps overwrite it whole.
#include "records/scenario_record.h"

ScenarioRecord scenario_record;
