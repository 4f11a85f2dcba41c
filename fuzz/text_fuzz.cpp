// The text file reader: the input as "Mervask_Text.eng" beside the demo message file.
#include "fuzz/text_files_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    text_files_fuzz_init(FUZZ_TEXT_FILE, "text.eng");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    text_files_fuzz_one(FUZZ_TEXT_FILE, data, size);
    return 0;
}
