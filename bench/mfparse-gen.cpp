// mfparse-gen --seed S --count N [--kind arith|full|asserts]
// Writes N texts, one per line, deterministic for a seed:
//   arith  arithmetic over single-letter variables a to z and numbers such as 3, 10, 2.5 and
//          0.125, with + - * / (one blank on each side), parentheses and sin(...);
//   full   the canonical texts of random trees over every node kind (the generator of the
//          round-trip property test), so every line reads back to the tree it was printed from;
//   asserts the canonical texts of random assertion lists of the same generator (read them with
//          mfparse-bench --asserts).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "ArithmeticGenerator.hpp"
#include "TreeGenerator.hpp"
#include "mf/core/Expression.hpp"

namespace {

int usage() {
    std::cerr << "usage: mfparse-gen --seed S --count N [--kind arith|full|asserts]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    long count = -1;
    std::string kind = "arith";
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
            seeded = true;
        } else if (!std::strcmp(argv[i], "--count") && i + 1 < argc) {
            count = std::atol(argv[++i]);
        } else if (!std::strcmp(argv[i], "--kind") && i + 1 < argc) {
            kind = argv[++i];
            if (kind != "arith" && kind != "full" && kind != "asserts") return usage();
        } else {
            return usage();
        }
    }
    if (!seeded || count < 0) return usage();
    if (kind != "arith") {
        for (long i = 0; i < count; ++i) {
            mftest::TreeGenerator trees(seed * 1000003 + static_cast<std::uint64_t>(i));
            std::cout << (kind == "full" ? mf::core::to_string(trees.expression(4))
                                         : mf::core::to_string(trees.asserts(4)))
                      << '\n';
        }
    } else {
        mfbench::Arithmetic arithmetic(seed);
        for (long i = 0; i < count; ++i) std::cout << arithmetic.text() << '\n';
    }
    return 0;
}
