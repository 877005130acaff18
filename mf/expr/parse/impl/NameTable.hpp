#pragma once
// Filling a symbol table with the printed names of an enumeration.
#include <boost/lexical_cast.hpp>

#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {
namespace syntax {

// Adds the printed name of each id 0 to count - 1, in increasing order, with the id as its
// value. An empty name adds nothing; a name already present keeps the id it was first added
// with. A name that cannot be written throws boost::bad_lexical_cast.
template <typename Id, typename Table>
void fill_names(Table& table, unsigned count) {
    for (unsigned k = 0; k < count; ++k) {
        Id id = static_cast<Id>(k);
        std::string name = boost::lexical_cast<std::string>(id);
        if (!name.empty() && !table.find(name)) table.add(name, id);
    }
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
