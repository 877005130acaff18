// Calls: the operator and operand count of arity errors, and the name length limit of path
// calls (the call cases are in tests/corpus/calls.txt and functions.txt).
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"
#include "lang/core/Operator.hpp"
#include "nuvo/MessageException.hpp"

namespace {

using mftest::parses_to;

// The operator and the operand count of an arity error.
::testing::AssertionResult arity_error(std::string const& text, lang::core::op::Id id, unsigned long count) {
    if (auto r = mftest::fails_with<lang::core::InvalidOpArity>(text); !r) return r;
    try {
        mf::core::Expression out;
        mf::core::Parse()(text, out);
    } catch (lang::core::InvalidOpArity const& e) {
        if (e.id() != id || e.count() != count)
            return ::testing::AssertionFailure() << text << ": operator " << e.id() << " with " << e.count();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << text << " parsed";
}

TEST(OperatorCallArity, BinaryOperatorWithOneOrThreeOperands) {
    using namespace lang::core::op;
    EXPECT_TRUE(arity_error("mpower(a)", mpower, 1));
    EXPECT_TRUE(arity_error("mpower(a, b, c)", mpower, 3));
    EXPECT_TRUE(arity_error("minus(a)", minus, 1));
    EXPECT_TRUE(arity_error("land(a, b, c)", land, 3));
    EXPECT_TRUE(arity_error("hypot(a,b,c)", hypot, 3));
}

TEST(OperatorCallArity, OtherArities) {
    using namespace lang::core::op;
    EXPECT_TRUE(arity_error("sin(x, y)", sin, 2));
    EXPECT_TRUE(arity_error("transpose(x, y)", transpose, 2));
    EXPECT_TRUE(arity_error("uminus(1, 2)", uminus, 2));
    // the longest name is taken, and a shorter one is not tried instead
    EXPECT_TRUE(arity_error("atan2(x)", atan2, 1));
}

TEST(OperatorCallArity, ErrorEndsTheParseWhereverTheCallStands) {
    using namespace lang::core::op;
    EXPECT_TRUE(arity_error("{mpower(a)}", mpower, 1));
    EXPECT_TRUE(arity_error("@f(x, mod(y))", mod, 1));
    EXPECT_TRUE(arity_error("assert x {rem(x) error \"\" \"\"}", rem, 1));
}

TEST(PathCallNames, IdentifierChecksReachTheCaller) {
    EXPECT_TRUE(mftest::fails_with<nuvo::InvalidOrnId>("@" + std::string(64, 'f') + "(x)"));
    EXPECT_TRUE(mftest::fails_with<nuvo::InvalidOrnId>("@a." + std::string(64, 'f') + "()"));
    EXPECT_TRUE(parses_to("@" + std::string(63, 'f') + "()", "@" + std::string(63, 'f') + "()"));
}

}  // namespace
