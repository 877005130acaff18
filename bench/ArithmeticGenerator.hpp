#pragma once
// Random arithmetic texts over single-letter variables a to z and numbers such as 3, 10, 2.5
// and 0.125, with + - * / (one blank on each side), parentheses and sin(...); the same seed
// always gives the same sequence (mfparse-gen's arith kind).
#include <cstdint>
#include <random>
#include <string>

namespace mfbench {

class Arithmetic {
public:
    explicit Arithmetic(std::uint64_t seed) : mRandom(seed) {}

    std::string text() { return expression(4); }

private:
    unsigned below(unsigned n) { return static_cast<unsigned>(mRandom() % n); }

    std::string operand() {
        static char const* const numbers[] = {"3", "10", "2.5", "0.125", "7", "42", "1.5", "100"};
        if (below(2)) return std::string(1, static_cast<char>('a' + below(26)));
        return numbers[below(8)];
    }

    std::string expression(int depth) {
        unsigned r = below(100);
        if (depth <= 0 || r < 30) return operand();
        if (r < 45) return "(" + expression(depth - 1) + ")";
        if (r < 55) return "sin(" + expression(depth - 1) + ")";
        static char const ops[] = "+-*/";
        return expression(depth - 1) + " " + ops[below(4)] + " " + expression(depth - 1);
    }

    std::mt19937_64 mRandom;
};

}  // namespace mfbench
