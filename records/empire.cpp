// The empire objects and descriptors of the running mission or the edited map.
#include "records/empire.h"

EmpireObject empire_objects[MAX_EMPIRE_OBJECTS];
EmpireDescriptor empire_descriptors[EMPIRE_COUNT];
int32_t current_empire;
int32_t empire_object_count;
int32_t empire_map_scroll_x;
int32_t empire_map_scroll_y;

EmpireObject *empire_object_get(int32_t index)
{
    if (index < 0 || index >= MAX_EMPIRE_OBJECTS)
        return nullptr;
    return &empire_objects[index];
}

int32_t empire_current_index()
{
    return current_empire >= 0 && current_empire < EMPIRE_COUNT ? current_empire : 0;
}
