// The operator syntax, matched once from the formats with three patterns (Perl syntax, each
// matching the whole format).
#include "lang/core/OperatorSyntax.hpp"

#include <algorithm>
#include <map>

#include <boost/regex.hpp>

namespace lang {
namespace core {
namespace op {

namespace {

// Group 1 of the pattern when it matches the whole format, else the empty text.
std::string group_of(std::string const& format, boost::regex const& pattern) {
    boost::smatch match;
    return boost::regex_match(format, match, pattern) ? match.str(1) : std::string();
}

Syntax derive() {
    boost::regex const infix("%0 *(\\S*) *%1", boost::regex::perl);
    boost::regex const prefix("(.*)%0", boost::regex::perl);
    boost::regex const postfix("%0(.*)", boost::regex::perl);

    Syntax s;
    std::map<std::uint64_t, std::vector<Id>> byPrecedence;
    for (unsigned k = 0; k < count; ++k) {
        Id const id = static_cast<Id>(k);
        boost::smatch match;
        if (boost::regex_match(format(id), match, infix)) {
            s.infix[k] = match.str(1);
            byPrecedence[precidence(id)].push_back(id);
        }
    }
    for (auto& [precedence, ids] : byPrecedence) s.levels.push_back(InfixLevel{precedence, std::move(ids)});
    s.split = precidence(uminus);

    for (Id id : {uminus, uplus, not_}) {
        std::string text = group_of(format(id), prefix);
        bool const taken = std::find(s.prefix.begin(), s.prefix.end(), text) != s.prefix.end();
        if (!taken) s.prefix[id] = std::move(text);
    }
    s.postfix[transpose] = group_of(format(transpose), postfix);
    return s;
}

}  // namespace

Syntax const& syntax() {
    static Syntax const s = derive();
    return s;
}

bool folds_right(Id id) { return binding(id) == 2; }

}  // namespace op
}  // namespace core
}  // namespace lang
