#pragma once
// Filling a symbol table with the printed names of an enumeration.
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>

#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {
namespace syntax {

// Adds the printed name of each id 0 to count - 1, in increasing order, with the id as its
// value. An empty name adds nothing; a name already present keeps the id it was first added
// with. A name that cannot be written throws boost::bad_lexical_cast.
template <typename Id, typename Table> void fill_names(Table& table, unsigned count) {
    for (unsigned k = 0; k < count; ++k) {
        Id id = static_cast<Id>(k);
        std::string name = boost::lexical_cast<std::string>(id);
        if (!name.empty() && !table.find(name)) table.add(name, id);
    }
}

// The printed names of ids 0 to count - 1, empty ones left out.
template <typename Id> std::vector<std::string> names_of(unsigned count) {
    std::vector<std::string> names;
    for (unsigned k = 0; k < count; ++k) {
        std::string name = boost::lexical_cast<std::string>(static_cast<Id>(k));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
