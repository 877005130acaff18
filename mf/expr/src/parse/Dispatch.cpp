// Character sets for the first pieces of the primary forms.
#include "mf/expr/parse/impl/Dispatch.hpp"

namespace mf {
namespace core {
namespace syntax {

FirstChars first_of(std::string const& text) {
    FirstChars set;
    if (text.empty()) set.set();
    else set.set(static_cast<unsigned char>(text[0]));
    return set;
}

FirstChars first_of(std::vector<std::string> const& texts) {
    FirstChars set;
    for (auto const& text : texts) set |= first_of(text);
    return set;
}

FirstChars chars(std::string const& set) {
    FirstChars result;
    for (char c : set) result.set(static_cast<unsigned char>(c));
    return result;
}

FirstChars letters() {
    FirstChars set;
    for (char c = 'a'; c <= 'z'; ++c) set.set(static_cast<unsigned char>(c));
    for (char c = 'A'; c <= 'Z'; ++c) set.set(static_cast<unsigned char>(c));
    return set;
}

FirstChars digits() { return chars("0123456789"); }

}  // namespace syntax
}  // namespace core
}  // namespace mf
