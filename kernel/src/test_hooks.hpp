#pragma once
// Hooks for the tests of failure handling; not installed, and no other code calls them.
namespace lang {
namespace core {
namespace test_hooks {
// The next write of an op::Id
// to a stream (lang::core::op::operator<<) writes nothing and sets failbit on the stream instead, then
// writes go back to normal. So boost::lexical_cast<std::string>(id) throws
// boost::bad_lexical_cast once, as it does while the parser fills its table of operator
// names. While the hook is not armed, a write costs one relaxed atomic load more.
void fail_next_name_print();
}  // namespace test_hooks
}  // namespace core
}  // namespace lang
