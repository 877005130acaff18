// The primary grammar: name tables, shared lists and the ordered dispatch among the forms.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "lang/core/Keyword.hpp"
#include "mf/expr/parse/impl/Dispatch.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/FailureMemo.hpp"
#include "mf/expr/parse/impl/NameTable.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/ToExpression.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

// Punctuation that notes itself as expected where it is missing (for diagnoses).
auto const comma = syntax::punctuation(",");


PrimaryExpressionGrammar::PrimaryExpressionGrammar(ExpressionGrammar const& expression)
    : PrimaryExpressionGrammar::base_type(mPrimaryExpression),
      mExpression(expression.mExpression),
      mAssertLists(expression),
      mAssertList(mAssertLists.mAssertList) {
    using qi::_1;
    using qi::_val;
    using syntax::fill_names;
    using syntax::toExpression;
    qi::uint_parser<unsigned long> const uint;

    fill_names<lang::core::op::Id>(mOpNames, lang::core::op::count);
    fill_names<lang::core::accum::Id>(mAccumNames, lang::core::accum::count);
    fill_names<lang::core::extrema::Id>(mExtremaNames, lang::core::extrema::count);
    fill_names<variability::Id>(mVariabilityNames, variability::count);
    fill_names<FpType>(mFpTypeNames, fp_type_count);

    mArguments = mExpression % comma;
    mOptionalArguments = mArguments | qi::eps;
    mParameters = mValuePaths.mValuePath % comma;
    mOptionalParameters = mParameters | qi::eps;
    mDimensions = uint % comma;
    syntax::define_real(mReal);

    defineArrayForms();
    defineTemporalForms();
    defineCallForms();
    defineTagForms();

    // The forms in their order, each with where it can start.
    using lang::core::literal_keyword;
    using syntax::at_chars;
    using syntax::at_text;
    using syntax::at_texts;
    using syntax::chars;
    namespace kw = lang::core::keyword;
    namespace op = lang::core::op;
    auto keyword = [](kw::Id id) { return at_text(literal_keyword(id)); };
    syntax::Starts const scalarStarts = at_chars(syntax::digits() | chars("+-.")) | at_text("true") | at_text("false") |
                                        at_text("nan", true) | at_text("inf", true);
    std::vector<syntax::Alternative> forms;
    std::size_t next = 0;
    auto form = [&](syntax::Starts starts, auto const& definition, syntax::FastReader fast = syntax::FastReader::none) {
        auto& rule = mForms[next++];
        rule = definition;
        forms.push_back({std::move(starts), &rule, fast});
    };
    form(scalarStarts | keyword(kw::Array) | at_chars(chars("[{")),
         syntax::memoized(mConstants.mConstant, "[{")[_val = toExpression(_1)], syntax::FastReader::plain_number);   // 1
    form(keyword(kw::Colon), mColon[_val = toExpression(_1)]);                                         // 2
    form(keyword(kw::Eye), mEye[_val = toExpression(_1)]);                                             // 3
    form(keyword(kw::Uniform), mUniformArray[_val = toExpression(_1)]);                                // 4
    form(keyword(kw::Concat), mConcatenate[_val = toExpression(_1)]);                                  // 5
    form(at_chars(chars("{")) | keyword(kw::Join), mJoin[_val = toExpression(_1)]);                    // 6
    form(keyword(kw::Reshape), mReshape[_val = toExpression(_1)]);                                     // 7
    form(keyword(kw::Repmat), mRepmat[_val = toExpression(_1)]);                                       // 8
    form(keyword(kw::Cast), mConversion[_val = toExpression(_1)]);                                     // 9
    form(keyword(kw::Der), mDer[_val = toExpression(_1)]);                                             // 10
    form(keyword(kw::Dot), mDot[_val = toExpression(_1)]);                                             // 11
    form(at_chars(chars("$")), mTime[_val = toExpression(_1)]);                                        // 12
    form(at_chars(chars("$")), mStartTime[_val = toExpression(_1)]);                                   // 13
    form(at_chars(chars("[")) | keyword(kw::ToArray), mToArray[_val = toExpression(_1)]);              // 14
    form(at_texts(syntax::names_of<op::Id>(op::count)), mOp);                                          // 15
    form(at_texts(syntax::names_of<lang::core::accum::Id>(lang::core::accum::count)),
         mAccum[_val = toExpression(_1)]);                                                             // 16
    form(at_texts(syntax::names_of<lang::core::extrema::Id>(lang::core::extrema::count)),
         mExtrema[_val = toExpression(_1)]);                                                           // 17
    form(keyword(kw::Integ), mInteg[_val = toExpression(_1)]);                                         // 18
    form(keyword(kw::Delay), mDelay[_val = toExpression(_1)]);                                         // 19
    form(keyword(kw::Tf), mTransferFunction[_val = toExpression(_1)]);                                 // 20
    form(keyword(kw::Edge), mEdge[_val = toExpression(_1)]);                                           // 21
    form(keyword(kw::Last), mLast[_val = toExpression(_1)]);                                           // 22
    form(keyword(kw::InitEvent), mInitialEvent[_val = toExpression(_1)]);                              // 23
    form(keyword(kw::Update), mUpdate[_val = toExpression(_1)]);                                       // 24
    form(keyword(kw::Sample), mSample[_val = toExpression(_1)]);                                       // 25
    form(at_chars(chars("@")), mCall[_val = toExpression(_1)]);                                        // 26
    form(keyword(kw::Assert), mAssertion[_val = toExpression(_1)]);                                    // 27
    form(at_chars(syntax::letters() | chars("\"")), mValuePaths.mValuePath[_val = toExpression(_1)],
         syntax::FastReader::bare_name);                                                                      // 28
    form(at_chars(chars("<")), mSubsystemValuePaths.mSubsystemValuePath[_val = toExpression(_1)]);     // 29
    form(at_chars(chars("@")), mPathCall[_val = toExpression(_1)]);                                    // 30
    form(at_chars(chars("(")), mParenthesized);  // 31, 32: a copy of its definition, not a call of it
    mDispatch = std::make_unique<syntax::Dispatch>(forms);
    mPrimaryExpression = typename boost::proto::terminal<syntax::DispatchRef>::type{syntax::DispatchRef(*mDispatch)};
    mPrimaryExpression.name("mPrimaryExpression");
}

}  // namespace core
}  // namespace mf
