// Temporal forms: the messages of operand count errors and of a period that is not positive.
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"
#include "nuvo/Positive.hpp"

namespace {

// The operand counts that no node exists for.
TEST(TemporalCounts, WrongCountNamesKeywordAndCount) {
    struct Wrong {
        char const* text;
        char const* message;
    };
    for (Wrong w : {Wrong{"integ(x, y, z)", "integ takes 1 or 2 operands, 3 given"},
                    Wrong{"integ(a, b, c, d, e)", "integ takes 1 or 2 operands, 5 given"},
                    Wrong{"delay(a)", "delay takes 3 or 4 operands, 1 given"},
                    Wrong{"delay(a, b)", "delay takes 3 or 4 operands, 2 given"},
                    Wrong{"delay(a, b, c, d, e)", "delay takes 3 or 4 operands, 5 given"}}) {
        EXPECT_TRUE(mftest::fails_with<lang::core::InvalidArgumentCount>(w.text));
        try {
            mf::core::Expression out;
            mf::core::Parse()(w.text, out);
            ADD_FAILURE() << w.text << " parsed";
        } catch (lang::core::InvalidArgumentCount const& e) {
            EXPECT_EQ(std::string(e.what()), w.message) << w.text;
        }
    }
}

// The exception of a period that is not positive (the cases are in tests/corpus/temporal.txt).
TEST(SamplePeriod, NonPositiveRaisesWithItsMessage) {
    EXPECT_TRUE(mftest::fails_with<nuvo::Positive<double>::NonPositiveValueFound>("sample(0, 0)"));
    try {
        mf::core::Expression out;
        mf::core::Parse()("sample(-0.0, 0)", out);
        ADD_FAILURE() << "sample(-0.0, 0) parsed";
    } catch (std::logic_error const& e) {
        EXPECT_STREQ(e.what(), "non-positive value found where a positive value was expected.");
    }
}

}  // namespace
