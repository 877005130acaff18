// Conditionals. The condition chain is read once: when no complete conditional follows it,
// the chain alone is the result, just as if the chain had been read again on its own.
#include <array>
#include <functional>

#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/ConditionalGrammar.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {


// Punctuation that notes itself as expected where it is missing (for diagnoses).
auto const colonMark = syntax::punctuation(":");

namespace {

using lang::core::ConditionalId;
using Builder = Expression (*)(Expression const&, Expression const&, Expression const&);

std::array<ConditionalId, 2> const& conditional_ids() {
    static std::array<ConditionalId, 2> const ids{ConditionalId::Conditional, ConditionalId::ArrayConditional};
    return ids;
}

std::array<std::string (*)(), 2> const& spellings() {
    static std::array<std::string (*)(), 2> const table{[] { return std::string("?"); },
                                                       [] { return std::string(".?"); }};
    return table;
}

std::array<Builder, 2> const& builders() {
    static std::array<Builder, 2> const table{
        [](Expression const& c, Expression const& t, Expression const& f) {
            return Expression(Conditional({c, t, f}));
        },
        [](Expression const& c, Expression const& t, Expression const& f) {
            return Expression(ArrayConditional({c, t, f}));
        }};
    return table;
}

struct BuildConditionalImpl {
    Expression operator()(ConditionalId id, Expression const& condition, Expression const& whenTrue,
                          Expression const& whenFalse) const {
        return builders()[static_cast<unsigned>(id)](condition, whenTrue, whenFalse);
    }
};
boost::phoenix::function<BuildConditionalImpl> const buildConditional;

}  // namespace

ConditionalGrammar::ConditionalGrammar(syntax::Rule<Expression()> const& condition,
                                       syntax::Rule<Expression()> const& expression)
    : ConditionalGrammar::base_type(mConditional) {
    using qi::_1;
    using qi::_2;
    using qi::_3;
    using qi::_val;

    for (ConditionalId id : conditional_ids()) {
        std::string spelling = spellings()[static_cast<unsigned>(id)]();
        if (!mConditionalOps.find(spelling)) mConditionalOps.add(spelling, id);
    }
    mConditional = condition[_val = _1] >>
                   -((mConditionalOps >> expression >> colonMark >> expression)[_val = buildConditional(_1, _val, _2, _3)]);
    mConditional.name("mConditional");
}

}  // namespace core
}  // namespace mf
