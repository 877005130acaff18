#pragma once
// Assertion types.
#include <iosfwd>
#include <string>
#include <vector>

#include "mf/kernel/Export.hpp"

namespace lang {
namespace core {

enum class AssertType : unsigned { Error = 0, Warning = 1, Info = 2 };
// All assertion types, in id order.
MFKERNEL_EXPORT std::vector<AssertType> const& assert_types();
MFKERNEL_EXPORT std::string const& name(AssertType type);  // "error", "warning", "info"
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, AssertType type);

}  // namespace core
}  // namespace lang
