#pragma once
// Identifiers: a letter, then letters, digits and underscores.
#include <boost/range/iterator_range.hpp>

#include "mf/expr/parse/impl/Common.hpp"
#include "nuvo/OrnId.hpp"

namespace mf {
namespace core {

struct OrnIdGrammar : syntax::Grammar<nuvo::OrnId()> {
    OrnIdGrammar();
    syntax::Rule<boost::iterator_range<syntax::Iterator>()> mOrnIdText;
    syntax::Rule<nuvo::OrnId()> mOrnId;
};

}  // namespace core
}  // namespace mf
