#pragma once
// The readers of outside data, each behind one entry that takes raw bytes. libFuzzer drives them
// in the fuzz build; the normal test suite feeds them the stored corpus, so a past finding stays
// fixed under GCC's sanitizers too. An entry must never crash, hang or throw, whatever it is fed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Entry {
    const char* name;  // also the corpus folder: tests/fuzz/corpus/<name>/
    void (*run)(std::string_view data);
};

const std::vector<Entry>& Entries();
const Entry* FindEntry(std::string_view name);

// Inputs longer than this are cut: the readers' costs grow with size, not their faults.
inline constexpr size_t MAX_FUZZ_INPUT = 64 * 1024;

}  // namespace fuzz
