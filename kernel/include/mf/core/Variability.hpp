#pragma once
// Variabilities and floating-point types, with their printed names.
#include <iosfwd>
#include <string>

#include "mf/kernel/Export.hpp"

namespace mf {
namespace core {

namespace variability {
enum Id : unsigned { constant = 0, parameter = 1, discrete = 2, continuous = 3, inherited = 4 };
constexpr unsigned count = 5;
MFKERNEL_EXPORT std::string const& name(Id id);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Id id);
}  // namespace variability

enum FpType : unsigned { Double = 0, Single = 1 };
constexpr unsigned fp_type_count = 2;
MFKERNEL_EXPORT std::string const& name(FpType type);  // "double", "single"
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, FpType type);

}  // namespace core
}  // namespace mf
