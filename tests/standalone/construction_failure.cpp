// A grammar whose construction throws is built again on the next call. This program starts
// with no grammar built: each test makes the first build of one entry point's grammar fail,
// through the kernel's hook that makes one write of an operator name fail, which the grammar
// meets while it fills its table of operator names. The tests depend on being the first to
// call their entry point, so they run in a process of their own, each test once.
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <sstream>
#include <string>

#include "kernel_nodes.hpp"
#include "kernel/src/test_hooks.hpp"
#include "lang/core/Operator.hpp"
#include "mf/expr/parse/Parse.hpp"

namespace {

using namespace kerneltest;
using mf::core::Parse;
namespace op = lang::core::op;

// Outputs made without the parser, which must not build a grammar before the test does.
Expression expression_before() { return kerneltest::op(op::plus, {var("a.b"), d(2.5)}); }
Vector<Assert> asserts_before() {
    Vector<Assert> asserts;
    asserts.push_back(assertion(kerneltest::op(op::gt, {var("x"), i(0)}), lc::AssertType::Error, "lim:low",
                                u"x must be positive", {"x"}));
    return asserts;
}

// A call of every operator by its name, as the canonical text writes it: "uminus(x), ...,
// plus(x, x), ...". Reading them needs every entry of the table the failed build was filling.
std::string every_operator_call() {
    std::string text;
    for (unsigned k = 0; k < op::count; ++k) {
        op::Id const id = static_cast<op::Id>(k);
        if (k) text += ", ";
        text += op::name(id) + "(x";
        for (std::uint64_t n = 1; n < op::arity(id); ++n) text += ", x";
        text += ")";
    }
    return text;
}

TEST(NamePrintHook, FailsOneWriteOnly) {
    lang::core::test_hooks::fail_next_name_print();
    std::ostringstream out;
    out << op::plus;
    EXPECT_TRUE(out.fail());
    EXPECT_EQ(out.str(), "");
    std::ostringstream again;
    again << op::plus << ' ' << op::not_;
    EXPECT_FALSE(again.fail());
    EXPECT_EQ(again.str(), "plus not");

    lang::core::test_hooks::fail_next_name_print();
    EXPECT_THROW(boost::lexical_cast<std::string>(op::hypot), boost::bad_lexical_cast);
    EXPECT_EQ(boost::lexical_cast<std::string>(op::hypot), "hypot");
}

TEST(ConstructionFailure, ExpressionGrammarIsBuiltAgainAfterAFailedBuild) {
    Expression const held = expression_before();
    Expression out = held;

    lang::core::test_hooks::fail_next_name_print();
    EXPECT_THROW(Parse()("sin(x) + 1", out), boost::bad_lexical_cast);
    EXPECT_TRUE(out.same_node(held));
    EXPECT_EQ(to_string(out), "plus(a.b, 2.5)");

    Parse()("sin(x) + 1", out);
    EXPECT_EQ(to_string(out), "plus(sin(x), 1)");
    Parse()("{" + every_operator_call() + "}", out);
    EXPECT_EQ(to_string(out), "join(" + every_operator_call() + ")");
    // The failed build spent the hook: names print again.
    EXPECT_EQ(boost::lexical_cast<std::string>(op::hypot), "hypot");
}

TEST(ConstructionFailure, AssertListGrammarIsBuiltAgainAfterAFailedBuild) {
    Vector<Assert> const held = asserts_before();
    Vector<Assert> out = held;
    std::string const text = "{atan2(y, x) > 0 warning \"m:n\" \"t\" #y {" + every_operator_call() +
                             "} info \"\" \"\"}";

    lang::core::test_hooks::fail_next_name_print();
    EXPECT_THROW(Parse()(text, out), boost::bad_lexical_cast);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(&*out.begin(), &*held.begin());
    EXPECT_EQ(to_string(out), "{gt(x, 0) error \"lim:low\" \"x must be positive\" #x}");

    // Again: each failed build leaves the grammar unbuilt, to be built by the next call.
    lang::core::test_hooks::fail_next_name_print();
    EXPECT_THROW(Parse()(text, out), boost::bad_lexical_cast);
    EXPECT_EQ(&*out.begin(), &*held.begin());

    Parse()(text, out);
    EXPECT_EQ(to_string(out),
              "{gt(atan2(y, x), 0) warning \"m:n\" \"t\" #y join(" + every_operator_call() + ") info \"\" \"\"}");
}

}  // namespace
