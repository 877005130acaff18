#include "TestSupport.hpp"

#include <gtest/gtest.h>

#include "fuzz/LargeStack.hpp"

namespace mftest {

std::string repeat(std::string const& piece, std::size_t n) {
    std::string text;
    text.reserve(piece.size() * n);
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
}

void on_stack_of(std::size_t bytes, std::function<void()> body) { ASSERT_TRUE(mffuzz::run_on_stack(bytes, body)); }

}  // namespace mftest
