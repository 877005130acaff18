#pragma once
// Assertion types.
#include <iosfwd>
#include <string>
#include <vector>

namespace lang {
namespace core {

enum class AssertType : unsigned { Error = 0, Warning = 1, Info = 2 };
// All assertion types, in id order.
std::vector<AssertType> const& assert_types();
std::string const& name(AssertType type);  // "error", "warning", "info"
std::ostream& operator<<(std::ostream& out, AssertType type);

}  // namespace core
}  // namespace lang
