#pragma once
// Ordered choice among rules, skipping those that cannot start with the next character.
// Each alternative is listed with the characters its first piece can match; the rules whose
// set holds the next character (after white space) are tried in their order, so the result
// is exactly that of trying every alternative in order, only without the attempts that
// would fail on the first character.
#include <bitset>
#include <string>
#include <vector>

#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"

namespace mf {
namespace core {
namespace syntax {

using FirstChars = std::bitset<256>;

// The first character of a literal text (every character when the text is empty).
FirstChars first_of(std::string const& text);
// The first characters of any of the texts.
FirstChars first_of(std::vector<std::string> const& texts);
FirstChars chars(std::string const& set);
FirstChars letters();
FirstChars digits();

struct Alternative {
    FirstChars starts;
    Rule<Expression()> const* rule;
};

class Dispatch : public qi::primitive_parser<Dispatch> {
public:
    template <typename Context, typename It>
    struct attribute {
        using type = Expression;
    };

    explicit Dispatch(std::vector<Alternative> alternatives) : mAlternatives(std::move(alternatives)) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        qi::skip_over(first, last, skipper);
        if (first != last) {
            unsigned char const c = static_cast<unsigned char>(*first);
            for (auto const& alternative : mAlternatives)
                if (alternative.starts[c] && alternative.rule->parse(first, last, context, skipper, attr)) return true;
        }
        note_expected(first, "an operand");
        return false;
    }

    template <typename Context>
    qi::info what(Context&) const {
        return qi::info("primary-expression");
    }

private:
    std::vector<Alternative> mAlternatives;
};

}  // namespace syntax
}  // namespace core
}  // namespace mf
