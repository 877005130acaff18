// Array constants: concatenation plans, creation, element assignment with conversion, the
// folding of prefix operators on scalar constants, and the text of doubles.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "lang/core/Constant.hpp"
#include "lang/core/Exceptions.hpp"
#include "lang/core/Indexable.hpp"
#include "lang/core/Operator.hpp"

namespace {

using namespace lang::core;

constexpr int int_min = std::numeric_limits<int>::min();
constexpr int int_max = std::numeric_limits<int>::max();
// The tests need a 64-bit unsigned long: shifts such as 1ul << 63 and the value
// 18446744073709551615 written as a double or as 2^64 - 1 rely on it.
constexpr unsigned long u64_max = std::numeric_limits<unsigned long>::max();
// As a double this is unequal to itself, so checks on it go through the equality of constants,
// to_word, bits or the printed text, not through == on doubles.
double const nan = std::numeric_limits<double>::quiet_NaN();
double const inf = std::numeric_limits<double>::infinity();

// These four helpers fix the kind of a constant as well as its value. The kind counts in
// comparisons: i32(1) and f64(1.0) are different constants.
ScalarConstant i32(int v) { return Scalar<int>(v); }
ScalarConstant u64(unsigned long v) { return Scalar<unsigned long>(v); }
ScalarConstant f64(double v) { return Scalar<double>(v); }
ScalarConstant boolean(bool v) { return Scalar<bool>(v); }

// Copies the representation into an integer, which keeps apart what == on doubles does not, such
// as 0.0 and -0.0, and allows two NaNs to be compared.
std::uint64_t bits(double d) {
    std::uint64_t w;
    std::memcpy(&w, &d, sizeof w);
    return w;
}

// Goes through operator<<, so what the tests compare is the text a user of the stream operators
// sees, for constants and array sizes alike.
template <typename T> std::string text(T const& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Concatenates the items along d the way constant folding does: a Concatenator over their
// sizes, an all-zero result of the first item's element type, then one Assign per entry.
Constant concatenate(unsigned long d, std::vector<Constant> const& items) {
    std::vector<ArraySize> sizes;
    for (auto const& item : items) sizes.push_back(array_type(item).size());
    Concatenator plan(d, sizes);
    // The element type comes from the first item alone, so a later item of another type is
    // converted when it is assigned: the row 3, 4 of ints below 1.5, 2.5 becomes 3.0, 4.0. Because
    // of items.at(0), the list must not be empty.
    Constant result = indexable::Create<Constant>(ArrayType(array_type(items.at(0)).base(), plan.size()));
    // An entry names its item by src() and pairs the indices to read there with the indices to
    // write in the result. to_array lets a scalar item, which has no array of its own, be read in
    // the same way.
    for (auto const& entry : plan)
        indexable::Assign(result, IndexRange(entry.dstIndexer()), to_array(items.at(entry.src())),
                          IndexRange(entry.srcIndexer()));
    return result;
}

// The range constructor converts each ScalarConstant to a Constant, the type concatenate takes.
std::vector<Constant> constants(std::vector<ScalarConstant> const& scalars) {
    return std::vector<Constant>(scalars.begin(), scalars.end());
}
// A scalar counts as 1x1, so joining n of them along dimension 1 gives 1xn, and joining them along
// dimension 0 in column gives nx1.
Constant row(std::vector<ScalarConstant> const& scalars) { return concatenate(1, constants(scalars)); }
Constant column(std::vector<ScalarConstant> const& scalars) { return concatenate(0, constants(scalars)); }

// The elements in storage order, as doubles.
std::vector<double> linear(Constant const& array) {
    std::vector<double> out;
    // Walks the linear index, which runs down the columns first: [1, 2; 3, 4] comes out as 1, 3,
    // 2, 4. Converting to Double first is what makes get_if<double> fit elements of other kinds.
    for (unsigned long i = 0; i < array.array().count(); ++i)
        out.push_back(*convert(array.array().element(i), type::Double).get_if<double>());
    return out;
}

// --- Scalars ------------------------------------------------------------------------------

// A constant made from a scalar's value is the scalar constant of that kind and value, bit for
// bit (a NaN, -0.0), for every kind of scalar.
TEST(ScalarConstants, AConstantMadeFromAValueIsThatScalar) {
    // A failed ASSERT_TRUE leaves just this lambda, so the remaining calls of check still run. It
    // has to come first because scalar() is used on the constant afterwards.
    auto const check = [](auto const& scalar, type::Id kind) {
        Constant const made(scalar);
        ASSERT_TRUE(made.is_scalar());
        EXPECT_EQ(made.scalar().type(), kind);
        EXPECT_EQ(made, Constant(ScalarConstant(scalar)));
        // Comparing the words as well pins down the stored bits, which matters for NaN and -0.0.
        EXPECT_EQ(to_word(made.scalar()), to_word(ScalarConstant(scalar)));
    };
    check(Scalar<int>(int_min), type::Int32);
    check(Scalar<int>(7), type::Int32);
    check(Scalar<double>(-0.0), type::Double);
    check(Scalar<double>(nan), type::Double);
    check(Scalar<unsigned long>(u64_max), type::Uint64);
    check(Scalar<bool>(true), type::Boolean);
    // Equality of constants is stricter than == in C++: the two zeros differ by their sign bit,
    // and 1 and 1.0 differ by their kind although they are numerically equal.
    EXPECT_NE(Constant(Scalar<double>(-0.0)), Constant(Scalar<double>(0.0)));
    EXPECT_NE(Constant(Scalar<int>(1)), Constant(Scalar<double>(1.0)));
}

// --- Concatenator -------------------------------------------------------------------------

TEST(Concatenator, ResultSizePadsEverySizeWithOnes) {
    struct Case {
        unsigned long d;
        std::vector<ArraySize> sizes;
        ArraySize expected;
    };
    // Each size is padded with ones to the larger of d + 1 and the longest number of extents; then
    // the extents along d are added and the others must agree. With d = 3, two 2x2 items become
    // 2x2x1x1 each, and the sum along dimension 3 gives 2x2x1x2.
    Case const cases[] = {
        {1, {{1, 1}, {1, 1}}, {1, 2}},
        {0, {{1, 2}, {1, 2}}, {2, 2}},
        {2, {{1, 2}, {1, 2}}, {1, 2, 2}},
        {0, {{2, 3}, {4, 3}, {1, 3}}, {7, 3}},
        {1, {{2}, {2, 5}}, {2, 6}},           // {2} is padded to 2x1
        {3, {{2, 2}, {2, 2}}, {2, 2, 1, 2}},  // padded up to d + 1 extents
        {0, {{2, 3}, {1, 3, 1}}, {3, 3, 1}},  // up to the largest number of extents
        {1, {{2, 3, 1, 1}, {2, 1}}, {2, 4, 1, 1}},
        {0, {{0, 3}, {2, 3}}, {2, 3}},  // an empty item adds nothing
        {1, {{1, 0}, {1, 0}}, {1, 0}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "d = " << c.d << ", first size " << c.sizes[0]);
        EXPECT_EQ(Concatenator(c.d, c.sizes).size(), c.expected);
    }
}

TEST(Concatenator, OneItemKeepsItsSizeWhateverTheDimension) {
    struct Case {
        unsigned long d;
        ArraySize size;
    };
    // With a single item nothing is joined, so no padding takes place either: 2x3 along dimension
    // 7 stays 2x3, where two items would be padded to eight extents.
    Case const cases[] = {{0, {2, 3}}, {1, {2, 3}}, {7, {2, 3}}, {0, {7}}, {2, {4, 1, 1}}, {0, {1, 1}}, {1, {0, 5}}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "d = " << c.d << ", size " << c.size);
        EXPECT_EQ(Concatenator(c.d, {c.size}).size(), c.size);
    }
}

TEST(Concatenator, DimensionMismatchNamesTheDimensionAndTheTwoSizes) {
    struct Case {
        unsigned long d;
        std::vector<ArraySize> sizes;
        std::string first, second;
    };
    // The sizes expected in the message are the first item's and that of the item that does not
    // fit it, as they were given, before padding. In the second case the second item fits 2x3, so
    // the third one, 2x4, is named.
    Case const cases[] = {
        {7, {{2, 3}, {4, 5}}, "2x3", "4x5"}, {0, {{2, 3}, {2, 3}, {2, 4}}, "2x3", "2x4"},
        {1, {{2, 3}, {3, 3}}, "2x3", "3x3"}, {0, {{2, 3, 4}, {1, 3}}, "2x3x4", "1x3"},  // 1x3 pads to 1x3x1
        {2, {{1, 2}, {2, 1}}, "1x2", "2x1"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "d = " << c.d << ", sizes " << c.first << " and " << c.second);
        try {
            Concatenator(c.d, c.sizes);
            // Reached when the constructor returns normally; without it a missing exception would
            // let the case pass unnoticed.
            ADD_FAILURE() << "no DimensionMismatch";
        } catch (DimensionMismatch const& error) {
            // Binding to the base compiles only if DimensionMismatch is publicly derived from
            // nuvo::MessageException, so the test also covers callers that catch the base and read
            // what() from it.
            nuvo::MessageException const& base = error;
            std::string const message = base.what();
            EXPECT_NE(message.find(std::to_string(c.d)), std::string::npos) << message;
            EXPECT_NE(message.find(c.first), std::string::npos) << message;
            EXPECT_NE(message.find(c.second), std::string::npos) << message;
        }
    }
}

TEST(Concatenator, CopiesElementsInColumnMajorOrder) {
    // Built from two rows, but stored by columns as 1, 3, 2, 4; the cases below use it as a
    // ready-made 2x2 operand.
    Constant const m12_34 = concatenate(0, {row({i32(1), i32(2)}), row({i32(3), i32(4)})});
    Constant const m56_78 = concatenate(0, {row({i32(5), i32(6)}), row({i32(7), i32(8)})});
    // 2x1x2 arrays: pages [1; 3], [5; 7] and [2; 4], [6; 8].
    Constant const left = concatenate(2, {column({i32(1), i32(3)}), column({i32(5), i32(7)})});
    // Stored as 2, 4, 6, 8, next to 1, 3, 5, 7 in left. Joining the two along dimension 0 or 1
    // must take two elements from each in turn, page by page, which a plain append of one storage
    // after the other would get wrong.
    Constant const right = concatenate(2, {column({i32(2), i32(4)}), column({i32(6), i32(8)})});
    struct Case {
        char const* what;
        Constant built;
        std::string text;
        std::vector<double> linear;
    };
    // Both the text and the storage order are checked because neither suffices alone. The pages
    // joined along 1 and along 0 have the same storage, 1, 3, 2, 4, 5, 7, 6, 8, and differ in
    // shape, which the text shows: 2x2 pages against 4x1 pages.
    Case const cases[] = {
        {"rows along 0", m12_34, "[1, 2; 3, 4]", {1, 3, 2, 4}},
        {"columns along 1",
         concatenate(1, {column({i32(1), i32(3)}), column({i32(2), i32(4)})}),
         "[1, 2; 3, 4]",
         {1, 3, 2, 4}},
        {"scalars along 1", row({i32(1), i32(2), i32(3)}), "[1, 2, 3]", {1, 2, 3}},
        {"scalars along 0", column({i32(1), i32(2), i32(3)}), "[1; 2; 3]", {1, 2, 3}},
        {"a row and a scalar", concatenate(1, {row({i32(1), i32(2)}), to_constant(i32(3))}), "[1, 2, 3]", {1, 2, 3}},
        {"a column to the right",
         concatenate(1, {m12_34, column({i32(5), i32(6)})}),
         "[1, 2, 5; 3, 4, 6]",
         {1, 3, 2, 4, 5, 6}},
        {"a row below", concatenate(0, {m12_34, row({i32(5), i32(6)})}), "[1, 2; 3, 4; 5, 6]", {1, 3, 5, 2, 4, 6}},
        {"two rows as pages",
         concatenate(2, {row({i32(1), i32(2)}), row({i32(3), i32(4)})}),
         "[[1, 2], [3, 4]]",
         {1, 2, 3, 4}},
        {"two matrices as pages",
         concatenate(2, {m12_34, m56_78}),
         "[[1, 2; 3, 4], [5, 6; 7, 8]]",
         {1, 3, 2, 4, 5, 7, 6, 8}},
        {"pages joined along 1",
         concatenate(1, {left, right}),
         "[[1, 2; 3, 4], [5, 6; 7, 8]]",
         {1, 3, 2, 4, 5, 7, 6, 8}},
        {"pages joined along 0",
         concatenate(0, {left, right}),
         "[[1; 3; 2; 4], [5; 7; 6; 8]]",
         {1, 3, 2, 4, 5, 7, 6, 8}},
        {"one item along 3", concatenate(3, {m12_34}), "[1, 2; 3, 4]", {1, 3, 2, 4}},
        {"an empty item",
         concatenate(1, {indexable::Create<Constant>(ArrayType(type::Int32, {1, 0})), row({i32(1), i32(2)})}),
         "[1, 2]",
         {1, 2}},
        {"ints into doubles",
         concatenate(0, {row({f64(1.5), f64(2.5)}), row({i32(3), i32(4)})}),
         "[1.5, 2.5; 3.0, 4.0]",
         {1.5, 3, 2.5, 4}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(c.built), c.text);
        EXPECT_EQ(linear(c.built), c.linear);
    }
}

// --- indexable::Create --------------------------------------------------------------------

TEST(Create, MakesZerosOfTheElementType) {
    struct Case {
        type::Id base;
        ArraySize size;
        std::string text;
    };
    // The text tells the kinds of zero apart: 0.0 for a double, 0 for an int, 0i for an unsigned
    // and false for a boolean.
    Case const cases[] = {
        {type::Double, {2, 2}, "[0.0, 0.0; 0.0, 0.0]"},
        {type::Int32, {1, 3}, "[0, 0, 0]"},
        {type::Uint64, {2, 1}, "[0i; 0i]"},
        {type::Boolean, {1, 1, 2}, "[[false], [false]]"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        Constant const zeros = indexable::Create<Constant>(ArrayType(c.base, c.size));
        EXPECT_EQ(text(zeros), c.text);
        EXPECT_EQ(array_type(zeros), ArrayType(c.base, c.size));
    }
}

TEST(Create, AcceptsUpToTheElementLimitWithoutWritingStorage) {
    struct Case {
        ArraySize size;
        unsigned long count;
    };
    // The second case holds 2^13 * 2^13 = 2^26 elements, which the table expects to be exactly
    // max_elements. In the third, 2^40 * 2^40 alone would overflow 64 bits, yet the 0 after it
    // makes the array empty, so Create must not reject it on the way.
    Case const cases[] = {
        {{indexable::max_elements}, indexable::max_elements},
        {{1ul << 13, 1ul << 13}, indexable::max_elements},
        {{1ul << 40, 1ul << 40, 0}, 0},  // the count is 0, whatever the other extents
        {{0}, 0},
        {{0, 3}, 0},
        {{3, 0, 2}, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        // At the limit, 2^26 doubles of 8 bytes would fill 512 MiB if the zeros were written out.
        Constant const a = indexable::Create<Constant>(ArrayType(type::Double, c.size));
        EXPECT_EQ(a.array().count(), c.count);
        EXPECT_EQ(a, indexable::Create<Constant>(ArrayType(type::Double, c.size)));
        // The element type is part of equality even for the empty arrays, which have no elements
        // that could differ.
        EXPECT_NE(a, indexable::Create<Constant>(ArrayType(type::Int32, c.size)));
        // For an empty array count - 1 would wrap around to the largest unsigned value, so there
        // is no last element to look at.
        if (c.count) {
            EXPECT_EQ(a.array().element(c.count - 1), f64(0.0));
        }
    }
    // Same type, same count and all zeros, but 8192x8192 is not the same array as a single extent
    // of 2^26: the size takes part in equality.
    EXPECT_NE(indexable::Create<Constant>(ArrayType(type::Double, {1ul << 13, 1ul << 13})),
              indexable::Create<Constant>(ArrayType(type::Double, {indexable::max_elements})));
}

TEST(Create, ThrowsArrayTooLargeNamingTheSize) {
    // Several products look harmless once they have wrapped: 2^32 * 2^32 is 0 in 64 bits, and so
    // is 2^63 * 2^63. A check of the wrapped product against the limit would accept them, so
    // overflow has to be noticed while multiplying. The last size is 6 * 2^30 elements, over the
    // limit without overflow.
    ArraySize const sizes[] = {
        {1ul << 32, 1ul << 32},             // 2^64: overflows
        {u64_max, 2},                       // overflows
        {1ul << 63, 1ul << 63, 1ul << 63},  // overflows more than once
        {indexable::max_elements + 1},      // just over the limit
        {1ul << 13, 1ul << 13, 2},          // 2^27
        {2, 3, 1ul << 30},
    };
    for (auto const& size : sizes) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        try {
            indexable::Create<Constant>(ArrayType(type::Boolean, size));
            ADD_FAILURE() << "no ArrayTooLarge";
        } catch (ArrayTooLarge const& error) {
            // The size must appear in the message in the same form as operator<< writes it.
            EXPECT_NE(std::string(error.what()).find(text(size)), std::string::npos) << error.what();
        }
    }
}

// --- indexable::Assign and convert --------------------------------------------------------

struct ConversionCase {
    // One conversion and its result, used twice: by convert directly and by the element
    // assignment, which must follow the same rules.
    ScalarConstant from;
    type::Id to;
    ScalarConstant expected;
};

// Some values guard against tempting shortcuts. Adding 0.5 to 0.49999999999999994 gives 1.0 in
// double arithmetic, so rounding by floor(x + 0.5) would yield 1 instead of 0. 2147483647.5 rounds
// to 2147483648, one more than an int holds, so the range limit has to apply to the rounded value.
// 2^53 + 3 lies midway between two doubles and goes to 2^53 + 4, the even one.
ConversionCase const conversions[] = {
    // To double: the nearest double.
    {f64(2.5), type::Double, f64(2.5)},
    {f64(-0.0), type::Double, f64(-0.0)},
    {i32(-7), type::Double, f64(-7.0)},
    {i32(int_min), type::Double, f64(-2147483648.0)},
    {u64(u64_max), type::Double, f64(18446744073709551616.0)},
    {u64((1ul << 53) + 1), type::Double, f64(9007199254740992.0)},  // ties to even
    {u64((1ul << 53) + 3), type::Double, f64(9007199254740996.0)},
    {boolean(true), type::Double, f64(1.0)},
    {boolean(false), type::Double, f64(0.0)},
    // Double to int32: half away from zero, saturating, NaN 0.
    {f64(2.5), type::Int32, i32(3)},
    {f64(-2.5), type::Int32, i32(-3)},
    {f64(2.4), type::Int32, i32(2)},
    {f64(-2.6), type::Int32, i32(-3)},
    {f64(0.49999999999999994), type::Int32, i32(0)},
    {f64(-0.0), type::Int32, i32(0)},
    {f64(1e300), type::Int32, i32(int_max)},
    {f64(-1e300), type::Int32, i32(int_min)},
    {f64(inf), type::Int32, i32(int_max)},
    {f64(-inf), type::Int32, i32(int_min)},
    {f64(2147483647.4), type::Int32, i32(int_max)},
    {f64(2147483647.5), type::Int32, i32(int_max)},
    {f64(2147483645.5), type::Int32, i32(2147483646)},
    {f64(-2147483648.5), type::Int32, i32(int_min)},
    {f64(-2147483647.5), type::Int32, i32(int_min)},
    {f64(nan), type::Int32, i32(0)},
    {f64(-nan), type::Int32, i32(0)},
    // Double to uint64.
    {f64(2.5), type::Uint64, u64(3)},
    {f64(-1.0), type::Uint64, u64(0)},
    {f64(-0.4), type::Uint64, u64(0)},
    {f64(-1e300), type::Uint64, u64(0)},
    {f64(1e300), type::Uint64, u64(u64_max)},
    {f64(18446744073709551616.0), type::Uint64, u64(u64_max)},
    {f64(9223372036854775808.0), type::Uint64, u64(1ul << 63)},
    {f64(4503599627370495.5), type::Uint64, u64(4503599627370496)},
    {f64(inf), type::Uint64, u64(u64_max)},
    {f64(nan), type::Uint64, u64(0)},
    // Between integer types: saturating.
    {i32(-5), type::Uint64, u64(0)},
    {i32(int_min), type::Uint64, u64(0)},
    {i32(int_max), type::Uint64, u64(2147483647)},
    {i32(-5), type::Int32, i32(-5)},
    {u64(u64_max), type::Int32, i32(int_max)},
    {u64(2147483648ul), type::Int32, i32(int_max)},
    {u64(1ul << 32), type::Int32, i32(int_max)},
    {u64(2147483647ul), type::Int32, i32(int_max)},
    {u64(7), type::Int32, i32(7)},
    {u64(u64_max), type::Uint64, u64(u64_max)},
    // Booleans become 0 or 1.
    {boolean(true), type::Int32, i32(1)},
    {boolean(false), type::Int32, i32(0)},
    {boolean(true), type::Uint64, u64(1)},
    {boolean(true), type::Boolean, boolean(true)},
    // To boolean: any non-zero value, NaN included.
    {f64(nan), type::Boolean, boolean(true)},
    {f64(-0.0), type::Boolean, boolean(false)},
    {f64(0.0), type::Boolean, boolean(false)},
    {f64(5e-324), type::Boolean, boolean(true)},
    {f64(-inf), type::Boolean, boolean(true)},
    {i32(-5), type::Boolean, boolean(true)},
    {i32(0), type::Boolean, boolean(false)},
    {i32(2), type::Boolean, boolean(true)},
    {u64(1ul << 63), type::Boolean, boolean(true)},
    {u64(0), type::Boolean, boolean(false)},
};

TEST(Convert, FollowsTheAssignmentRules) {
    for (auto const& c : conversions) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << type::name(c.to));
        ScalarConstant const got = convert(c.from, c.to);
        EXPECT_EQ(got.type(), c.to);
        // Equality of constants compares signed zeros and NaNs exactly, so a lost sign of -0.0
        // would fail here.
        EXPECT_EQ(got, c.expected) << "got " << got;
    }
}

