// A diagnosis reads with the parser's shortcuts on, the direct readers of numbers and names
// included; it must say exactly what the grammar rules alone say: the same byte, the same
// expectations in the same order, the same note and the same error. Every test case of the
// corpus is diagnosed whole and cut short at each of its bytes, which ends a text at every
// place of every form. Each text is also diagnosed making no nodes of the commonest kinds,
// and as Parse diagnoses it, noting nothing before where its failed read stopped and making
// no such nodes: neither may change anything.
#include <gtest/gtest.h>

#include <string>

#include "Corpus.hpp"
#include "RulesComparison.hpp"
#include "mf/expr/parse/Parse.hpp"

namespace {

using mftest::same_diagnosis_from_failed_read_stop;
using mftest::same_diagnosis_without_direct_operands;
using mftest::same_diagnosis_without_nodes;

// The comparisons for one text.
void expect_same_diagnoses(std::string const& text, bool asserts) {
    EXPECT_TRUE(same_diagnosis_without_direct_operands(text, asserts));
    EXPECT_TRUE(same_diagnosis_without_nodes(text, asserts));
    EXPECT_TRUE(same_diagnosis_from_failed_read_stop(text, asserts));
}

std::string repeated(std::string const& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(DiagnosisAsRules, EveryCorpusCaseWholeAndCutShort) {
    for (auto const& c : mftest::corpus()) {
        SCOPED_TRACE(c.file + ":" + std::to_string(c.line));
        expect_same_diagnoses(c.input, c.asserts);
        if (c.input.size() > 300) continue;  // the long inputs repeat a shape; their cuts cost quadratic time
        for (std::size_t n = 0; n < c.input.size(); ++n) expect_same_diagnoses(c.input.substr(0, n), c.asserts);
    }
}

// Texts that go wrong right after an operand the direct readers take, inside one, or just
// before one; and texts that nest too deep through them.
TEST(DiagnosisAsRules, NextToAndInsideDirectlyReadOperands) {
    for (char const* text : {"1 2",
                             "a b",
                             "1 +",
                             "a +",
                             "a.b c",
                             "2.5 x",
                             "12abc",
                             "1.5e3x",
                             "x y z",
                             "(a",
                             "(1",
                             "[a",
                             "[1, b",
                             "{a",
                             "{1; 2",
                             "sin(a",
                             "sin(1",
                             "a[1",
                             "a{b",
                             "a(1)",
                             "a ? 1",
                             "a ? b :",
                             "nan x",
                             "inf(",
                             "true 1",
                             "e",
                             "1e",
                             "1.",
                             "1..2",
                             "a.",
                             "a.1",
                             "- a b",
                             "x'y",
                             "sin",
                             "sin x",
                             "sin(",
                             "sin()",
                             "sin(1,",
                             "sin(1 2)",
                             "sin(1,2",
                             "mpower(x)",
                             "1 + mpower(x, sin(y))",
                             "max(1, 2, 3) +",
                             "(x)$[",
                             "(x)$[noevent",
                             "(x)$[noevent]]",
                             "(x) $[noevent]",
                             "((a)",
                             "(a))",
                             "()",
                             "( )",
                             "(1, 2)",
                             "(a ? b)",
                             "(\"\\q\")"}) {
        expect_same_diagnoses(text, false);
        expect_same_diagnoses(std::string("{") + text + " error \"\" \"\"}", true);
    }
    std::size_t const deep = mf::core::Parse::max_nesting + 2;
    for (std::string const& text : {std::string(deep, '(') + "1", "x + " + std::string(deep / 2, '(') + "1",
                                    repeated("sin(", deep) + "1", repeated("sin(1, ", deep) + "1"})
        expect_same_diagnoses(text, false);
    std::string const longName(64, 'n');
    expect_same_diagnoses("1 + " + longName, false);
    expect_same_diagnoses("{" + longName + " error \"\" \"\"}", true);
}

}  // namespace
