#pragma once
// The end of a word: matches, reading nothing, where no identifier character follows. Where
// one does (the "a" of "12abc"), that character is where the text goes wrong: it notes an
// operator as expected there, the word being complete.
#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"

namespace mf {
namespace core {
namespace syntax {

struct WordEnd : qi::primitive_parser<WordEnd> {
    template <typename Context, typename It> struct attribute { using type = qi::unused_type; };

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context&, SkipperType const&, Attribute&) const {
        if (first == last || !is_identifier_char(*first)) return true;
        note_expected(first, Expected::operator_);
        return false;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("word-end"); }
};

inline boost::proto::terminal<WordEnd>::type const word_end{WordEnd()};

}  // namespace syntax
}  // namespace core
}  // namespace mf
