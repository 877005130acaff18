// Value paths and their canonical text.
#include <algorithm>
#include <ostream>

#include "lang/core/Keyword.hpp"
#include "lang/core/Operator.hpp"
#include "lang/core/Path.hpp"
#include "lang/core/QuotedString.hpp"
#include "nuvo/BlockCache.hpp"

namespace lang {
namespace core {

PathElementName::PathElementName(nuvo::OrnId const& id) : mText(id.str().begin(), id.str().end()) {}

PathElementIndex const& PathElementIndex::none() {
    static PathElementIndex const index(0, ArraySize{1, 1, 1, 1, 1});
    return index;
}

ValuePath::ValuePath() {
    static boost::intrusive_ptr<Parts const> const empty(new Parts(), false);
    mParts = empty;
}

ValuePath::ValuePath(ContainerPath const& container, ValueTail const& tail)
    : mParts(new Parts(container, tail), false) {}

ValuePath::ValuePath(ContainerPath&& container, ValueTail&& tail)
    : mParts(new Parts(std::move(container), std::move(tail)), false) {}

namespace {

bool is_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool is_word(char16_t c) { return is_letter(c) || (c >= u'0' && c <= u'9') || c == u'_'; }

bool is_identifier(std::u16string const& text) {
    if (text.empty() || text.size() > nuvo::OrnId::max_length || !is_letter(text[0])) return false;
    return std::all_of(text.begin() + 1, text.end(), is_word);
}

bool begins_with(std::u16string const& text, std::string const& word, bool anyCase) {
    if (word.empty() || text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char16_t c = text[i];
        if (anyCase && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<unsigned char>(word[i])) return false;
    }
    return true;
}

// Words that, at the start of an expression, the parser reads as something other than a path.
std::vector<std::string> const& reserved_starts() {
    static std::vector<std::string> const words = [] {
        std::vector<std::string> w;
        for (unsigned k = 0; k < keyword::count; ++k) w.push_back(literal_keyword(static_cast<keyword::Id>(k)));
        for (unsigned k = 0; k < op::count; ++k) w.push_back(op::name(static_cast<op::Id>(k)));
        for (unsigned k = 0; k < accum::count; ++k) w.push_back(accum::name(static_cast<accum::Id>(k)));
        for (unsigned k = 0; k < extrema::count; ++k) w.push_back(extrema::name(static_cast<extrema::Id>(k)));
        w.push_back("true");
        w.push_back("false");
        return w;
    }();
    return words;
}

bool needs_quotes_first(std::u16string const& text) {
    for (auto const& word : reserved_starts())
        if (begins_with(text, word, false)) return true;
    return begins_with(text, "nan", true) || begins_with(text, "inf", true);
}

void print_index(std::ostream& out, PathElementIndex const& index, char open, char close) {
    out << open << std::to_string(index.index());  // std::to_string: whatever the stream's locale
    for (unsigned long e : index.size()) out << ", " << std::to_string(e);
    out << close;
}

}  // namespace

void print_name(std::ostream& out, PathElementName const& name, bool first) {
    std::u16string const& text = name.text();
    if (is_identifier(text) && !(first && needs_quotes_first(text)))
        out << std::string(text.begin(), text.end());
    else
        print_quoted(out, text);
}

void print(std::ostream& out, ContainerPathElement const& element, bool first) {
    print_name(out, element.name(), first);
    if (!element.index().is_none()) print_index(out, element.index(), '(', ')');
}

void print(std::ostream& out, ContainerPath const& path) {
    bool first = true;
    for (auto const& element : path) {
        if (!first) out << '.';
        print(out, element, first);
        first = false;
    }
}

void print(std::ostream& out, ValuePath const& path) {
    print(out, path.container());
    bool first = path.container().empty();
    if (!first) out << '.';
    print_name(out, path.tail().name(), first);
    if (path.tail().index()) print_index(out, *path.tail().index(), '{', '}');
}

std::ostream& operator<<(std::ostream& out, ContainerPath const& path) {
    print(out, path);
    return out;
}
std::ostream& operator<<(std::ostream& out, ValuePath const& path) {
    print(out, path);
    return out;
}

}  // namespace core
}  // namespace lang
