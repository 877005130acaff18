#pragma once
// Small helpers shared by the test files: long texts of repeated pieces, running a test
// body on a thread with a stack of a chosen size, and texts that hold every kind of node.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace mftest {

// `piece` written `n` times.
std::string repeat(std::string const& piece, std::size_t n);

// Runs `body` on a new thread whose stack is `bytes` large, and waits for it.
void on_stack_of(std::size_t bytes, std::function<void()> body);

// Expressions that together hold every kind of node, as operand and with operands, and the
// parts that the tree views show as nodes of their own (function literals, assertions).
std::vector<char const*> const& every_kind_texts();

}  // namespace mftest
