#pragma once
// Variabilities and floating-point types, with their printed names.
#include <iosfwd>
#include <string>

namespace mf {
namespace core {

namespace variability {
enum Id : unsigned { constant = 0, parameter = 1, discrete = 2, continuous = 3, inherited = 4 };
constexpr unsigned count = 5;
std::string const& name(Id id);
std::ostream& operator<<(std::ostream& out, Id id);
}  // namespace variability

enum FpType : unsigned { Double = 0, Single = 1 };
constexpr unsigned fp_type_count = 2;
std::string const& name(FpType type);  // "double", "single"
std::ostream& operator<<(std::ostream& out, FpType type);

}  // namespace core
}  // namespace mf
