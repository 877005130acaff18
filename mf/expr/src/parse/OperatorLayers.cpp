// The level lookup of the precedence climb, the suffix nodes and the tag nodes.
#include "mf/expr/parse/impl/OperatorLayers.hpp"

#include <algorithm>

namespace mf {
namespace core {
namespace syntax {

namespace {

using Expressions1 = lang::core::tmpl::Expressions1<Expression>;

// Prepares the infix operator tables for lookup by first byte and makes the nodes for suffixes,
// tags and array conversions. InfixLevels files each spelling once, at construction, with its
// level and operand counts. apply_suffix picks the node by the kind of suffix and moves the base
// expression into it, so a chain of suffixes is built by passing each result in as the next base.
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
    Expression operator()(PostfixOpSuffix& s) const { return make_operator(s.id, Expressions1(std::move(base))); }
};

}  // namespace

InfixLevels::InfixLevels(std::vector<OperatorTable const*> const& tables) : mSize(tables.size()) {
    for (std::size_t level = 0; level < tables.size(); ++level) {
        std::vector<Spelling> spellings;
        tables[level]->for_each([&](std::string const& text, lang::core::op::Id id) {
            // The level is kept in one byte, so at most 256 tables fit: level 256 would wrap to 0.
            spellings.push_back(Spelling{static_cast<unsigned char>(level), id, text, takes_one_operand(id),
                                         takes_two_operands(id), lang::core::op::folds_right(id)});
            mLongest = std::max(mLongest, text.size());
        });
        // Longer spellings come first, so that "<=" is met before "<" within a level. Equal
        // lengths keep their table order.
        std::stable_sort(spellings.begin(), spellings.end(),
                         [](Spelling const& a, Spelling const& b) { return a.text.size() > b.text.size(); });
        for (auto const& spelling : spellings) {
            // An empty spelling has no first byte, so it is filed under all 256 and marks each as
            // a possible start. Levels are filed in ascending order, so a list holds lower levels
            // first.
            for (std::size_t c = 0; c < 256; ++c)
                if (spelling.text.empty() || static_cast<unsigned char>(spelling.text[0]) == c) {
                    mStartingWith[c].push_back(spelling);
                    mStarts[c] = true;
                }
        }
    }
}

Expression make_tag(Expression const& operand, TagData const& data) { return Expression::make<Tag>(operand, data); }

Expression make_to_array(Expression&& operand) { return Expression::make<ToArray>(std::move(operand)); }

Expression apply_suffix(Expression base, Suffix suffix) { return boost::apply_visitor(SuffixNode(base), suffix); }

}  // namespace syntax
}  // namespace core
}  // namespace mf
