#pragma once
// A suffix after a primary expression, read before the expression it applies to is known:
// x#[i] (block index), x@[i, j] (array index), x[i, j] (scalar index), x{n} (extract) and a
// postfix operator such as x'.
#include <boost/variant.hpp>

#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"

namespace mf {
namespace core {
namespace syntax {

struct BlockIndexSuffix {
    Expression index;
};
struct ArrayIndexSuffix {
    lang::core::tmpl::Expressions<Expression> indices;
};
struct ScalarIndexSuffix {
    lang::core::tmpl::Expressions<Expression> indices;
};
struct ExtractSuffix {
    unsigned long count = 0;
};
struct PostfixOpSuffix {
    lang::core::op::Id id{};
};

using Suffix = boost::variant<BlockIndexSuffix, ArrayIndexSuffix, ScalarIndexSuffix, ExtractSuffix, PostfixOpSuffix>;

// The node of the suffix over `base`. A postfix operator is never evaluated on a constant.
Expression apply_suffix(Expression base, Suffix suffix);

}  // namespace syntax
}  // namespace core
}  // namespace mf
