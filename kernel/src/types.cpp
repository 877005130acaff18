// Element type names and array sizes.
#include <array>
#include <ostream>
#include <stdexcept>

#include "lang/core/Types.hpp"

namespace lang {
namespace core {

namespace type {
std::string const& name(Id id) {
    // Indexed by the value of the id, so the order here must match that of the enumerators.
    static std::array<std::string const, count> const names{"double", "int32", "uint64", "boolean"};
    // As unsigned, a negative id becomes a large number, so one comparison covers both ends.
    if (static_cast<unsigned>(id) >= count) throw std::out_of_range("no element type with this id");
    return names[id];
}
std::ostream& operator<<(std::ostream& out, Id id) { return out << name(id); }
}  // namespace type

bool ArraySize::element_count(unsigned long& count) const {
    unsigned long n = 1;
    // Overflow is only noted, because a later zero still makes the product 0: extents 2^63, 4, 0
    // give 0 and true. When the result is false, `count` is left untouched; without extents it is
    // 1.
    bool overflow = false;
    for (unsigned long e : extents()) {
        if (e == 0) {
            count = 0;
            return true;
        }
        if (__builtin_mul_overflow(n, e, &n)) overflow = true;
    }
    if (overflow) return false;
    count = n;
    return true;
}

std::ostream& operator<<(std::ostream& out, ArraySize const& size) {
    if (size.size() == 0) return out << "(no dimensions)";
    bool first = true;
    for (unsigned long e : size) {
        if (!first) out << 'x';
        out << std::to_string(e);
        first = false;
    }
    return out;
}

}  // namespace core
}  // namespace lang
