// The length limit of names in value paths (the other path cases are in tests/corpus/paths.txt).
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"
#include "nuvo/MessageException.hpp"

namespace {

TEST(PathErrors, NamesOfMoreThan63BytesAreRejectedByTheKernel) {
    EXPECT_TRUE(mftest::fails_with<nuvo::InvalidOrnId>(std::string(64, 'a')));
    EXPECT_TRUE(mftest::parses_to(std::string(63, 'a'), std::string(63, 'a')));
}

}  // namespace