TEST(Assign, ConvertsScalarsAndArrayElementsToTheDestinationType) {
    // In the uses in this file the four arguments act as first index, length of a run, distance
    // between runs and number of runs; here that is the single index 0.
    IndexRange const first = Indexer(0, 1, 1, 1);
    for (auto const& c : conversions) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << type::name(c.to));
        // The same value is given once as a scalar and once as an array of one element, since
        // Assign accepts both as a source and must convert them alike.
        for (Constant const& src : {to_constant(c.from), to_array(to_constant(c.from))}) {
            // Assign writes into its destination, so each source gets a fresh array of zeros.
            Constant dst = indexable::Create<Constant>(ArrayType(c.to, {1, 1}));
            indexable::Assign(dst, first, src, first);
            EXPECT_EQ(dst.array().element(0), c.expected) << "got " << dst.array().element(0);
        }
    }
}

TEST(Assign, WritesOnlyTheGivenIndicesAndNeverAnotherCopy) {
    Constant const zeros = indexable::Create<Constant>(ArrayType(type::Int32, {2, 3}));
    // A copy of zeros that is written next; the check of zeros further down shows that the write
    // does not reach the constant it was copied from.
    Constant dst = zeros;
    Constant const src = row({i32(7), i32(8), i32(9)});
    // Elements 0, 1, 2 of the row into linear indices 1, 3, 5: the second row.
    indexable::Assign(dst, IndexRange(Indexer(1, 1, 2, 3)), src, IndexRange(Indexer(0, 3, 3, 1)));
    EXPECT_EQ(text(dst), "[0, 0, 0; 7, 8, 9]");
    EXPECT_EQ(text(zeros), "[0, 0, 0; 0, 0, 0]");
    // Now the copy is taken from an array that has already been written, and dst must keep its 0
    // in the first element when again gets -1 there.
    Constant again = dst;
    indexable::Assign(again, IndexRange(Indexer(0, 1, 1, 1)), to_constant(i32(-1)), IndexRange(Indexer(0, 1, 1, 1)));
    EXPECT_EQ(text(again), "[-1, 0, 0; 7, 8, 9]");
    EXPECT_EQ(text(dst), "[0, 0, 0; 7, 8, 9]");
    // Storage written with zeros equals storage never written.
    Constant written = zeros;
    // Writes all six elements from one scalar: the source range has distance 0 between its six
    // runs, so it reads element 0 six times, matching the six destination indices 0 to 5.
    indexable::Assign(written, IndexRange(Indexer(0, 6, 6, 1)), to_constant(i32(0)), IndexRange(Indexer(0, 1, 0, 6)));
    EXPECT_EQ(written, zeros);
}

