#pragma once
// The open operator chains of a precedence climb. Every level that has taken an operator
// and is not finished holds its first operand and its (operator, operand) pairs; the
// tightest level is on top. The operand read last is held by the caller until the next
// operator shows which chain it belongs to.
#include <cstddef>
#include <utility>

#include <boost/container/small_vector.hpp>

#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Operators.hpp"

namespace mf {
namespace core {
namespace syntax {

class ChainStack {
public:
    // Level `level` took operator `id` after `current` and then read `next`. Tighter chains
    // end here: each becomes one operand of the chain above it.
    void take(unsigned char level, lang::core::op::Id id, Expression& current, Expression next) {
        while (!mChains.empty() && mChains.back().level < level) close_top(current);
        if (!mChains.empty() && mChains.back().level == level) {
            mPairs.emplace_back(mChains.back().pending, std::move(current));
            mChains.back().pending = id;
        } else {
            mChains.push_back(Chain{level, id, std::move(current), mPairs.size()});
        }
        current = std::move(next);
    }

    // Ends every chain; `current` becomes the whole result.
    void close_all(Expression& current) {
        while (!mChains.empty()) close_top(current);
    }

private:
    struct Chain {
        unsigned char level;
        lang::core::op::Id pending;  // the operator waiting for its right operand
        Expression first;
        std::size_t begin;  // its first pair in mPairs
    };

    void close_top(Expression& current) {
        Chain& chain = mChains.back();
        mPairs.emplace_back(chain.pending, std::move(current));
        current = fold_chain(std::move(chain.first), mPairs.data() + chain.begin, mPairs.size() - chain.begin);
        mPairs.erase(mPairs.begin() + static_cast<std::ptrdiff_t>(chain.begin), mPairs.end());
        mChains.pop_back();
    }

    boost::container::small_vector<Chain, 4> mChains;
    boost::container::small_vector<std::pair<lang::core::op::Id, Expression>, 8> mPairs;
};

}  // namespace syntax
}  // namespace core
}  // namespace mf
