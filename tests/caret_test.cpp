// The caret picture the tool draws under a syntax error.
#include <gtest/gtest.h>

#include "tools/Caret.hpp"

namespace {

// Each case runs one malformed text through diagnose and caret_picture and compares the whole
// drawing, so source line, padding, caret and message must match exactly. One test body serves the
// whole table of text and picture pairs.
struct Picture {
    std::string input;
    std::string picture;
};

// GoogleTest finds this by argument-dependent lookup and shows a case by its input alone.
std::ostream& operator<<(std::ostream& out, Picture const& p) { return out << p.input; }

class Caret : public ::testing::TestWithParam<Picture> {};

TEST_P(Caret, StandsUnderTheByteWhereTheParseStopped) {
    auto const& c = GetParam();
    EXPECT_EQ(mf::tools::caret_picture(c.input, mf::core::diagnose(c.input)), c.picture);
}

// Only the line with the error is drawn: "a +\n  (b\n" loses its first line, and four spaces put
// the caret just past b. A tab before the error recurs in the padding, keeping the caret aligned
// at any tab width.
INSTANTIATE_TEST_SUITE_P(
    AcrossTheLanguage, Caret,
    ::testing::Values(Picture{"der<1>(a.b + 2", "der<1>(a.b + 2\n              ^ expected \")\" or an operator\n"},
                      Picture{"a b", "a b\n  ^ expected an operator or the end of the text\n"},
                      Picture{"a\tb", "a\tb\n \t^ expected an operator or the end of the text\n"},
                      Picture{"1 + * 2", "1 + * 2\n    ^ expected an operand\n"},
                      Picture{"eye<int32, 3 x", "eye<int32, 3 x\n             ^ expected \",\" or \">\"\n"},
                      Picture{"(x)$[noevent]]",
                              "(x)$[noevent]]\n             ^ expected an operator or the end of the text\n"},
                      Picture{"a +\n  (b\n", "  (b\n    ^ expected \")\" or an operator\n"},
                      Picture{"f(1)", "f(1)\n   ^ expected \",\"\n"},
                      Picture{"a +\n sin(", " sin(\n     ^ expected an operand or an index\n"},
                      Picture{"", "\n^ expected an operand\n"}));

}  // namespace
