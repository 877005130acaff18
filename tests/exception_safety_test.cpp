// Every exception the parser raises, through both entry points: the exact type and message,
// the output left exactly as it was (the same tree, not only an equal one), and a sound parser
// afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "TestSupport.hpp"
#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "nuvo/MessageException.hpp"
#include "nuvo/Positive.hpp"

namespace {

using mf::core::Assert;
using mf::core::Expression;
using mf::core::Parse;
using mf::core::to_string;
using mf::core::Vector;
using mftest::repeat;

// An assertion list whose only condition is `condition`.
std::string in_assert(std::string const& condition) { return "{" + condition + " error \"\" \"\"}"; }

// What the outputs hold before each failing parse: trees with every kind of part, so that a
// partial overwrite or a swap with a half-built result would show.
std::string const expression_before = "plus(a.b{1, 2}, mtimes([1, 2; 3, 4], (c ? sin(d) : join(1, e))))";
std::string const asserts_before =
    "{gt(x, 0) error \"lim:low\" \"x must be positive\" #x lt(y, 1) warning \"\" \"y\" #y #z}";

// Texts nesting exactly as deep as allowed: they parse only if no level of a failed parse
// is still counted.
std::string deepest_expression() {
    return repeat("(", Parse::max_nesting - 1) + "x" + repeat(")", Parse::max_nesting - 1);
}

// Runs `body` on a thread with a stack large enough for max_nesting levels in any build
// (sanitizers make the frames much larger), so that only the nesting count can stop a parse.
void on_large_stack(std::function<void()> body) { mftest::on_stack_of(std::size_t(1) << 29, std::move(body)); }

struct Failure {
    std::string label;
    std::type_index type;
    std::string expression;  // text for the expression entry point
    std::string asserts;     // text for the assertion-list entry point
    std::string message;     // what() contains this
};

std::ostream& operator<<(std::ostream& out, Failure const& f) { return out << f.label; }

std::string const name64 = std::string(64, 'n');
std::string const deep = repeat("(", Parse::max_nesting) + "1" + repeat(")", Parse::max_nesting);

std::vector<Failure> const failures = {
    {"SyntaxError", typeid(lang::core::SyntaxError), "1 +", in_assert("1 +"), "syntax error in expression: "},
    {"SyntaxErrorAfterLongValidPrefix", typeid(lang::core::SyntaxError), "a + [1, 2; 3, 4] * sin(b) + {1, c} )",
     "{a > 0 error \"m\" \"t\" #a b > 0 warning \"\" \"\" c}", "syntax error in expression: "},
    {"NestingTooDeep", typeid(lang::core::NestingTooDeep), deep, in_assert(deep), "nesting deeper than 1000 levels"},
    {"InvalidOpArity", typeid(lang::core::InvalidOpArity), "sin(1, 2)", in_assert("sin(1, 2)"),
     "operator sin takes 1 operand(s), 2 given"},
    {"InvalidOpArityDeepInside", typeid(lang::core::InvalidOpArity), "a + {b, [c + atan2(1)]}",
     in_assert("a + {b, [c + atan2(1)]}"), "operator atan2 takes 2 operand(s), 1 given"},
    {"InvalidArgumentCountColon", typeid(lang::core::InvalidArgumentCount), "colon<1>", in_assert("colon<1>"),
     "colon takes 2 or 3 operands, 1 given"},
    {"InvalidArgumentCountInteg", typeid(lang::core::InvalidArgumentCount), "integ(a,b,c)", in_assert("integ(a,b,c)"),
     "integ takes 1 or 2 operands, 3 given"},
    {"InvalidArgumentCountDelay", typeid(lang::core::InvalidArgumentCount), "delay(a, b)", in_assert("delay(a, b)"),
     "delay takes 3 or 4 operands, 2 given"},
    {"DimensionMismatch", typeid(lang::core::DimensionMismatch), "[1, 2; 3]", in_assert("[1, 2; 3]"),
     "cannot concatenate along dimension 0"},
    {"ArrayTooLarge", typeid(lang::core::ArrayTooLarge), "array<double, 100000, 100000>",
     in_assert("array<double, 100000, 100000>"), "is too large (at most 67108864 elements)"},
    {"InvalidQuotedStringAsName", typeid(lang::core::InvalidQuotedString), "\"a\\qb\"", in_assert("\"a\\qb\""),
     "invalid quoted string \"a\\qb\""},
    {"InvalidQuotedStringAsText", typeid(lang::core::InvalidQuotedString), "assert x {x error \"\" \"a\\qb\"}",
     "{x error \"\" \"a\\qb\"}", "invalid quoted string \"a\\qb\""},
    {"InvalidOrnId", typeid(nuvo::InvalidOrnId), name64, in_assert(name64), name64},
    {"InvalidOrnIdAsAssertId", typeid(nuvo::InvalidOrnId), "assert x {x error \"\" \"\" #" + name64 + "}",
     "{x error \"\" \"\" #" + name64 + "}", name64},
    {"InvalidMessageId", typeid(nuvo::InvalidMessageId), "assert x {x error \"a::b\" \"\"}", "{x error \"a::b\" \"\"}",
     "a::b"},
    {"NonPositiveValueFound", typeid(nuvo::Positive<double>::NonPositiveValueFound), "sample(0, 1)",
     in_assert("sample(0, 1)"), "non-positive value found where a positive value was expected."},
};

// Runs one failing parse into `out`; checks the exception and that `out` is untouched.
template <typename Out>::testing::AssertionResult fails_leaving(Failure const& f, std::string const& text, Out& out,
                                                                std::string const& canonicalBefore) {
    Out const before = out;  // shares the nodes: out must still hold these very ones
    try {
        Parse()(text, out);
    } catch (std::exception const& e) {
        if (std::type_index(typeid(e)) != f.type)
            return ::testing::AssertionFailure()
                   << "raised " << typeid(e).name() << " (" << e.what() << "), expected " << f.type.name();
        if (std::string(e.what()).find(f.message) == std::string::npos)
            return ::testing::AssertionFailure() << "message '" << e.what() << "' lacks '" << f.message << "'";
        if (!(out == before)) return ::testing::AssertionFailure() << "output changed to " << to_string(out);
        if (to_string(out) != canonicalBefore)
            return ::testing::AssertionFailure() << "output now prints as " << to_string(out);
        return ::testing::AssertionSuccess();
    } catch (...) {
        return ::testing::AssertionFailure() << "raised something that is no std::exception";
    }
    return ::testing::AssertionFailure() << "parsed to " << to_string(out);
}

class ExceptionSafety : public ::testing::TestWithParam<Failure> {};

TEST_P(ExceptionSafety, ExpressionOutputIsUntouchedAndTheParserStaysUsable) {
    // On one thread: the failed parses and the deepest one share its nesting count.
    on_large_stack([&] {
        Failure const& f = GetParam();
        Expression out;
        Parse()(expression_before, out);
        ASSERT_EQ(to_string(out), expression_before);
        Expression const held = out;

        EXPECT_TRUE(fails_leaving(f, f.expression, out, expression_before));
        EXPECT_TRUE(out.same_node(held)) << "output holds an equal tree, not the one it held";
        // Twice: a failure must not leave state behind that changes the next failure.
        EXPECT_TRUE(fails_leaving(f, f.expression, out, expression_before));

        Parse()("a + 1", out);
        EXPECT_EQ(to_string(out), "plus(a, 1)");
        EXPECT_NO_THROW(Parse()(deepest_expression(), out));
        EXPECT_EQ(to_string(out), "x");
        Vector<Assert> asserts;
        Parse()(in_assert("[1, 2]"), asserts);
        EXPECT_EQ(to_string(asserts), "{[1, 2] error \"\" \"\"}");
    });
}

TEST_P(ExceptionSafety, AssertListOutputIsUntouchedAndTheParserStaysUsable) {
    // On one thread: the failed parses and the deepest one share its nesting count.
    on_large_stack([&] {
        Failure const& f = GetParam();
        Vector<Assert> out;
        Parse()(asserts_before, out);
        ASSERT_EQ(to_string(out), asserts_before);
        Assert const* items = &*out.begin();
        Expression const firstCondition = out[0].condition();

        EXPECT_TRUE(fails_leaving(f, f.asserts, out, asserts_before));
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(&*out.begin(), items) << "output holds equal assertions, not the ones it held";
        EXPECT_TRUE(out[0].condition().same_node(firstCondition));
        EXPECT_TRUE(fails_leaving(f, f.asserts, out, asserts_before));

        Parse()("{a > 1 info \"m:n\" \"t\" #a}", out);
        EXPECT_EQ(to_string(out), "{gt(a, 1) info \"m:n\" \"t\" #a}");
        Expression e;
        Parse()("a + 1", e);
        EXPECT_EQ(to_string(e), "plus(a, 1)");
        EXPECT_NO_THROW(Parse()(deepest_expression(), e));
    });
}

// An empty output stays empty too (the common case of a fresh variable).
TEST_P(ExceptionSafety, EmptyOutputsStayEmpty) {
    Failure const& f = GetParam();
    Expression e;
    EXPECT_TRUE(fails_leaving(f, f.expression, e, "{}"));
    Vector<Assert> asserts;
    EXPECT_TRUE(fails_leaving(f, f.asserts, asserts, "{}"));
    EXPECT_TRUE(asserts.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryException, ExceptionSafety, ::testing::ValuesIn(failures),
                         [](::testing::TestParamInfo<Failure> const& info) { return info.param.label; });

// A text nested too deep is also caught as a plain syntax error.
TEST(ExceptionSafety, NestingTooDeepIsASyntaxError) {
    Expression out;
    EXPECT_THROW(Parse()(deep, out), lang::core::SyntaxError);
    Vector<Assert> asserts;
    EXPECT_THROW(Parse()(in_assert(deep), asserts), lang::core::SyntaxError);
}

// A NUL byte of the input stays in the message, although what() ends before it.
TEST(ExceptionSafety, MessagesKeepNulBytesOfTheInput) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string message;
    } const cases[] = {
        {"1\0"s, "syntax error in expression: 1\0"s},
        {"{x > 0 error \"a\0b\" \"\"}"s, "invalid message id \"a\0b\""s},
    };
    for (Case const& c : cases) {
        Vector<Assert> asserts;
        try {
            Parse()(c.text, asserts);
            ADD_FAILURE() << "parsed";
        } catch (nuvo::MessageException const& e) {
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.message().rfind(e.what(), 0), 0u);  // what() is the message up to the NUL
        }
    }
}

