// City sentiment and crime.
#pragma once

// Days 0 and 8 of every month: house contentment and the city sentiment.
void city_sentiment_update();
// Every day: the crime counters of the houses.
void city_crime_update();
