// Conditionals: the operator and the two values after the condition, and the nodes they make.
#include <array>
#include <functional>

#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/ConditionalGrammar.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

using namespace syntax::punct;

namespace {

using lang::core::ConditionalId;
using Builder = Expression (*)(Expression const&, Expression const&, Expression const&);

// The ids to register. Their numeric values index the two tables below, so a new id needs an entry
// in each table and a larger array size.
std::array<ConditionalId, 2> const& conditional_ids() {
    static std::array<ConditionalId, 2> const ids{ConditionalId::Conditional, ConditionalId::ArrayConditional};
    return ids;
}

// Indexed by the numeric value of the id, so the entries must stand in the order of those values.
// Being a local static, the table is set up on first use and does not depend on initialization
// order between files.
std::array<std::string (*)(), 2> const& spellings() {
    static std::array<std::string (*)(), 2> const table{[] { return std::string("?"); },
                                                        [] { return std::string(".?"); }};
    return table;
}

// Indexed like the spellings. The lambdas capture nothing, which lets them convert to plain
// function pointers.
std::array<Builder, 2> const& builders() {
    static std::array<Builder, 2> const table{[](Expression const& c, Expression const& t, Expression const& f) {
                                                  return Expression(Conditional({c, t, f}));
                                              },
                                              [](Expression const& c, Expression const& t, Expression const& f) {
                                                  return Expression(ArrayConditional({c, t, f}));
                                              }};
    return table;
}

struct MakeTailImpl {
    ConditionalTail operator()(ConditionalId id, Expression const& whenTrue, Expression const& whenFalse) const {
        return ConditionalTail{id, whenTrue, whenFalse};
    }
};
boost::phoenix::function<MakeTailImpl> const makeTail;

}  // namespace

// Joins the condition, which was read earlier, with the tail read after it. The id indexes the
// table unchecked, so it must be one of the two registered values.
Expression build_conditional(Expression condition, ConditionalTail tail) {
    return builders()[static_cast<unsigned>(tail.id)](condition, tail.whenTrue, tail.whenFalse);
}

ConditionalGrammar::ConditionalGrammar(syntax::Rule<Expression()> const& expression)
    : ConditionalGrammar::base_type(mConditionalTail) {
    using qi::_1;
    using qi::_2;
    using qi::_3;
    using qi::_val;

    // A spelling already in the table is left alone, so the first id keeps it.
    for (ConditionalId id : conditional_ids()) {
        std::string spelling = spellings()[static_cast<unsigned>(id)]();
        if (!mConditionalOps.find(spelling)) mConditionalOps.add(spelling, id);
    }
    // Both values are full expressions, so conditionals nest to the right: in a ? b : c ? d : e,
    // the tail after a has whenTrue = b and whenFalse = (c ? d : e).
    mConditionalTail = (mConditionalOps >> expression >> colon >> expression)[_val = makeTail(_1, _2, _3)];
    mConditionalTail.name("mConditionalTail");
}

}  // namespace core
}  // namespace mf
