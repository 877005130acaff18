// Inputs the fuzz targets (fuzz/fuzz_expression.cpp, fuzz/fuzz_asserts.cpp) have flagged, each
// run through both call operators with the checks the targets make (fuzz/FuzzCheck.hpp): only
// the library's own exceptions leave Parse, a failed parse leaves the output as it was, and a
// successful one prints a canonical text that reads back to an equal tree printing the same.
// Each input must also pass within the time the fuzzers allow one input, since some were
// flagged for taking too long.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "TestSupport.hpp"
#include "fuzz/FuzzCheck.hpp"

namespace {

struct Finding {
    char const* name;   // for the test's name: letters, digits and '_'
    std::string input;  // the minimised input, byte for byte
};

std::ostream& operator<<(std::ostream& out, Finding const& f) { return out << f.name; }

class FuzzFinding : public ::testing::TestWithParam<Finding> {};

TEST_P(FuzzFinding, PassesTheChecksOfBothTargetsInTime) {
    std::string const& input = GetParam().input;
    auto const start = std::chrono::steady_clock::now();
    EXPECT_EQ(mffuzz::check_expression(input), "");
    EXPECT_EQ(mffuzz::check_asserts(input), "");
    std::chrono::duration<double> const took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), mffuzz::seconds_per_input);
}

Finding const findings[] = {
    // Zero arrays once printed every element, so 23 bytes made a canonical text of 16 MB
    // (3.3 million elements) or of 25 MB (5 million); reading such texts back took minutes
    // under the sanitizers. Now they print as they were written.
    {"ZeroArrayOf3MillionElements", "array<double,329431,10>"},
    {"ZeroArrayOf5MillionElements", "array<double,100,50000>"},
    // A form that reads a sub-expression and then fails gives way to one that reads the same
    // text again (der<1>(x ... without ")" is then read as der < 1 > (x ...); nested, that
    // doubled the work at every level: 342 bytes took 25 s under the sanitizers, and each
    // further level of the second input about twice as long as the one before.
    {"FailedFormsNestedInFailedForms",
     "deer<1>(der<{1, der<1>(deer<1>(der<{1, der<1>(deer<1>(der<{1, der<1>(der<{1,{1, der<1>(der"
     "<1>(eer<1>(der<{1, der<1>(deer<1>(der<{1, der<1>(deer<1>(der<{1, der<1>(der<{1,{1, der<1>("
     "der<1>(der<{1,{1, 1>(der<{1, der<1>(der<{1,{1, der<1>(der<1>(der<{1,{1, der<1>lter<der<{1,"
     "{1, 1>(der<{1, der<1>(der<{1,{1, der<1>(der<1>(der<{1,{1, der<1>lter<{1n"},
    {"FortyNestedFailingDerivatives", mftest::repeat("der<1>(der<{1, ", 40) + "x"},
    // The same through suffixes: "assert minus [...]" fails without its assertion list and
    // gives way to the path "assertminus", whose suffix "[...]" was read before; 393 bytes of
    // such text took 25 s in the assertion-list target.
    {"FortyNestedFailingAssertions", "{" + mftest::repeat("[assertminus [assertif ", 40) + "x"},
    // The same through the forms of one primary expression: "assert x" without its list of
    // assertions gives way to the path "assert", and the operator layers then read the text
    // of x again, where the same failing forms start; 735 bytes of such text took 25 s under
    // the sanitizers, and each further level twice as long as the one before.
    {"FailedAssertionFormsBeforePaths",
     "-22 ^ -2 ^ \fassertUU-22 ^ -2 ^ \fassertUUUUUUUUUUUUUU-2 ^ \fassertUUUUUUUzzzzzzzzzzzzzzzzUU"
     "U ^ UUU3UUUUUUUUUUUUUUUUUUUUUUUU2 ^ -2 ^ \fassertUUUUUUUUUUUUUU-2 ^ \fassertUUMUUUUzzzzzzzzz"
     "zzzzzzzUUU ^ UUU3UUUUUUUUUUUUUUUUUUUUUUUUUUUUUU-2 ^ \fassertUUUUUUUUUUUUUU-2 ^ \fassertUUUUU"
     "UUUUUzzz2 ^ -2 ^ \fassertUUUUUUUUUUUUUU-2 ^ \fassertUUUUUUUzzzzzzzzzzzzzzzzUUU ^ UUU3UUUUUUU"
     "UUUUUUUUUUUUUUUUU2 ^ -2 ^ \fassertUUUUUUUUUUUUUU-2 ^ \fassertUUUUUUUzzzzzzzzzzzzzzzzUUU ^ UU"
     "U3UUUUUUUUUUUUUUUUUUUUUUUUUUUUUU-2 ^ \fassertUUUUUUUUUUUUUU-2 ^ \fassertUUUUUUUUUUzzzUUU ^ U"
     "UU3UUUUUUUUUUUU ^ UUU3UUUUUUUUUUUUUUUUUUUUUUUUUUUUUU-2 ^ \fassertUUUUUUUUUUUUUU-2 ^ \fassert"
     "UUUUUUUUUUzzzUUU ^ UUU3UUUUUUUUUUUUUUUUUUUUUUUUUUUUUU-2 ^ \fassertUUUUUUUUUUUUUU-2 ^ \fasser"
     "tUUUUUUUUUU ^ -2"},
    {"FortyNestedAssertionFormsBeforePaths", mftest::repeat("assert -2 ^ ", 40) + "x"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzFinding, ::testing::ValuesIn(findings),
                         [](::testing::TestParamInfo<Finding> const& info) { return std::string(info.param.name); });

}  // namespace
