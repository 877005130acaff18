// Identifier paths: identifiers joined by ".".
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/OrnIdPathGrammar.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {

// Reads identifiers joined by dots into one path: mOrnIdList collects them in a vector, which the
// action then moves into the BasicOrnIdPath.
struct MakeOrnIdPathImpl {
    nuvo::BasicOrnIdPath<1> operator()(std::vector<nuvo::OrnId>& ids) const {
        return nuvo::BasicOrnIdPath<1>(std::move(ids));
    }
};
boost::phoenix::function<MakeOrnIdPathImpl> const makeOrnIdPath;

}  // namespace

OrnIdPathGrammar::OrnIdPathGrammar() : OrnIdPathGrammar::base_type(mOrnIdPath), mOrnId(mIds.mOrnId) {
    using qi::_1;
    using qi::_val;

    // A dot with no identifier after it is given back: "a.b." yields a and b and leaves the last
    // dot unread.
    mOrnIdList = mOrnId >> *('.' >> syntax::expecting(syntax::Expected::name) >> mOrnId);
    mOrnIdPath = mOrnIdList[_val = makeOrnIdPath(_1)];
}

}  // namespace core
}  // namespace mf
