#pragma once
// The matrix literal [a, b; c, d] of scalars, read in one pass into one array buffer
// (MatrixBuilder) instead of by the rule that makes every element an array of its own. Its
// elements are read by the plain-number reader, or where that does not take them by the
// scalar-literal rule itself, and the punctuation as the rule reads it, so that it succeeds
// and fails exactly where the rule does and gives the rule's result. Where the direct readers
// stand aside (the rules-only reading, and diagnoses, which note what the rules expect) the
// rule reads instead.
#include <functional>

#include "lang/core/Constant.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/FastOperands.hpp"
#include "mf/expr/parse/impl/MatrixBuilder.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"

namespace mf {
namespace core {
namespace syntax {

// Whether the matrix literal is read by the direct builder rather than by its rule.
inline bool direct_matrix_on() { return state().fastReaders; }

template <typename ScalarRule, typename MatrixRule> struct DirectMatrix
    : qi::primitive_parser<DirectMatrix<ScalarRule, MatrixRule>> {
    template <typename Context, typename It> struct attribute { using type = lang::core::Constant; };

    DirectMatrix(ScalarRule const& scalar, MatrixRule const& byElements) : mScalar(scalar), mByElements(byElements) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        if (!direct_matrix_on()) return mByElements.get().parse(first, last, context, skipper, attr);
        It p = first;
        qi::skip_over(p, last, skipper);
        if (p == last || *p != '[') return false;
        ++p;
        MatrixBuilder builder;
        for (;;) {
            lang::core::ScalarConstant element;
            qi::skip_over(p, last, skipper);
            if (!read_plain_scalar(p, last, true, element) && !mScalar.get().parse(p, last, context, skipper, element))
                return false;
            builder.add(element);
            qi::skip_over(p, last, skipper);
            if (p == last) return false;
            char const c = *p++;
            if (c == ',') continue;
            if (c != ';' && c != ']') return false;
            builder.end_row();
            if (c == ']') break;
        }
        attr = builder.finish();
        first = p;
        return true;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("matrix-constant"); }

    std::reference_wrapper<ScalarRule const> mScalar;
    std::reference_wrapper<MatrixRule const> mByElements;
};

template <typename ScalarRule, typename MatrixRule>
typename boost::proto::terminal<DirectMatrix<ScalarRule, MatrixRule>>::type direct_matrix(
    ScalarRule const& scalar, MatrixRule const& byElements) {
    return {DirectMatrix<ScalarRule, MatrixRule>(scalar, byElements)};
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
