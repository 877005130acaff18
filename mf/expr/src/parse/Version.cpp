#include "mf/expr/Version.hpp"

namespace mf {
namespace expr {

char const* version() noexcept { return MFEXPRPARSE_VERSION_STRING; }

}  // namespace expr
}  // namespace mf
