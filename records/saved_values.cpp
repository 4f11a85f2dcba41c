// The saved values without an owner yet, alive for the whole process.
#include "records/saved_values.h"

SavedValues saved_values;
