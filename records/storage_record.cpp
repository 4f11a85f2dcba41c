// The storage record array, alive for the whole process and reset per mission.
#include "records/storage_record.h"

StorageRecord storage_records[MAX_STORAGE_RECORDS];

StorageRecord *storage_record_get(int id)
{
    if (id <= 0 || id >= MAX_STORAGE_RECORDS)
        return &storage_records[0];
    return &storage_records[id];
}
