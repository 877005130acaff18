// Parenthesised and tagged expressions, tag data and origin lists.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Exceptions.hpp"
#include "lang/core/Keyword.hpp"
#include "mf/expr/parse/impl/NameTable.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Placed.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

using namespace syntax::punct;

namespace {

struct MakeOriginListImpl {
    Origins operator()(std::vector<Origin> const& origins) const {
        if (origins.empty()) throw lang::core::InvalidExpressions1();
        return Origins(origins);
    }
};
struct AppendOriginImpl {
    void operator()(std::vector<Origin>& into, Origin const& origin) const { into.push_back(origin); }
};
template <typename Data> struct TagDataImpl {
    TagData operator()(Data const& data) const { return TagData(data); }
};
// The data of a tag written as one word.
template <typename Data> struct WordDataImpl {
    TagData operator()() const { return TagData(Data()); }
};
struct RequireImpl {
    TagData operator()(variability::Id id) const { return TagData(RequireVariability(id)); }
};
struct NoAssertsImpl {
    TagData operator()(FpType type) const { return TagData(NoImplicitAsserts(type)); }
};
struct MakeTagImpl {
    Expression operator()(Expression const& e, TagData const& data) const { return Expression(Tag(e, data)); }
};

boost::phoenix::function<MakeOriginListImpl> const makeOriginList;
boost::phoenix::function<AppendOriginImpl> const appendOrigin;
boost::phoenix::function<TagDataImpl<Origin>> const originData;
boost::phoenix::function<TagDataImpl<Origins>> const originsData;
boost::phoenix::function<WordDataImpl<NoEvent>> const noEventData;
boost::phoenix::function<WordDataImpl<Timerep>> const timerepData;
boost::phoenix::function<WordDataImpl<ChartTransition>> const transitionData;
boost::phoenix::function<RequireImpl> const requireData;
boost::phoenix::function<NoAssertsImpl> const noAssertsData;
boost::phoenix::function<MakeTagImpl> const makeTag;

}  // namespace

void PrimaryExpressionGrammar::define_tag_forms() {
    using lang::core::literal_keyword;
    using qi::_1;
    using qi::_val;
    using qi::lit;
    namespace kw = lang::core::keyword;
    auto const origin = syntax::placed(mOrigins.mOrigin, syntax::Expected::origin);

    // <origin, origin ...>: the origins separated by "," or by white space alone
    mOriginsV = openAngle >> +(origin[appendOrigin(_val, _1)] % comma) >> closeAngle;
    mOriginList = mOriginsV[_val = makeOriginList(_1)];
    // A word begun but not finished can still go on: each notes a tag where it differs.
    auto const word = [](kw::Id id) { return syntax::spelled(literal_keyword(id).c_str(), syntax::Expected::tag); };
    auto const noEvent = word(kw::NoEvent);
    auto const timerep = word(kw::Timerep);
    auto const transition = word(kw::Transition);
    auto const noAsserts = word(kw::NoAsserts);
    auto const require = syntax::spelled("require", syntax::Expected::tag);
    auto const name = syntax::expecting(syntax::Expected::name);
    auto const variability = syntax::begun_words(syntax::names_of<variability::Id>(variability::count),
                                                 syntax::Expected::name);
    auto const fpType = syntax::begun_words(syntax::names_of<FpType>(fp_type_count), syntax::Expected::name);
    // The first kind that matches is taken, even if the "]" after it is missing.
    // clang-format off: one alternative a line
    mTagData = noEvent[_val = noEventData()] |
               timerep[_val = timerepData()] |
               origin[_val = originData(_1)] |
               mOriginList[_val = originsData(_1)] |
               (require >> openAngle >> name >> variability >> mVariabilityNames >>
                closeAngle)[_val = requireData(_1)] |
               transition[_val = transitionData()] |
               (noAsserts >> openAngle >> name >> fpType >> mFpTypeNames >> closeAngle)[_val = noAssertsData(_1)];
    // clang-format on
    // (x)$[tag] or (x): the expression is read once, then the closing part decides.
    auto const tagged = syntax::spelled(")$[", syntax::Expected::open_bracket);
    mParenthesized = openParen >> mExpression[_val = _1] >>
                     ((tagged >> mTagData >> closeBracket)[_val = makeTag(_val, _1)] | closeParen);
}

}  // namespace core
}  // namespace mf
