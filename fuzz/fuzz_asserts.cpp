// libFuzzer target: each input is read as a braced assertion list (the second call operator of Parse).
// Any check of FuzzCheck.hpp that fails aborts, so that libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string const text(reinterpret_cast<char const*>(data), size);
    std::string const problem = mffuzz::check_asserts(text);
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz_asserts: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
