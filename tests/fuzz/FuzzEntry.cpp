// The libFuzzer entry of one target; MIRA_FUZZ_TARGET names it.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mira::fuzz::RunTarget(MIRA_FUZZ_TARGET, data, size);
    return 0;
}
