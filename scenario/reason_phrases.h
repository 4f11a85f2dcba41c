// The automatic reason phrase table of "auto reason phrases.txt".
#pragma once

// 1 when the table was loaded.
int reason_table_load();
