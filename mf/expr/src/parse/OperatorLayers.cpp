// The level lookup of the precedence climb and the suffix nodes.
#include "mf/expr/parse/impl/OperatorLayers.hpp"

namespace mf {
namespace core {
namespace syntax {

namespace {

using Expressions1 = lang::core::tmpl::Expressions1<Expression>;

struct SuffixNode : boost::static_visitor<Expression> {
    Expression& base;
    explicit SuffixNode(Expression& b) : base(b) {}
    Expression operator()(BlockIndexSuffix& s) const {
        return Expression(BlockIndex(Expressions1{std::move(base), std::move(s.index)}));
    }
    Expression operator()(ArrayIndexSuffix& s) const {
        return Expression(ArrayIndex(std::move(base), Expressions1(s.indices)));
    }
    Expression operator()(ScalarIndexSuffix& s) const {
        return Expression(ScalarIndex(std::move(base), Expressions1(s.indices)));
    }
    Expression operator()(ExtractSuffix& s) const { return Expression(Extract(std::move(base), s.count)); }
    Expression operator()(PostfixOpSuffix& s) const { return make_operator(s.id, {std::move(base)}); }
};

}  // namespace

InfixLevels::InfixLevels(std::vector<OperatorTable const*> tables) : mTables(std::move(tables)) {
    for (std::size_t level = 0; level < mTables.size(); ++level) {
        std::array<bool, 256> starts{};
        mTables[level]->for_each([&](std::string const& spelling, lang::core::op::Id) {
            if (spelling.empty()) starts.fill(true);
            else starts[static_cast<unsigned char>(spelling[0])] = true;
        });
        for (std::size_t c = 0; c < 256; ++c)
            if (starts[c]) mStartingWith[c].push_back(static_cast<unsigned char>(level));
    }
}

Expression apply_suffix(Expression base, Suffix suffix) { return boost::apply_visitor(SuffixNode(base), suffix); }

}  // namespace syntax
}  // namespace core
}  // namespace mf
