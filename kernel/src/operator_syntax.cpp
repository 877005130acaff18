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

}  // namespace

Syntax derive_syntax(std::array<std::string, count> const& formats,
                     std::array<std::uint64_t, count> const& precedences) {
    // The whole format must match, so "%0 .^ %1" gives ".^" but "atan2(%0, %1)" is not infix.
    boost::regex const infix("%0 *(\\S*) *%1", boost::regex::perl);
    boost::regex const prefix("(.*)%0", boost::regex::perl);
    boost::regex const postfix("%0(.*)", boost::regex::perl);

    Syntax s;
    // The map's ascending keys put the tightest level first, and ids within a level stay in id
    // order. The pretty printer numbers its syntax classes from this order.
    std::map<std::uint64_t, std::vector<Id>> byPrecedence;
    for (unsigned k = 0; k < count; ++k) {
        boost::smatch match;
        if (boost::regex_match(formats[k], match, infix)) {
            s.infix[k] = match.str(1);
            byPrecedence[precedences[k]].push_back(static_cast<Id>(k));
        }
    }
    for (auto& [precedence, ids] : byPrecedence) s.levels.push_back(InfixLevel{precedence, std::move(ids)});
    // Levels below uminus's precedence bind tighter than prefix operators: with uminus at 2, "^"
    // at 1 does and "*" at 3 does not.
    s.split = precedences[uminus];

    for (Id id : {uminus, uplus, not_}) {
        std::string text = group_of(formats[id], prefix);
        // The first operator with a spelling keeps it. A format that does not match gives an empty
        // text, which equals the unfilled entries and so counts as taken.
        bool const taken = std::find(s.prefix.begin(), s.prefix.end(), text) != s.prefix.end();
        if (!taken) s.prefix[id] = std::move(text);
    }
    s.postfix[transpose] = group_of(formats[transpose], postfix);
    return s;
}

Syntax const& syntax() {
    // Built on the first call and shared afterwards, so the regular expressions run once.
    static Syntax const s = [] {
        std::array<std::string, count> formats;
        std::array<std::uint64_t, count> precedences;
        for (unsigned k = 0; k < count; ++k) {
            formats[k] = format(static_cast<Id>(k));
            precedences[k] = precidence(static_cast<Id>(k));
        }
        return derive_syntax(formats, precedences);
    }();
    return s;
}

// Binding 2 groups from the right: a ^ b ^ c is a ^ (b ^ c).
bool folds_right(Id id) { return binding(id) == 2; }

}  // namespace op
}  // namespace core
}  // namespace lang
