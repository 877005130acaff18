#pragma once
// A semantic action that makes an Expression of whatever node a form has built.
#include <boost/phoenix/function.hpp>

#include "mf/core/Expression.hpp"

namespace mf {
namespace core {
namespace syntax {

struct ToExpressionImpl {
    template <typename Node> Expression operator()(Node& node) const { return Expression(std::move(node)); }
};

boost::phoenix::function<ToExpressionImpl> const toExpression;

}  // namespace syntax
}  // namespace core
}  // namespace mf
