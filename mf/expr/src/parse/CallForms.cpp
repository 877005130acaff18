// Calls and the forms built on function literals: operator calls by name, calls of
// function literals and of identifier paths, assertion expressions, update and tf.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Exceptions.hpp"
#include "lang/core/Keyword.hpp"
#include "mf/expr/parse/impl/Operators.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

using namespace syntax::punct;

namespace {

using Expressions = PrimaryExpressionGrammar::Expressions;
using Parameters = PrimaryExpressionGrammar::Parameters;

struct MakeFunctionImpl {
    // The three parts are passed on in reading order: parameters, body, extras. Parameters and
    // extras are read by optional rules.
    Function operator()(Parameters const& parameters, Expression const& body, Expressions const& extras) const {
        return Function(parameters, body, extras);
    }
};
struct MakeCallImpl {
    FunctionCall operator()(Function const& f, Expressions const& arguments) const {
        return FunctionCall(f, arguments);
    }
};
struct MakePathCallImpl {
    PathCall operator()(nuvo::BasicOrnIdPath<1> const& path, Expressions const& arguments) const {
        return PathCall(path, arguments);
    }
};
struct MakeAssertionImpl {
    // The assertions arrive as one finished list from mAssertList, after the expression they
    // belong to.
    Assertion operator()(Expression const& e, Vector<Assert> const& asserts) const { return Assertion(e, asserts); }
};
struct MakeUpdateImpl {
    Update operator()(Function const& f, Expression const& a, Expression const& b) const { return Update(f, a, b); }
};
struct MakeTransferFunctionImpl {
    // Text and node share one order here: the path, the first function, the second function, then
    // the operand.
    TransferFunction operator()(lang::core::ValuePath const& p, Function const& f1, Function const& f2,
                                Expression const& e) const {
        return TransferFunction(p, f1, f2, e);
    }
};

// With the operand-count check of every operator node; made as an expression in place.
struct MakeOpImpl {
    // Returns a general Expression because the id picks the operator at run time, whereas the
    // other builders here return one fixed node type. The empty list is rejected before
    // make_operator sees it.
    Expression operator()(lang::core::op::Id id, Expressions const& operands) const {
        if (operands.empty()) throw lang::core::InvalidExpressions1();
        return syntax::make_operator(id, operands);
    }
};
boost::phoenix::function<MakeOpImpl> const makeOp;
boost::phoenix::function<MakeFunctionImpl> const makeFunction;
boost::phoenix::function<MakeCallImpl> const makeCall;
boost::phoenix::function<MakePathCallImpl> const makePathCall;
boost::phoenix::function<MakeAssertionImpl> const makeAssertion;
boost::phoenix::function<MakeUpdateImpl> const makeUpdate;
boost::phoenix::function<MakeTransferFunctionImpl> const makeTransferFunction;

}  // namespace

// Defines the rules that contain calls or function literals. mCall reads all that mFunction reads
// and then needs an argument list, so an ordered choice between them must try mCall first; with
// mFunction first, @(p)(b){}(x) would stop before "(x)". mPathCall also starts with "@" but goes
// on with a path instead of a parenthesis, which tells it from both.
void PrimaryExpressionGrammar::define_call_forms() {
    using lang::core::literal_keyword;
    using qi::_1;
    using qi::_2;
    using qi::_3;
    using qi::_4;
    using qi::_val;
    using qi::lit;
    namespace kw = lang::core::keyword;
    // A reference to the rule, not a copy: function bodies, operands and arguments lead back to
    // the full expression, so the definitions are recursive.
    auto& e = mExpression;

    // name(x, ...): the longest operator name, then "("
    mOp = (mOpNames >> openParen >> mArguments >> closeParen)[_val = makeOp(_1, _2)];
    // @(parameters)(body){extras}
    mFunction = ('@' >> openParen >> mOptionalParameters >> closeParen >> openParen >> e >> closeParen >> openBrace >>
                 mOptionalArguments >> closeBrace)[_val = makeFunction(_1, _2, _3)];
    // @(...)(...){...}(arguments)
    mCall = (mFunction >> openParen >> mOptionalArguments >> closeParen)[_val = makeCall(_1, _2)];
    // @a.b(arguments)
    mPathCall = ('@' >> mOrnIdPaths.mOrnIdPath >> openParen >> mOptionalArguments >>
                 closeParen)[_val = makePathCall(_1, _2)];
    // assert x {assertions}
    mAssertion = (lit(literal_keyword(kw::Assert)) >> e >> mAssertList)[_val = makeAssertion(_1, _2)];
    // update<function>(x, y)
    // A function literal after "<" or ",", where nothing else of the form can follow.
    boost::proto::terminal<syntax::Expecting>::type const function{syntax::Expecting(syntax::Expected::function)};
    // The expectation marker before mFunction adds no value, so the function literal is _1 and the
    // two operands are _2 and _3. For update<f>(x, y), with f a function literal, the node is
    // Update(f, x, y). The same holds in tf, where the two markers leave the path as _1, the
    // functions as _2 and _3, and the operand as _4.
    mUpdate = (lit(literal_keyword(kw::Update)) >> openAngle >> function >> mFunction >> closeAngle >> openParen >> e >>
               comma >> e >> closeParen)[_val = makeUpdate(_1, _2, _3)];
    // tf<path, function, function>(x)
    mTransferFunction = (lit(literal_keyword(kw::Tf)) >> openAngle >> mValuePaths.mValuePath >> comma >> function >>
                         mFunction >> comma >> function >> mFunction >> closeAngle >> openParen >> e >>
                         closeParen)[_val = makeTransferFunction(_1, _2, _3, _4)];
}

}  // namespace core
}  // namespace mf
