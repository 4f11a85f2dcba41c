// Health and disease.
#pragma once

// Month end: city health, house risks and outbreaks.
void health_update_month();
