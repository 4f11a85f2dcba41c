// The message file reader: the input as "Mervask_MM.eng" beside the demo text file.
#include "fuzz/text_files_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    text_files_fuzz_init(FUZZ_MESSAGE_FILE, "messages.eng");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    text_files_fuzz_one(FUZZ_MESSAGE_FILE, data, size);
    return 0;
}
