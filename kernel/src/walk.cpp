// The kind names, and UTF-8 texts for walkers of trees.
#include "mf/core/Walk.hpp"

namespace mf {
namespace core {

// The cast selects the overload for std::size_t, which holds the table and the range check.
char const* kind_name(Kind kind) noexcept { return kind_name(static_cast<std::size_t>(kind)); }

char const* kind_name(std::size_t id) noexcept {
#define MF_CORE_KIND_NAME(name, type) #name,
    // Both the names and their order come from the node kind list, so a kind's number is its index
    // here.
    static char const* const names[] = {MF_CORE_NODE_KINDS(MF_CORE_KIND_NAME)};
#undef MF_CORE_KIND_NAME
    return id < kind_count ? names[id] : "?";
}

// The two overloads below unwrap their argument and end here, so unpaired surrogates come out as
// U+FFFD.
std::string to_utf8(std::u16string const& text) { return lang::core::QuotedStringConversion::to_utf8(text); }
std::string to_utf8(lang::core::PathElementName const& name) { return to_utf8(name.text()); }
std::string to_utf8(lang::core::BasicQuotedString<std::u16string> const& text) { return to_utf8(text.str()); }

}  // namespace core
}  // namespace mf