// --- apply --------------------------------------------------------------------------------

TEST(Apply, FoldsUminusAndUplusOnScalars) {
    struct Case {
        op::Id id;
        ScalarConstant operand, expected;
    };
    // Negating 0.0 must give -0.0, so computing 0 - x would not do, as 0.0 - 0.0 is 0.0. The
    // negative of int_min does not fit an int and comes back as int_min. A boolean becomes an int
    // under minus, true giving -1, but stays a boolean under plus.
    Case const cases[] = {
        {op::uminus, i32(5), i32(-5)},
        {op::uminus, i32(int_min), i32(int_min)},  // wraps
        {op::uminus, i32(int_max), i32(-int_max)},
        {op::uminus, u64(1), u64(u64_max)},  // modulo 2^64
        {op::uminus, u64(0), u64(0)},
        {op::uminus, u64(1ul << 63), u64(1ul << 63)},
        {op::uminus, f64(2.5), f64(-2.5)},
        {op::uminus, f64(0.0), f64(-0.0)},
        {op::uminus, f64(-0.0), f64(0.0)},
        {op::uminus, f64(-inf), f64(inf)},
        {op::uminus, boolean(true), i32(-1)},
        {op::uminus, boolean(false), i32(0)},
        {op::uplus, i32(-5), i32(-5)},
        {op::uplus, u64(3), u64(3)},
        {op::uplus, f64(-0.0), f64(-0.0)},
        {op::uplus, boolean(true), boolean(true)},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << op::name(c.id) << " " << c.operand);
        EXPECT_EQ(apply(c.id, to_constant(c.operand)), to_constant(c.expected));
    }
    // NaN flips its sign bit too.
    Constant const negated = apply(op::uminus, to_constant(f64(nan)));
    // Flipping bit 63 and nothing else means the sign changes while the rest of the NaN is kept.
    EXPECT_EQ(bits(*negated.scalar().get_if<double>()), bits(nan) ^ (1ull << 63));
}

