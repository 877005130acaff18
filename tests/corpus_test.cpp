// The cases of tests/corpus/*.txt: each input parses to its canonical text (and pretty text, when
// the case gives one) and reads back, or raises its exception and leaves the output as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Corpus.hpp"
#include "ParseCheck.hpp"

namespace {

using mftest::CorpusCase;

TEST(CorpusFiles, AreWellFormed) {
    for (std::string const& problem : mftest::corpus_problems()) ADD_FAILURE() << problem;
    EXPECT_FALSE(mftest::corpus().empty());
}

class Corpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(Corpus, Case) {
    CorpusCase const& c = GetParam();
    SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + ": " + c.name);
    if (!c.error.empty()) {
        EXPECT_TRUE(c.asserts ? mftest::asserts_fail_with_type(c.input, c.error)
                              : mftest::fails_with_type(c.input, c.error));
        return;
    }
    EXPECT_TRUE(c.asserts ? mftest::asserts_parse_to(c.input, c.expected) : mftest::parses_to(c.input, c.expected));
    if (!c.pretty.empty()) {
        EXPECT_TRUE(c.asserts ? mftest::asserts_pretty_is(c.input, c.pretty) : mftest::pretty_is(c.input, c.pretty));
    }
}

// "operators_12" for the case at line 12 of operators.txt.
std::string test_name(::testing::TestParamInfo<CorpusCase> const& info) {
    std::string name = info.param.file.substr(0, info.param.file.rfind('.')) + "_" + std::to_string(info.param.line);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, Corpus, ::testing::ValuesIn(mftest::corpus()), test_name);

}  // namespace
