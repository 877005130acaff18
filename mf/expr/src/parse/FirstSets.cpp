// The starts of the primary forms as the dispatch takes them.
#include "mf/expr/parse/impl/FirstSets.hpp"

#include "lang/core/Operator.hpp"
#include "mf/expr/parse/impl/Dispatch.hpp"
#include "mf/expr/parse/impl/NameTable.hpp"

namespace mf {
namespace core {
namespace syntax {

namespace {

// Works out the texts and characters with which a primary form can begin. starts_of reads the
// form's entry from start_of and unites its own characters, the scalar starts, its keyword and the
// operator, accumulation or extrema names that names looks up.
std::vector<std::string> names(Names which) {
    namespace op = lang::core::op;
    namespace accum = lang::core::accum;
    namespace extrema = lang::core::extrema;
    switch (which) {
        case Names::operators: return names_of<op::Id>(op::count);
        case Names::accumulations: return names_of<accum::Id>(accum::count);
        case Names::extrema: return names_of<extrema::Id>(extrema::count);
        case Names::none: break;
    }
    // Names::none comes here: the empty list adds no name to the union in starts_of.
    return {};
}

}  // namespace

Starts starts_of(Form form) {
    FormStart const& start = start_of(form);
    Starts starts = at_chars(chars_in(start.chars));
    if (start.scalar) {
        // A scalar begins with a number's character or with a word, and each word says whether its
        // letter case counts.
        starts = starts | at_chars(chars_in(number_starts));
        for (Word const& word : scalar_start_words) starts = starts | at_text(word.text, word.anyCase);
    }
    if (start.keyword != no_keyword) starts = starts | at_text(lang::core::literal_keyword(start.keyword));
    return starts | at_texts(names(start.names));
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
