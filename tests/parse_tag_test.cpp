// Tagged expressions "(x)$[data]": the seven kinds of tag data, and source origins.
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"

namespace {

using mftest::Case;
using mftest::parses_to;

// The four suites below share this fixture; each Case gives a text and the canonical form it must
// print as. In the origin cases the narrowing can be followed by hand: 4294967297 is 2^32 + 1 and
// prints as 1, 8589934593 is 2 * 2^32 + 1 and also prints as 1, and 18446744073709551615, all 64
// bits set, leaves 4294967295. In the last four positions that same number comes back unchanged.
class TaggedExpression : public ::testing::TestWithParam<Case> {};

// The printed form also shows what the tag attached to. Redundant parentheses disappear, so
// "((x))$[noevent]" prints with one pair, but a conditional prints its own pair inside the tag's.
// "-(5)$[noevent]" stays a uminus, because a tagged 5 is no longer a plain constant that the sign
// could be folded into. In "(x)$[noevent][timerep]" only the first bracket is a tag; the second is
// an ordinary index holding the string "timerep".
TEST_P(TaggedExpression, BuildsTheTag) { EXPECT_TRUE(parses_to(GetParam().input, GetParam().expected)); }

// One text or more for each kind of data: three bare words, a source origin, a list of origins in
// "<...>", require with its five accepted words, and noasserts with its two. The inputs are
// already canonical apart from the blanks after commas, which printing adds. The origin's odd
// closing "})}" is part of the notation: the range opens with "[" and ends with ")". In a list,
// the commas between origins may be left out on input but are always printed.
INSTANTIATE_TEST_SUITE_P(DataKinds, TaggedExpression,
                         ::testing::Values(Case{"(x)$[noevent]", "(x)$[noevent]"},
                                           Case{"(x)$[timerep]", "(x)$[timerep]"},
                                           Case{"(x)$[transition]", "(x)$[transition]"},
                                           Case{"(x)$[{null}]", "(x)$[{null}]"},
                                           Case{"(x)$[{1,2,3,[{4,5},{6,7})}]", "(x)$[{1, 2, 3, [{4, 5}, {6, 7})}]"},
                                           Case{"(x)$[<{null}, {null}>]", "(x)$[<{null}, {null}>]"},
                                           Case{"(x)$[require<constant>]", "(x)$[require<constant>]"},
                                           Case{"(x)$[require<parameter>]", "(x)$[require<parameter>]"},
                                           Case{"(x)$[require<discrete>]", "(x)$[require<discrete>]"},
                                           Case{"(x)$[require<continuous>]", "(x)$[require<continuous>]"},
                                           Case{"(x)$[require<inherited>]", "(x)$[require<inherited>]"},
                                           Case{"(x)$[noasserts<double>]", "(x)$[noasserts<double>]"},
                                           Case{"(x)$[noasserts<single>]", "(x)$[noasserts<single>]"}));

// Blanks may stand anywhere except inside ")$[".
INSTANTIATE_TEST_SUITE_P(Spacing, TaggedExpression,
                         ::testing::Values(Case{"( x )$[ noevent ]", "(x)$[noevent]"},
                                           Case{"(x)$[require < continuous >]", "(x)$[require<continuous>]"},
                                           Case{"(x)$[ require<continuous> ]", "(x)$[require<continuous>]"},
                                           Case{"(x)$[noasserts < single >]", "(x)$[noasserts<single>]"},
                                           Case{"(x)$[ {null} ]", "(x)$[{null}]"},
                                           Case{"\t(\tx\n)$[\ttimerep\n]", "(x)$[timerep]"}));

// The tag belongs to the primary, so suffixes and operators apply to the tagged expression.
INSTANTIATE_TEST_SUITE_P(Nesting, TaggedExpression,
                         ::testing::Values(Case{"((x)$[noevent])$[timerep]", "((x)$[noevent])$[timerep]"},
                                           Case{"(((x)$[noevent]))$[timerep]", "((x)$[noevent])$[timerep]"},
                                           Case{"((x))$[noevent]", "(x)$[noevent]"},
                                           Case{"(x + 1)$[noevent] * 2", "mtimes((plus(x, 1))$[noevent], 2)"},
                                           Case{"(x)$[noevent]'", "transpose((x)$[noevent])"},
                                           Case{"(x)$[noevent][1]", "(x)$[noevent][1]"},
                                           Case{"(x)$[noevent][timerep]", "(x)$[noevent][\"timerep\"]"},
                                           Case{"(a ? b : c)$[noevent]", "((a ? b : c))$[noevent]"},
                                           Case{"(-1)$[noevent]", "(-1)$[noevent]"},
                                           Case{"(-5)$[noevent][1]", "(-5)$[noevent][1]"},
                                           Case{"-(5)$[noevent]", "uminus((5)$[noevent])"}));

// The first three numbers keep their value modulo 2^32, the last four all 64 bits. The null
// origin is not the origin of seven zeros.
INSTANTIATE_TEST_SUITE_P(
    Origins, TaggedExpression,
    ::testing::Values(
        Case{"(x)$[{ 1 , 2 , 3 , [{ 4 , 5 }, { 6 , 7 })}]", "(x)$[{1, 2, 3, [{4, 5}, {6, 7})}]"},
        Case{"(x)$[{0,0,0,[{0,0},{0,0})}]", "(x)$[{0, 0, 0, [{0, 0}, {0, 0})}]"},
        Case{"(x)$[{4294967296,0,0,[{0,0},{0,0})}]", "(x)$[{0, 0, 0, [{0, 0}, {0, 0})}]"},
        Case{"(x)$[{4294967297,4294967295,8589934593,[{0,0},{0,0})}]", "(x)$[{1, 4294967295, 1, [{0, 0}, {0, 0})}]"},
        Case{"(x)$[{18446744073709551615,0,0,[{0,0},{0,0})}]", "(x)$[{4294967295, 0, 0, [{0, 0}, {0, 0})}]"},
        Case{"(x)$[{0,0,0,[{18446744073709551615,0},{4294967296,18446744073709551615})}]",
             "(x)$[{0, 0, 0, [{18446744073709551615, 0}, {4294967296, 18446744073709551615})}]"},
        Case{"(x)$[<{null}>]", "(x)$[<{null}>]"},
        Case{"(x)$[<{null},{1,2,3,[{4,5},{6,7})}>]", "(x)$[<{null}, {1, 2, 3, [{4, 5}, {6, 7})}>]"},
        Case{"(x)$[<{null} {null}>]", "(x)$[<{null}, {null}>]"}, Case{"(x)$[<{null}{null}>]", "(x)$[<{null}, {null}>]"},
        Case{"(x)$[< {null} , {null} {1,2,3,[{4,5},{6,7})} >]",
             "(x)$[<{null}, {null}, {1, 2, 3, [{4, 5}, {6, 7})}>]"}));

// Takes bare texts, since there is no tree to compare with. Both suites below use it, one for the
// tag words and their brackets, the other for the stricter spelling of origins. Several entries
// differ from an accepted text by a single character or blank, so loosening the grammar slightly
// is likely to turn one of them into a failure of this test.
class NotATag : public ::testing::TestWithParam<std::string> {};

// Only the exception type is asked for, not the message or the offset. The words are case
// sensitive and must match whole, so "NoEvent" and "noeventx" both fail, and a tag needs a
// parenthesised expression before it, which rules out "x$[noevent]". Origin numbers may be reduced
// modulo 2^32 but must first fit 64 bits: 18446744073709551615 is read, while 18446744073709551616
// is a syntax error, as are signs and fractions. List commas are optional, yet a leading, trailing
// or doubled one is refused, and so is an empty list.
TEST_P(NotATag, IsASyntaxError) { EXPECT_TRUE(mftest::fails_with<lang::core::SyntaxError>(GetParam())); }

// A tag that does not match leaves "(x)" read as a parenthesised expression and the rest unread.
INSTANTIATE_TEST_SUITE_P(
    RejectedTags, NotATag,
    ::testing::Values("(x) $[noevent]", "(x)$ [noevent]", "(x)$[noevent", "(x)$[]", "(x)$[ ]", "(x)$[noevent timerep]",
                      "(x)$[noevent, timerep]", "(x)$[noevent noevent]", "(x)$[unknown]", "(x)$[noeventx]",
                      "(x)$[NoEvent]", "(x)$[requirecontinuous]", "(x)$[require<fixed>]", "(x)$[require<Continuous>]",
                      "(x)$[require<continuousx>]", "(x)$[Require<continuous>]", "(x)$[require<>]", "(x)$[require]",
                      "(x)$[noasserts]", "(x)$[noasserts<float>]", "(x)$[noassertssingle]", "(x)$[noasserts<double]",
                      "(x)$[x]", "(x)$[1]", "x$[noevent]", "()$[noevent]"));

// Blanks must not split "[{", "}," or "})}", nor stand inside "{null}".
INSTANTIATE_TEST_SUITE_P(
    RejectedOrigins, NotATag,
    ::testing::Values("(x)$[{1,2,3,[ {4,5},{6,7})}]", "(x)$[{1,2,3,[{4,5} ,{6,7})}]", "(x)$[{1,2,3,[{4,5},{6,7}) }]",
                      "(x)$[{1,2,3,[{4,5},{6,7}]}]", "(x)$[{1,2,3,[{4,5},{6,7})]", "(x)$[{1,2,3,[{4,5},{6})}]",
                      "(x)$[{1,2,[{4,5},{6,7})}]", "(x)$[{ null}]", "(x)$[{null }]", "(x)$[{NULL}]", "(x)$[{Null}]",
                      "(x)$[{18446744073709551616,0,0,[{0,0},{0,0})}]",
                      "(x)$[{0,0,0,[{18446744073709551616,0},{0,0})}]", "(x)$[{-1,0,0,[{0,0},{0,0})}]",
                      "(x)$[{0,0,0,[{0,0},{0,-1})}]", "(x)$[{0,0,0,[{0,0},{0,1.5})}]", "(x)$[<>]", "(x)$[< >]",
                      "(x)$[<{null},>]", "(x)$[<,{null}>]", "(x)$[<{null},,{null}>]", "(x)$[<{null}]",
                      "(x)$[{null}{null}]", "(x)$[{null}, {null}]"));

}  // namespace
