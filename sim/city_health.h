// Health and disease of houses.
#pragma once

#include <cstdint>

// Recomputes the house's disease and malaria risks; measure_distances also measures its distances to
// water and marsh (done once when a house is created).
void house_health_risks_update(int32_t house_id, int32_t measure_distances);
