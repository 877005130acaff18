// Printed names of assertion types, variabilities and floating-point types; origins and tag data.
#include <array>
#include <ostream>
#include <stdexcept>

#include "lang/core/Assert.hpp"
#include "lang/core/Keyword.hpp"
#include "mf/core/Origin.hpp"
#include "mf/core/Variability.hpp"

namespace lang {
namespace core {

// The list is built on the first call and lives to the end of the program, so callers may keep the
// reference.
std::vector<AssertType> const& assert_types() {
    static std::vector<AssertType> const types{AssertType::Error, AssertType::Warning, AssertType::Info};
    return types;
}

// The numeric value of the type is the index, so the names must follow the order of the
// enumerators.
std::string const& name(AssertType type) {
    static std::array<std::string const, 3> const names{"error", "warning", "info"};
    // The test comes before the indexing, which does not check its range; the cast makes negative
    // values fail it too.
    if (static_cast<unsigned>(type) >= names.size()) throw std::out_of_range("no assertion type with this id");
    return names[static_cast<unsigned>(type)];
}

std::ostream& operator<<(std::ostream& out, AssertType type) { return out << name(type); }

}  // namespace core
}  // namespace lang

namespace mf {
namespace core {

namespace variability {
// The order of the names is tied to the values of Id. A larger count would still compile and leave
// empty names at the end, so a new variability needs its name added here.
std::string const& name(Id id) {
    static std::array<std::string const, count> const names{"constant", "parameter", "discrete", "continuous",
                                                            "inherited"};
    if (static_cast<unsigned>(id) >= count) throw std::out_of_range("no variability with this id");
    return names[id];
}
std::ostream& operator<<(std::ostream& out, Id id) { return out << name(id); }
}  // namespace variability

// Indexed by the value of the type, like the tables above; fp_type_count fixes the number of
// names.
std::string const& name(FpType type) {
    static std::array<std::string const, fp_type_count> const names{"double", "single"};
    if (static_cast<unsigned>(type) >= fp_type_count) throw std::out_of_range("no floating-point type with this id");
    return names[type];
}
std::ostream& operator<<(std::ostream& out, FpType type) { return out << name(type); }

std::ostream& operator<<(std::ostream& out, Origin const& origin) {
    // A null origin is told apart before its range and numbers are read.
    if (origin.is_null()) return out << "{null}";
    auto const& r = origin.range();
    using std::to_string;  // not the stream's number formatting, which a locale may change
    return out << '{' << to_string(origin.a()) << ", " << to_string(origin.b()) << ", " << to_string(origin.c())
               << ", [{" << to_string(r.begin.line) << ", " << to_string(r.begin.column) << "}, {"
               << to_string(r.end.line) << ", " << to_string(r.end.column) << "})}";
}

namespace {
using lang::core::literal_keyword;
using lang::core::keyword::Id;

// Picks the printed form by the type of data a tag holds. There is no catch-all overload, so a new
// kind of tag data has to get its own here.
struct TagDataPrinter {
    std::ostream& out;
    void operator()(NoEvent) const { out << literal_keyword(Id::NoEvent); }
    void operator()(Timerep) const { out << literal_keyword(Id::Timerep); }
    void operator()(ChartTransition) const { out << literal_keyword(Id::Transition); }
    void operator()(Origin const& origin) const { out << origin; }
    // The origins stand between angle brackets, separated by commas: an empty list gives <>, two
    // null origins give <{null}, {null}>.
    void operator()(Origins const& origins) const {
        out << '<';
        bool first = true;
        for (auto const& origin : origins) {
            if (!first) out << ", ";
            out << origin;
            first = false;
        }
        out << '>';
    }
    void operator()(RequireVariability r) const { out << "require<" << r.id() << '>'; }
    // The keyword alone would not tell which assertions are meant, so the type follows in angle
    // brackets.
    void operator()(NoImplicitAsserts n) const { out << literal_keyword(Id::NoAsserts) << '<' << n.type() << '>'; }
};
}  // namespace

// The printer only refers to the stream and lives for this one call.
std::ostream& operator<<(std::ostream& out, TagData const& data) {
    std::visit(TagDataPrinter{out}, data.value());
    return out;
}

}  // namespace core
}  // namespace mf
