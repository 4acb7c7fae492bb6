// One libFuzzer target: the build names the entry it drives (GLANCE_FUZZ_ENTRY).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "fuzz/FuzzEntries.h"

// libFuzzer calls this once before the first input; silencing the log here covers the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetLevel(eng::LogLevel::Silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Looked up on the first input only and kept for the rest; a name missing from the table stops
    // the run.
    static const fuzz::Entry* entry = fuzz::FindEntry(GLANCE_FUZZ_ENTRY);
    if (!entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", GLANCE_FUZZ_ENTRY);
        std::abort();
    }
    if (size > fuzz::MAX_FUZZ_INPUT) size = fuzz::MAX_FUZZ_INPUT;
    entry->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
