// Matrix literals of scalars are read straight into one array buffer; the result must be
// exactly what the rules give, which make every element an array of its own and concatenate
// them (compared by parsing each text a second time with the shortcuts off).
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "RulesComparison.hpp"
#include "TestSupport.hpp"
#include "lang/core/Exceptions.hpp"
#include "lang/core/Indexable.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/MatrixBuilder.hpp"

namespace {

using lang::core::ArraySize;
using lang::core::indexable::max_elements;
using mftest::same_as_rules;

// Random scalar literals of every type and spelling, and the white space between them.
class LiteralGenerator {
public:
    explicit LiteralGenerator(std::uint32_t seed) : mRandom(seed) {}

    // A literal of type `kind`: 0 int, 1 double, 2 unsigned, 3 boolean.
    std::string literal(int kind) {
        switch (kind) {
            case 0: return pick({"", "", "-", "+"}) + digits(1 + below(11));
            case 1: return real();
            case 2: return digits(1 + below(21)) + "i";
            default: return pick({"true", "false"});
        }
    }

    std::string space() { return pick({"", "", " ", "  ", "\t", "\n", " \r\n "}); }
    unsigned below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(mRandom); }

private:
    std::string digits(unsigned n) {
        std::string text;
        for (unsigned i = 0; i < n; ++i) text += static_cast<char>('0' + below(10));
        return text;
    }

    std::string real() {
        std::string const sign = pick({"", "", "-", "+"});
        switch (below(8)) {
            case 0: return sign + digits(1 + below(3)) + ".";
            case 1: return sign + "." + digits(1 + below(4));
            case 2: return sign + digits(1 + below(3)) + pick({"e", "E"}) + pick({"", "-", "+"}) + digits(1 + below(3));
            case 3: return sign + pick({"nan", "NaN", "inf", "Infinity"});
            case 4: return sign + digits(1 + below(30)) + "." + digits(1 + below(30));
            default: return sign + digits(1 + below(4)) + "." + digits(1 + below(4));
        }
    }

    std::string pick(std::vector<std::string> const& choices) {
        return choices[below(static_cast<unsigned>(choices.size()))];
    }

    std::mt19937 mRandom;
};

// A matrix literal of `rows` rows of `columns` elements (one row one element longer when
// `ragged`); its elements of one type, of one type per row, or of any types.
std::string matrix(LiteralGenerator& random, unsigned rows, unsigned columns, bool ragged) {
    int const mix = static_cast<int>(random.below(3));
    int const matrixKind = static_cast<int>(random.below(4));
    unsigned const longRow = random.below(rows);
    std::string text = "[";
    for (unsigned r = 0; r < rows; ++r) {
        if (r) text += random.space() + ";";
        int const rowKind = static_cast<int>(random.below(4));
        unsigned const width = columns + (ragged && r == longRow ? 1 : 0);
        for (unsigned c = 0; c < width; ++c) {
            if (c) text += random.space() + ",";
            int const kind = mix == 0 ? matrixKind : mix == 1 ? rowKind : static_cast<int>(random.below(4));
            text += random.space() + random.literal(kind);
        }
    }
    return text + random.space() + "]";
}

TEST(DirectMatrix, RandomMatricesGiveTheRulesResult) {
    LiteralGenerator random(7);
    for (int i = 0; i < 3000; ++i) {
        unsigned const rows = 1 + random.below(5), columns = 1 + random.below(6);
        bool const ragged = rows > 1 && random.below(6) == 0;
        EXPECT_TRUE(same_as_rules(matrix(random, rows, columns, ragged)));
    }
}

// Pages of matrices, and matrices among other operands.
TEST(DirectMatrix, MatricesInContextGiveTheRulesResult) {
    LiteralGenerator random(11);
    for (int i = 0; i < 500; ++i) {
        unsigned const rows = 1 + random.below(3), columns = 1 + random.below(3);
        std::string const a = matrix(random, rows, columns, false);
        std::string const b = matrix(random, rows, columns + (random.below(4) == 0 ? 1 : 0), false);
        for (std::string const& text : {"[" + a + ", " + b + "]", "[" + a + "]", a + " * " + b, "{" + a + ", x}",
                                        "f(" + a + ")", a + "'", "[" + a + ", x]", "-" + a})
            EXPECT_TRUE(same_as_rules(text));
    }
}

TEST(DirectMatrix, LargeMatricesGiveTheRulesResult) {
    LiteralGenerator random(3);
    EXPECT_TRUE(same_as_rules(matrix(random, 300, 200, false)));
    EXPECT_TRUE(same_as_rules(matrix(random, 1, 5000, false)));
    EXPECT_TRUE(same_as_rules(matrix(random, 5000, 1, false)));
    EXPECT_TRUE(same_as_rules(matrix(random, 200, 100, true)));
}

// Bytes the heap holds now.
std::size_t heap_in_use() {
    struct mallinfo2 const info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::string error_of(std::function<void()> const& body) {
    try {
        body();
    } catch (std::exception const& e) {
        return e.what();
    }
    return "no error";
}

// More elements than an array may hold: the exception the concatenations raise, from the
// widths alone; the elements past the limit are not kept.
TEST(DirectMatrix, TooManyElementsRaiseWithoutKeepingThem) {
    unsigned long const over = max_elements + 1;
    // 8193 rows of 8193 elements: each row fits, the whole does not.
    std::size_t const before = heap_in_use();
    mf::core::syntax::MatrixBuilder square;
    for (unsigned long r = 0; r < 8193; ++r) {
        for (unsigned long c = 0; c < 8193; ++c) square.add(lang::core::Scalar<int>(1));
        square.end_row();
    }
    EXPECT_LT(heap_in_use() - before, std::size_t(64) << 20) << "the elements past the limit are kept";
    EXPECT_EQ(error_of([&] { square.finish(); }), lang::core::ArrayTooLarge(ArraySize{8193, 8193}).what());

    // A ragged matrix of too many elements: the first row too long wins over a mismatch
    // before it; without such a row, the mismatch.
    mf::core::syntax::MatrixBuilder ragged;
    for (unsigned long width : {2ul, 3ul, over}) {
        for (unsigned long c = 0; c < width; ++c) ragged.add(lang::core::Scalar<double>(0.5));
        ragged.end_row();
    }
    EXPECT_EQ(error_of([&] { ragged.finish(); }), lang::core::ArrayTooLarge(ArraySize{1, over}).what());
    mf::core::syntax::MatrixBuilder mismatch;
    for (unsigned long width : {max_elements, 2ul}) {
        for (unsigned long c = 0; c < width; ++c) mismatch.add(lang::core::Scalar<bool>(true));
        mismatch.end_row();
    }
    EXPECT_EQ(error_of([&] { mismatch.finish(); }),
              lang::core::DimensionMismatch(0, ArraySize{1, max_elements}, ArraySize{1, 2}).what());
}

// The same through the parser, for a text of one row one element too long.
TEST(DirectMatrix, ARowTooLongRaisesArrayTooLarge) {
    std::string const text = "[" + mftest::repeat("0,", max_elements) + "0]";
    mf::core::Expression e;
    EXPECT_EQ(error_of([&] { mf::core::Parse()(text, e); }),
              lang::core::ArrayTooLarge(ArraySize{1, max_elements + 1}).what());
}

}  // namespace
