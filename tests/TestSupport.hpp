#pragma once
// Small helpers shared by the test files: long texts of repeated pieces, and running a test
// body on a thread with a stack of a chosen size.
#include <cstddef>
#include <functional>
#include <string>

namespace mftest {

// `piece` written `n` times.
std::string repeat(std::string const& piece, std::size_t n);

// Runs `body` on a new thread whose stack is `bytes` large, and waits for it.
void on_stack_of(std::size_t bytes, std::function<void()> body);

}  // namespace mftest
