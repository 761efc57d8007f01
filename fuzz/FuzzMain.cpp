// One fuzzer per entry of FuzzEntries.h: FORTRESS_FUZZ_ENTRY names the entry this build calls.
#include <string_view>

#include "engine/core/Log.h"
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are the expected outcome of most inputs; their lines would only slow the fuzzer down.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FORTRESS_FUZZ_ENTRY(data, size);
    return 0;
}
