// Identifiers and identifier paths.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/OrnIdPathGrammar.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {

struct MakeOrnIdImpl {
    nuvo::OrnId operator()(std::string const& text) const { return nuvo::detail::OrnIdCheck()(text.data(), text.size()); }
};
struct MakeOrnIdPathImpl {
    nuvo::BasicOrnIdPath<1> operator()(std::vector<nuvo::OrnId>& ids) const {
        return nuvo::BasicOrnIdPath<1>(std::move(ids));
    }
};
boost::phoenix::function<MakeOrnIdImpl> const makeOrnId;
boost::phoenix::function<MakeOrnIdPathImpl> const makeOrnIdPath;

}  // namespace

OrnIdGrammar::OrnIdGrammar() : OrnIdGrammar::base_type(mOrnId) {
    using qi::_1;
    using qi::_val;

    mOrnIdText = qi::lexeme[qi::char_(syntax::identifier_start_set) >> *qi::char_(syntax::identifier_char_set)];
    mOrnId = mOrnIdText[_val = makeOrnId(_1)];
}

OrnIdPathGrammar::OrnIdPathGrammar() : OrnIdPathGrammar::base_type(mOrnIdPath), mOrnId(mIds.mOrnId) {
    using qi::_1;
    using qi::_val;

    mOrnIdList = mOrnId >> *('.' >> mOrnId);
    mOrnIdPath = mOrnIdList[_val = makeOrnIdPath(_1)];
}

}  // namespace core
}  // namespace mf
