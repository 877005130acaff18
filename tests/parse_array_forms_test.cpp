// The messages of colon's bound-count errors (the array form cases are in
// tests/corpus/array_forms.txt).
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"

namespace {

// The node exists with two or three bounds only.
TEST(ColonBounds, OtherCountsNameKeywordAndCount) {
    struct Wrong {
        char const* text;
        char const* message;
    };
    for (Wrong w : {Wrong{"colon<1>", "colon takes 2 or 3 operands, 1 given"},
                    Wrong{"colon<1,2,3,4>", "colon takes 2 or 3 operands, 4 given"},
                    Wrong{"colon < 1 , 2 , 3 , 4 , 5 >", "colon takes 2 or 3 operands, 5 given"}}) {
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

}  // namespace
