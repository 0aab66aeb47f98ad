// Every fuzz target runs with settings and data folders of its own, made
// before its first input: an input that writes a setting (the quotation
// reader stores the file's region and frequency) never reaches the user's.
#include "support/OwnFolders.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    static const tess_support::OwnFolders folders;
    return 0;
}
