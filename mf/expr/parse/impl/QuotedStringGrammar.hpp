#pragma once
// Quoted strings: "..." where \" stands for a quote; the escapes are decoded by the
// language core.
#include <string>

#include "lang/core/QuotedString.hpp"
#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {

struct QuotedStringGrammar : syntax::Grammar<lang::core::BasicQuotedString<std::u16string>()> {
    QuotedStringGrammar();
    syntax::Rule<syntax::qi::unused_type()> mQuotedText;  // matches only: the decoding reads the raw text
    syntax::Rule<lang::core::BasicQuotedString<std::u16string>()> mQuotedString;
};

}  // namespace core
}  // namespace mf
