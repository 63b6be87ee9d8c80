/*
 * Hands each libFuzzer input to FuzzFolderReader, which holds all the checks.
 */
#include "InputFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzFolderReader(data, size);
}