// lang::core::InvalidExpressions1 guards the node lists that may not be empty, but no text
// reaches it: every such list is read as one or more items, so an empty one is a syntax error.
TEST(ExceptionSafety, EmptyListsAreSyntaxErrorsNotInvalidExpressions1) {
    for (std::string const text : {"sin()", "plus()", "concat<1>()", "join()", "(x)$[<>]", "x[]", "x@[]", "x#[]",
                                   "integ()", "delay()", "colon<>", "reshape<>(x)", "{,}"}) {
        Expression out;
        try {
            Parse()(text, out);
            ADD_FAILURE() << text << " parsed to " << to_string(out);
        } catch (std::exception const& e) {
            EXPECT_EQ(std::type_index(typeid(e)), std::type_index(typeid(lang::core::SyntaxError)))
                << text << ": " << e.what();
        }
    }
}

// The library's own exceptions are nuvo::MessageExceptions; the non-positive period is the
// one std::logic_error.
TEST(ExceptionSafety, BaseClasses) {
    Expression out;
    for (Failure const& f : failures) {
        SCOPED_TRACE(f.label);
        try {
            Parse()(f.expression, out);
            ADD_FAILURE() << "no exception";
        } catch (nuvo::MessageException const&) {
            EXPECT_NE(f.type, std::type_index(typeid(nuvo::Positive<double>::NonPositiveValueFound)));
        } catch (std::logic_error const&) {
            EXPECT_EQ(f.type, std::type_index(typeid(nuvo::Positive<double>::NonPositiveValueFound)));
        }
    }
}

}  // namespace