TEST(Apply, ThrowsLogicErrorForOtherOperatorsAndNonScalars) {
    Constant const scalar = to_constant(i32(1));
    // The operand is a valid scalar, so the exception can come only from the operator: apply folds
    // the two prefix signs and refuses these.
    for (op::Id id : {op::not_, op::plus, op::transpose, op::sin}) {
        SCOPED_TRACE(op::name(id));
        EXPECT_THROW(apply(id, scalar), std::logic_error);
    }
    // An array of one element, a default-made constant and a tuple: to_array(scalar) is refused
    // too, although it holds a single number, because folding looks at the kind of constant and
    // not at the element count.
    for (Constant const& operand : {to_array(scalar), Constant(), Constant(Tuple({scalar}))}) {
        SCOPED_TRACE(text(operand));
        EXPECT_THROW(apply(op::uminus, operand), std::logic_error);
        EXPECT_THROW(apply(op::uplus, operand), std::logic_error);
    }
}

// --- format_double ------------------------------------------------------------------------

TEST(FormatDouble, ShortestTextThatReadsBack) {
    struct Case {
        double value;
        std::string text;
    };
    // A whole number gets ".0" so that it does not read as an int, while a text with an exponent
    // needs none: 5.0 but 1e+300.
    Case const cases[] = {
        {0.1, "0.1"},
        {5.0, "5.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {2.5, "2.5"},
        {-1.5, "-1.5"},
        {100.0, "100.0"},
        {123456.0, "123456.0"},
        {1e-300, "1e-300"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.30000000000000004, "0.30000000000000004"},
        {nan, "nan"},
        {-nan, "-nan"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_double(c.value), c.text);
        // Streaming a constant must give the same text as calling format_double directly.
        EXPECT_EQ(text(to_constant(f64(c.value))), c.text);
    }
}

TEST(FormatDouble, RandomBitPatternsReadBackToTheSameBits) {
    // The fixed seed makes a failure repeatable, since the standard defines the sequence this
    // generator produces.
    std::mt19937_64 random(20240611);
    for (int k = 0; k < 200000; ++k) {
        std::uint64_t const w = random();
        double value;
        std::memcpy(&value, &w, sizeof value);
        // A NaN's text does not carry all of its bits, so it cannot be read back to the same
        // pattern. Infinities stay in: "inf" passes the check for an "i" and std::from_chars reads
        // it.
        if (std::isnan(value)) continue;
        std::string const t = format_double(value);
        ASSERT_NE(t.find_first_of(".ei"), std::string::npos) << t;  // never reads as an integer
        double back = 0;
        auto const result = std::from_chars(t.data(), t.data() + t.size(), back);
        ASSERT_EQ(result.ec, std::errc()) << t;
        // std::from_chars stops without an error at the first character that does not fit, so the
        // end pointer must be compared to be sure the whole text was read.
        ASSERT_EQ(result.ptr, t.data() + t.size()) << t;
        ASSERT_EQ(bits(back), w) << t;
    }
}

// The text of a double as std::to_chars writes it, with ".0" where it would read as an integer.
std::string to_chars_text(double value) {
    // The shortest text of a double has at most 24 characters, as in -2.2250738585072014e-308, so
    // the buffer cannot be too small and the error code needs no check.
    char buffer[64];
    char* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // A text with a point, an exponent, "nan" or "inf" is left as it is; 5.0 comes out of
    // std::to_chars as "5" and becomes "5.0".
    if (text.find_first_of(".eni") == std::string::npos) text += ".0";
    return text;
}

// Short decimals (2.5, -0.125, 42), the common numbers, are written without std::to_chars,
// to the same text: compared here with std::to_chars over decimals of 1 to 17 digits with 0 to
// 6 after the point, around the limits of that shortcut (15 digits, 4 after the point, where
// the scientific form becomes the shorter), and over random doubles.
TEST(FormatDouble, ShortDecimalsAsStdToCharsWritesThem) {
    auto const expected = to_chars_text;
    // The list includes values on both sides of the change of form: std::to_chars writes 1e5 as
    // 1e+05, which is shorter than 100000, but 100000.5 in plain decimals.
    std::vector<double> values{1e15,
                               999999999999999.0,
                               1e15 - 0.5,
                               99999999999999.9,
                               1e-4,
                               1.5e-4,
                               9.9999e-5,
                               1e5,
                               1e6,
                               1234500000.0,
                               12345000000.0,
                               100000.5,
                               0.0001,
                               0.00012,
                               0.0123,
                               1.0,
                               10.0,
                               0.5,
                               0.3,
                               0.1 + 0.2,
                               1.0 / 3,
                               2.5e-3,
                               4503599627370496.5,
                               9007199254740993.0};
    std::mt19937_64 random(7);
    double const powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    for (int n = 1; n <= 17; ++n)
        for (int after = 0; after <= 6; ++after)
            for (int k = 0; k < 400; ++k) {
                // limit becomes 10 to the power n, at most 10^17, which fits in 64 bits. The
                // remainder is a number of up to n digits, and the division moves the point: with
                // n = 3 and after = 2, 437 becomes 4.37.
                std::uint64_t limit = 1;
                for (int d = 0; d < n; ++d) limit *= 10;
                values.push_back(static_cast<double>(random() % limit) / powers[after]);
            }
    // Random bit patterns may be NaNs, which need not be skipped here because two texts are
    // compared and no value is read back.
    for (int k = 0; k < 100000; ++k) {
        std::uint64_t const w = random();
        double value;
        std::memcpy(&value, &w, sizeof value);
        values.push_back(value);
    }
    // The negated value adds the minus sign to each case, and turns 0.0 into -0.0.
    for (double const value : values)
        for (double const signed_value : {value, -value}) {
            std::string const want = expected(signed_value);
            ASSERT_EQ(format_double(signed_value), want);
            ASSERT_EQ(text(to_constant(f64(signed_value))), want);
        }
}

// Each thread remembers the texts of the doubles it wrote last: a text written again, at once
// or after others that took its place, is still the text std::to_chars gives, the longest
// ones (too long to be remembered) and both zeros included. A new thread starts with nothing
// written, so +0.0 comes first there.
TEST(FormatDouble, RepeatedDoublesKeepTheirTexts) {
    // The two zeros stand next to each other on purpose: they are equal under ==, so a remembered
    // text looked up by that comparison would give "0.0" for -0.0.
    std::vector<double> values{0.0,
                               -0.0,
                               2.5,
                               0.125,
                               1e300,
                               5e-324,
                               2.2250738585072014e-308,
                               -1.7976931348623157e308,
                               -2.2250738585072014e-308,
                               0.1 + 0.2,
                               1.0 / 3};
    std::mt19937_64 random(11);
    for (int k = 0; k < 500; ++k) values.push_back(static_cast<double>(random() % 100000) / 1000);
    // Failures are gathered as text in the thread and checked after it has ended; join makes
    // reading them from the test's own thread well ordered without a lock.
    std::vector<std::string> failures;
    auto check = [&](double value) {
        std::string const text = format_double(value);
        if (text != to_chars_text(value)) failures.push_back(text + " for " + to_chars_text(value));
    };
    std::thread([&] {
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < values.size(); ++i) {
                // The step is 1, 3 and 5 in the three rounds. It reaches all values only if it
                // shares no factor with their number: 11 + 500 = 511 = 7 * 73 meets that, but a
                // changed list whose length is a multiple of 3 or 5 would leave values out.
                double const value = values[(i * (2 * round + 1)) % values.size()];  // each round in another order
                check(value);
                // The second call asks for the text just written, while the later rounds ask again
                // after hundreds of other values.
                check(value);
            }
    }).join();
    // Comparing with an empty list rather than testing for emptiness makes the failed texts show
    // up in the test's output.
    EXPECT_EQ(failures, std::vector<std::string>());
}

}  // namespace
