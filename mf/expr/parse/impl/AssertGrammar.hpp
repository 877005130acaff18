#pragma once
// Assertions: condition type "message:id" "message text" #id #id ..., and braced lists of
// them with no separator: {A1 A2}.
#include "lang/core/Assert.hpp"
#include "mf/core/Assert.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/MessageIdGrammar.hpp"
#include "mf/expr/parse/impl/OrnIdPathGrammar.hpp"
#include "mf/expr/parse/impl/QuotedStringGrammar.hpp"

namespace mf {
namespace core {

class ExpressionGrammar;

class AssertGrammar : public syntax::Grammar<Assert()> {
public:
    explicit AssertGrammar(ExpressionGrammar const& expression);
    AssertGrammar(AssertGrammar const&) = delete;
    AssertGrammar& operator=(AssertGrammar const&) = delete;

    syntax::Symbols<lang::core::AssertType> mAssertTypes;
    syntax::Rule<lang::core::AssertType()> mAssertType;
    MessageIdGrammar mMessageIds;
    QuotedStringGrammar mQuotedStrings;
    OrnIdPathGrammar mOrnIdPaths;  // only its identifier rule is used
    syntax::Rule<Assert()> mAssert;
};

class AssertListGrammar : public syntax::Grammar<Vector<Assert>()> {
public:
    explicit AssertListGrammar(ExpressionGrammar const& expression);
    AssertListGrammar(AssertListGrammar const&) = delete;
    AssertListGrammar& operator=(AssertListGrammar const&) = delete;

    AssertGrammar mAsserts;
    syntax::Rule<Vector<Assert>()> mAssertList;
};

}  // namespace core
}  // namespace mf
