// Value paths and their canonical text.
#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

#include "lang/core/Keyword.hpp"
#include "lang/core/Operator.hpp"
#include "lang/core/Path.hpp"
#include "lang/core/QuotedString.hpp"
#include "nuvo/BlockCache.hpp"
#include "plain_name_chars.hpp"
#include "stream_text.hpp"

namespace lang {
namespace core {

PathElementName::PathElementName(nuvo::OrnId const& id) : mText(id.str().begin(), id.str().end()) {}

PathElementIndex const& PathElementIndex::none() {
    static PathElementIndex const index(0, ArraySize{1, 1, 1, 1, 1});
    return index;
}

ValuePath::ValuePath(ContainerPath const& container, ValueTail const& tail) : mParts(new Parts(container, tail)) {}

ValuePath::ValuePath(ContainerPath&& container, ValueTail&& tail)
    : mParts(new Parts(std::move(container), std::move(tail))) {}

ValuePath::ValuePath(PathElementName name) : mParts(new Parts(std::move(name))) {}

// The embedded forms use the global placement new (as those in the header do): Parts's own
// operator new takes blocks from the caches.
ValuePath::ValuePath(void* storage, ContainerPath container, ValueTail tail) {
    embed(::new (storage) Parts(std::move(container), std::move(tail)));
}

ValuePath::ValuePath(void* storage, ValuePath path) {
    if (path.mParts && !path.mParts->embedded() && path.mParts->unshared()) {
        auto& own = const_cast<Parts&>(*path.mParts);  // made non-const, and no one else sees it
        embed(::new (storage) Parts(std::move(own.container), std::move(own.tail)));
    } else {
        embed(::new (storage) Parts(path.container(), path.tail()));
    }
}

ValuePath::Parts const& ValuePath::no_parts() noexcept {
    static Parts const none;
    return none;
}

void ValuePath::share() {
    if (mParts->embedded())
        mParts = new Parts(mParts->container, mParts->tail);
    else
        intrusive_ptr_add_ref(mParts);
}

namespace {

bool is_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool is_word(char16_t c) { return is_letter(c) || (c >= u'0' && c <= u'9') || c == u'_'; }

bool begins_with(std::u16string const& text, std::string_view word, bool anyCase) {
    if (word.empty() || text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char16_t c = text[i];
        if (anyCase && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<unsigned char>(word[i])) return false;
    }
    return true;
}

// Words that, at the start of an expression, the parser reads as something other than a path,
// grouped by their first character, so that a name is compared only with the words that
// begin as it does, and in each group shortest first, so that the comparisons end at the
// first word longer than the name.
using ReservedStarts = std::array<std::vector<std::string>, 128>;

ReservedStarts const& reserved_starts() {
    static ReservedStarts const words = [] {
        ReservedStarts w;
        auto add = [&](std::string const& word) {
            if (!word.empty()) w[static_cast<unsigned char>(word[0]) % w.size()].push_back(word);
        };
        for (unsigned k = 0; k < keyword::count; ++k) add(literal_keyword(static_cast<keyword::Id>(k)));
        for (unsigned k = 0; k < op::count; ++k) add(op::name(static_cast<op::Id>(k)));
        for (unsigned k = 0; k < accum::count; ++k) add(accum::name(static_cast<accum::Id>(k)));
        for (unsigned k = 0; k < extrema::count; ++k) add(extrema::name(static_cast<extrema::Id>(k)));
        add("true");
        add("false");
        for (auto& group : w)
            std::stable_sort(group.begin(), group.end(),
                             [](std::string const& a, std::string const& b) { return a.size() < b.size(); });
        return w;
    }();
    return words;
}

// For each first character, the length of the shortest word that begins with it and that
// needs_quotes_first looks for ("nan" and "inf" in any case included): a shorter name needs
// no quotes.
std::array<std::size_t, 128> const& shortest_reserved() {
    static std::array<std::size_t, 128> const shortest = [] {
        std::array<std::size_t, 128> s;
        for (std::size_t c = 0; c < s.size(); ++c) {
            auto const& group = reserved_starts()[c];
            s[c] = group.empty() ? std::size_t(-1) : group.front().size();  // shortest first
        }
        for (char c : {'n', 'N', 'i', 'I'}) s[std::size_t(c)] = std::min<std::size_t>(s[std::size_t(c)], 3);
        return s;
    }();
    return shortest;
}

// Called for identifiers only, whose first character is an ASCII letter.
bool needs_quotes_first(std::u16string const& text) {
    for (auto const& word : reserved_starts()[text[0] % 128]) {
        if (word.size() > text.size()) break;
        if (begins_with(text, word, false)) return true;
    }
    return begins_with(text, "nan", true) || begins_with(text, "inf", true);
}

void append_index(std::string& out, PathElementIndex const& index, char open, char close) {
    out += open;
    out += std::to_string(index.index());  // std::to_string: whatever the stream's locale
    for (unsigned long e : index.size()) {
        out += ", ";
        out += std::to_string(e);
    }
    out += close;
}

}  // namespace

char* detail::plain_name_chars(char* out, PathElementName const& name, bool first) {
    // An identifier (a letter, then letters, digits and '_', at most max_length of them),
    // each character written as it is looked at: an identifier is ASCII, one byte a character.
    std::u16string const& text = name.text();
    std::size_t const length = text.size();
    if (length == 0 || length > nuvo::OrnId::max_length || !is_letter(text[0])) return nullptr;
    out[0] = static_cast<char>(text[0]);
    for (std::size_t i = 1; i < length; ++i) {
        if (!is_word(text[i])) return nullptr;
        out[i] = static_cast<char>(text[i]);
    }
    if (first && length >= shortest_reserved()[text[0] % 128] && needs_quotes_first(text)) return nullptr;
    return out + length;
}

std::array<bool, 128> detail::make_plain_first_letters() {
    std::array<bool, 128> plain{};
    char text[nuvo::OrnId::max_length];
    for (char16_t c = 0; c < plain.size(); ++c)
        plain[c] = plain_name_chars(text, PathElementName(std::u16string(1, c)), true) != nullptr;
    return plain;
}

void append_name(std::string& out, PathElementName const& name, bool first) {
    char plain[nuvo::OrnId::max_length];
    if (char const* const end = detail::plain_name_chars(plain, name, first))
        out.append(plain, static_cast<std::size_t>(end - plain));
    else
        append_quoted(out, name.text());
}

void append_text(std::string& out, ContainerPathElement const& element, bool first) {
    append_name(out, element.name(), first);
    if (!element.index().is_none()) append_index(out, element.index(), '(', ')');
}

void append_text(std::string& out, ContainerPath const& path) {
    bool first = true;
    for (auto const& element : path) {
        if (!first) out += '.';
        append_text(out, element, first);
        first = false;
    }
}

void append_text(std::string& out, ValuePath const& path) {
    append_text(out, path.container());
    bool first = path.container().empty();
    if (!first) out += '.';
    append_name(out, path.tail().name(), first);
    if (path.tail().index()) append_index(out, *path.tail().index(), '{', '}');
}

void print_name(std::ostream& out, PathElementName const& name, bool first) {
    std::string text;
    append_name(text, name, first);
    out << text;
}
void print(std::ostream& out, ContainerPathElement const& element, bool first) {
    std::string text;
    append_text(text, element, first);
    out << text;
}
void print(std::ostream& out, ContainerPath const& path) { detail::stream_text(out, path); }
void print(std::ostream& out, ValuePath const& path) { detail::stream_text(out, path); }
std::ostream& operator<<(std::ostream& out, ContainerPath const& path) { return detail::stream_text(out, path); }
std::ostream& operator<<(std::ostream& out, ValuePath const& path) { return detail::stream_text(out, path); }

}  // namespace core
}  // namespace lang
