// Assertions and assertion lists.
#include <boost/lexical_cast.hpp>
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include <utility>

#include "mf/expr/parse/impl/AssertGrammar.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Placed.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

using namespace syntax::punct;
using syntax::Expected;
using syntax::placed;

namespace {
struct MakeAssertImpl {
    // The ids come by non-const reference so that their storage can be moved into the shared
    // vector; the parsed list must not be used after this call. An assertion without ids arrives
    // with an empty list, as the repetition in mAssert may match nothing.
    Assert operator()(Expression const& condition, lang::core::AssertType type, nuvo::MessageId const& id,
                      lang::core::BasicQuotedString<std::u16string> const& text,
                      std::vector<nuvo::OrnId>& ids) const {
        return Assert(condition, type, id, text, nuvo::SharedVector<nuvo::OrnId>(std::move(ids)));
    }
};
struct AppendAssertImpl {
    // Moves the assertion out of the parser's attribute, which is spent once its action has run.
    void operator()(Vector<Assert>& into, Assert& item) const { into.push_back(std::move(item)); }
};
boost::phoenix::function<MakeAssertImpl> const makeAssert;
boost::phoenix::function<AppendAssertImpl> const appendAssert;
}  // namespace

AssertGrammar::AssertGrammar(ExpressionGrammar const& expression) : AssertGrammar::base_type(mAssert) {
    using qi::_1;
    using qi::_2;
    using qi::_3;
    using qi::_4;
    using qi::_5;
    using qi::_val;

    // Holds the spelling of each assertion type, including those the table below leaves out.
    std::vector<std::string> spellings;
    for (lang::core::AssertType type : lang::core::assert_types()) {
        std::string spelling = boost::lexical_cast<std::string>(type);
        // An empty spelling would match without reading anything, so it stays out of the table.
        // Where two types share a spelling, the first keeps it.
        if (!spelling.empty() && !mAssertTypes.find(spelling)) mAssertTypes.add(spelling, type);
        // Must come after the table entry is added, since the move leaves the string without its
        // text.
        spellings.push_back(std::move(spelling));
    }
    // condition type "message:id" "text" #id ...
    mAssertType = syntax::begun_words(std::move(spellings), Expected::assert_type) >> mAssertTypes;
    // The placeholders follow the order of the text: condition, type, message id, quoted text,
    // ids. After x, a type, "m:1" and "t", the tail #a #b makes _5 a list of two ids.
    mAssert = (expression.mExpression >> placed(mAssertType, Expected::assert_type) >>
               placed(mMessageIds.mMessageId, Expected::message_id) >>
               placed(mQuotedStrings.mQuotedString, Expected::quoted_text) >>
               *('#' >> placed(mOrnIdPaths.mOrnId, Expected::name)))[_val = makeAssert(_1, _2, _3, _4, _5)];
    mAssert.name("mAssert");
}

// The list grammar owns its own assertion grammar, built over the same expression grammar, which
// must outlive it.
AssertListGrammar::AssertListGrammar(ExpressionGrammar const& expression)
    : AssertListGrammar::base_type(mAssertList), mAsserts(expression) {
    using qi::_1;
    using qi::_val;
    // {A1 A2 ...}: no separator between the assertions
    mAssertList = openBrace >> *(mAsserts.mAssert[appendAssert(_val, _1)]) >> closeBrace;
    mAssertList.name("mAssertList");
}

}  // namespace core
}  // namespace mf
