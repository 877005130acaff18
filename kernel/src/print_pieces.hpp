#pragma once
// The pieces the printers of expressions are made of: literal text and child expressions
// still to be written. Each node kind says what its text is made of (NodePrinter, the
// canonical form); write() expands the child expressions one at a time with an explicit
// stack, so that trees of any depth print without deep recursion. The printers write into one
// buffer (text_out.hpp); the text of a node that must wait for its children to be written
// waits in a string, itself a stack, so that a piece is a small plain value.
#include <algorithm>
#include <charconv>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lang/core/Keyword.hpp"
#include "lang/core/Path.hpp"
#include "lang/core/QuotedString.hpp"
#include "mf/core/Expression.hpp"
#include "nuvo/TextStream.hpp"
#include "plain_name_chars.hpp"
#include "scalar_chars.hpp"
#include "text_out.hpp"

namespace mf {
namespace core {
namespace detail {

using lang::core::literal_keyword;
namespace kw = lang::core::keyword;
using lang::core::detail::TextOut;

// Where a child expression stands in the text of its parent. The canonical printer writes
// every child the same way and ignores it; the pretty printer decides from it whether the
// child needs parentheses.
struct Slot {
    // The loosest syntax class (pretty.cpp numbers them) the child may have without
    // parentheses; the default takes any expression.
    unsigned loosest = ~0u;
    // When the child is an infix operator of exactly that class: 'L' if its chain must fold
    // from the left, 'R' from the right, 0 if either will do.
    char fold = 0;
    // The child's text starts where the parser reads a unary expression, so that a leading
    // '-' or '+' is read as a prefix operator.
    bool lead = true;
    // A suffix or an infix operator of the tight levels follows the child's text.
    bool extended = false;
};

// What is still to be written: a child expression, followed by `closing` parentheses (the
// canonical printer ends an operator's last operand with those of the calls it closes);
// `length` bytes of literal text, at `fixed` when the text lasts as long as the program (a
// string literal, a name of the language's tables), else waiting in the writer's stack of
// text; or the rest of a list of child expressions, separated by ", ", from its item `next` on.
struct Piece {
    enum class Type : unsigned char { Expression, Fixed, Waiting, List };
    Type type = Type::Waiting;
    bool comma = false;  // an expression that ", " precedes
    Slot slot;           // of an expression
    union {
        Expression const* expression;
        char const* fixed;
        void const* list;
    };
    union {
        std::size_t length;
        std::size_t next;
        std::size_t closing;
    };
    // Of a list: its item i (there is one), and whether it is the last.
    Expression const& (*item)(void const* list, std::size_t i, bool& last) = nullptr;

    static Piece of(Expression const& e, Slot const& slot, bool comma = false, std::size_t closing = 0) {
        Piece p;
        p.type = Type::Expression;
        p.comma = comma;
        p.slot = slot;
        p.expression = &e;
        p.closing = closing;
        return p;
    }
    static Piece text(char const* fixed, std::size_t length) {
        Piece p;
        p.type = fixed ? Type::Fixed : Type::Waiting;
        p.fixed = fixed;
        p.length = length;
        return p;
    }
    template <typename List> static Piece items(List const& list, std::size_t first = 0) {
        Piece p;
        p.type = Type::List;
        p.list = &list;
        p.next = first;
        p.item = [](void const* l, std::size_t i, bool& last) -> Expression const& {
            List const& items = *static_cast<List const*>(l);
            last = i + 1 == items.size();
            return items[i];
        };
        return p;
    }

private:
    Piece() : expression(nullptr), length(0) {}
};

// A list of at most this many expressions becomes a piece for each; a longer one is one
// piece that gives its items one at a time as the text is written, so that it takes no more
// room on the stack than a short one.
constexpr std::size_t few_items = 8;

// Pushes the expressions of a list from its item `first` on onto a stack of pieces, to be
// taken from it in order.
template <typename List> void push_list(std::vector<Piece>& stack, List const& items, std::size_t first = 0) {
    if (items.size() - first > few_items) {
        stack.push_back(Piece::items(items, first));
        return;
    }
    for (std::size_t i = items.size(); i-- > first;) stack.push_back(Piece::of(items[i], Slot(), i > 0));
}

// The most a leaf that the printers write as it is takes, ", " before it included.
constexpr std::size_t leaf_room = 2 + std::max(lang::core::detail::max_scalar_chars, nuvo::OrnId::max_length);

// Writes a leaf that the printers write as it is at `at`, which has room for leaf_room bytes,
// preceded by ", " when `comma` is set, and returns its end: a scalar constant or a plain name.
// Returns null for any other node (the bytes at `at` then mean nothing). Inlined into every
// caller: it is the printers' most frequent step, and a call costs it a third more.
[[gnu::always_inline]] inline char* leaf_chars(Expression const& e, char* at, bool comma) {
    constexpr std::size_t comma_length = 2;
    char* end;
    switch (e.kind()) {
        case Kind::Constant: {
            auto const& constant = *e.get_if<lang::core::Constant>();
            if (!constant.is_scalar()) return nullptr;
            char* const text = at + (comma ? comma_length : 0);
            // An int or a double, the most frequent scalars, as scalar_chars writes them.
            if (int const* const value = constant.scalar().get_if<int>())
                end = lang::core::detail::int_chars(text, *value);
            else if (double const* const number = constant.scalar().get_if<double>())
                end = lang::core::detail::double_chars(text, *number);
            else
                end = lang::core::detail::scalar_chars(text, constant.scalar());
            break;
        }
        case Kind::ValuePath: {
            auto const& path = *e.get_if<lang::core::ValuePath>();
            if (!path.container().empty() || path.tail().index()) return nullptr;
            char* const text = at + (comma ? comma_length : 0);
            // A one-letter name, the most frequent, by table.
            std::u16string const& name = path.tail().name().text();
            if (name.size() == 1 && name[0] < 128 && lang::core::detail::plain_first_letters()[name[0]]) {
                *text = static_cast<char>(name[0]);
                end = text + 1;
                break;
            }
            end = lang::core::detail::plain_name_chars(text, path.tail().name(), true);
            if (!end) return nullptr;
            break;
        }
        default: return nullptr;
    }
    if (comma) {
        at[0] = ',';
        at[1] = ' ';
    }
    return end;
}

// leaf_chars into the text `out`; false, with nothing written, for any other node. Inlined
// into every caller, as leaf_chars is.
[[gnu::always_inline]] inline bool write_leaf(Expression const& e, TextOut& out, bool comma) {
    char* const end = leaf_chars(e, out.room(leaf_room), comma);
    if (!end) return false;
    out.advance(end);
    return true;
}

// Collects the pieces of one node: literal text and child expressions, in order; the text
// of the pieces goes to the end of `text`, one after the other. Text before the node's first
// child goes straight to the end of the text written so far, `direct`, since nothing of the
// node stands before it.
class Pieces {
public:
    Pieces(std::vector<Piece>& out, std::string& text, std::string& direct) : mOut(out), mText(text), mDirect(direct) {}

    Pieces& operator<<(std::string_view text) {
        return add_text([&](std::string& to) { to.append(text); });
    }
    Pieces& operator<<(std::string const& text) { return *this << std::string_view(text); }
    // Text that lasts as long as the program: a string literal, or a name from the tables of
    // the language (kwt, op::name, ...), given by its c_str().
    Pieces& operator<<(char const* text) { return fixed(text, std::char_traits<char>::length(text)); }
    Pieces& fixed(char const* text, std::size_t length) {
        if (mOut.empty())
            mDirect.append(text, length);
        else
            mOut.push_back(Piece::text(text, length));
        return *this;
    }
    Pieces& operator<<(Expression const& e) { return child(e, Slot()); }
    Pieces& child(Expression const& e, Slot const& slot) {
        mOut.push_back(Piece::of(e, slot));
        return *this;
    }
    // The text of a value of the language core (a constant, a path), written by its
    // append_text.
    template <typename T> Pieces& appended(T const& value) {
        return add_text([&](std::string& to) { lang::core::append_text(to, value); });
    }
    template <typename T> Pieces& streamed(T const& value) { return *this << nuvo::streamed_text(value); }
    // The expressions of a list, separated by ", ", each in the default slot.
    template <typename List> Pieces& list(List const& items) {
        if (items.size() > few_items) {
            mOut.push_back(Piece::items(items));
            return *this;
        }
        for (std::size_t i = 0; i < items.size(); ++i) mOut.push_back(Piece::of(items[i], Slot(), i > 0));
        return *this;
    }
    Pieces& sizes(lang::core::ArraySize const& size) {
        bool first = true;
        for (unsigned long e : size) {
            if (!first) *this << ", ";
            *this << std::to_string(e);
            first = false;
        }
        return *this;
    }
    Pieces& path(lang::core::ValuePath const& p) { return appended(p); }
    Pieces& path(SubsystemValuePath const& p) {
        *this << "<";
        appended(p.subsystem().elements().empty()
                     ? lang::core::ContainerPath()
                     : lang::core::ContainerPath(std::vector<lang::core::ContainerPathElement>(
                           p.subsystem().elements().begin(), p.subsystem().elements().end())));
        *this << ">:";
        return appended(p.path());
    }
    Pieces& function(Function const& f) {
        *this << "@(";
        bool first = true;
        for (auto const& parameter : f.parameters()) {
            if (!first) *this << ", ";
            path(parameter);
            first = false;
        }
        *this << ")(" << f.body() << "){";
        list(f.extras());
        return *this << "}";
    }
    Pieces& assertion(Assert const& a) {
        *this << a.condition() << " " << lang::core::name(a.type()).c_str() << " \"" << a.id().str() << "\" ";
        add_text([&](std::string& to) { lang::core::append_quoted(to, a.text().str()); });
        for (auto const& id : a.ids()) *this << " #" << id.str();
        return *this;
    }
    Pieces& asserts(Vector<Assert> const& all) {
        *this << "{";
        bool first = true;
        for (auto const& a : all) {
            if (!first) *this << " ";
            assertion(a);
            first = false;
        }
        return *this << "}";
    }

private:
    // append(to) adds text to `to`: straight out before the first child, else to the text
    // piece after the last child.
    template <typename Append> Pieces& add_text(Append&& append) {
        if (mOut.empty()) {
            append(mDirect);
            return *this;
        }
        if (mOut.back().type != Piece::Type::Waiting) mOut.push_back(Piece::text(nullptr, 0));
        std::size_t const before = mText.size();
        append(mText);
        mOut.back().length += mText.size() - before;
        return *this;
    }

    std::vector<Piece>& mOut;
    std::string& mText;
    std::string& mDirect;
};

// Whether e is a scalar constant whose text begins with a minus sign.
inline bool is_negative_number(Expression const& e) {
    auto const* constant = e.get_if<lang::core::Constant>();
    if (!constant || !constant->is_scalar()) return false;
    std::string text;
    lang::core::append_text(text, constant->scalar());
    return text[0] == '-';
}

inline char const* kwt(kw::Id id) { return literal_keyword(id).c_str(); }

// A suffix node: its base, as the printer's base() writes it (the canonical and the pretty
// printer differ there), then the suffix.
template <typename Printer> void print_suffix(Printer const& printer, BlockIndex const& n) {
    auto const& o = n.operands();
    printer.base(o[0]) << "#[" << o[1] << "]";
}
template <typename Printer> void print_suffix(Printer const& printer, ArrayIndex const& n) {
    printer.base(n.base()) << "@[";
    printer.p.list(n.indices()) << "]";
}
template <typename Printer> void print_suffix(Printer const& printer, ScalarIndex const& n) {
    printer.base(n.base()) << "[";
    printer.p.list(n.indices()) << "]";
}
template <typename Printer> void print_suffix(Printer const& printer, Extract const& n) {
    printer.base(n.base()) << "{" << std::to_string(n.n()) << "}";
}

struct NodePrinter {
    Pieces& p;

    void operator()(lang::core::Constant const& c) const { p.appended(c); }
    void operator()(lang::core::Colon const& c) const { p.appended(c); }
    void operator()(lang::core::Eye const& c) const { p.appended(c); }
    void operator()(lang::core::UniformArray const& c) const { p.appended(c); }
    void operator()(Concatenate const& n) const {
        p << kwt(kw::Concat) << "<" << std::to_string(n.n()) << ">(";
        p.list(n.operands()) << ")";
    }
    void operator()(Join const& n) const {
        p << kwt(kw::Join) << "(";
        p.list(n.operands()) << ")";
    }
    void operator()(Reshape const& n) const {
        p << kwt(kw::Reshape) << "<";
        p.sizes(n.size()) << ">(" << n.operand() << ")";
    }
    void operator()(Repmat const& n) const {
        p << kwt(kw::Repmat) << "<";
        p.sizes(n.size()) << ">(" << n.operand() << ")";
    }
    void operator()(Conversion const& n) const {
        p << kwt(kw::Cast) << "<" << lang::core::type::name(n.to()).c_str() << ">(" << n.operand() << ")";
    }
    void operator()(Der const& n) const {
        p << kwt(kw::Der) << "<" << std::to_string(n.n()) << ">(" << n.operand() << ")";
    }
    void operator()(Dot const& n) const {
        p << kwt(kw::Dot) << "<";
        std::visit([&](auto const& path) { p.path(path); }, n.path().value());
        p << ", " << std::to_string(n.n()) << ">";
    }
    void operator()(Time const&) const { p << "$" << kwt(kw::Time); }
    void operator()(StartTime const&) const { p << "$" << kwt(kw::StartTime); }
    void operator()(InitialEvent const&) const { p << kwt(kw::InitEvent); }
    void operator()(ToArray const& n) const { p << kwt(kw::ToArray) << "(" << n.operand() << ")"; }
    void operator()(Op const& n) const {
        p << lang::core::op::name(n.id()).c_str() << "(";
        p.list(n.operands()) << ")";
    }
    void operator()(Accum const& n) const {
        p << lang::core::accum::name(n.id()).c_str() << "<" << std::to_string(n.n()) << ">(" << n.operand() << ")";
    }
    void operator()(Extrema const& n) const {
        p << lang::core::extrema::name(n.id()).c_str() << "<" << std::to_string(n.n()) << ">(" << n.operand() << ")";
    }
    void operator()(Integ const& n) const {
        p << kwt(kw::Integ) << "(";
        p.list(n.operands()) << ")";
    }
    void operator()(Delay const& n) const {
        p << kwt(kw::Delay) << "(";
        p.list(n.operands()) << ")";
    }
    void operator()(TransferFunction const& n) const {
        p << kwt(kw::Tf) << "<";
        p.path(n.path()) << ", ";
        p.function(n.numerator()) << ", ";
        p.function(n.denominator()) << ">(" << n.operand() << ")";
    }
    void operator()(Edge const& n) const { p << kwt(kw::Edge) << "(" << n.operand() << ")"; }
    void operator()(Last const& n) const { p << kwt(kw::Last) << "(" << n.operand() << ")"; }
    void operator()(Update const& n) const {
        p << kwt(kw::Update) << "<";
        p.function(n.function()) << ">(" << n.first() << ", " << n.second() << ")";
    }
    void operator()(Sample const& n) const {
        p << kwt(kw::Sample) << "(" << lang::core::format_double(n.period()) << ", "
          << lang::core::format_double(n.offset()) << ")";
    }
    void operator()(FunctionCall const& n) const {
        p.function(n.callee()) << "(";
        p.list(n.arguments()) << ")";
    }
    void operator()(Assertion const& n) const {
        p << kwt(kw::Assert) << " " << n.operand() << " ";
        p.asserts(n.asserts());
    }
    void operator()(lang::core::ValuePath const& n) const { p.path(n); }
    void operator()(SubsystemValuePath const& n) const { p.path(n); }
    void operator()(PathCall const& n) const {
        p << "@";
        p.streamed(n.callee()) << "(";
        p.list(n.arguments()) << ")";
    }
    void operator()(Tag const& n) const {
        p << "(" << n.operand() << ")$[";
        p.streamed(n.data()) << "]";
    }
    void operator()(Conditional const& n) const {
        auto const& o = n.operands();
        p << "(" << o[0] << " ? " << o[1] << " : " << o[2] << ")";
    }
    void operator()(ArrayConditional const& n) const {
        auto const& o = n.operands();
        p << "(" << o[0] << " .? " << o[1] << " : " << o[2] << ")";
    }
    void operator()(BlockIndex const& n) const { print_suffix(*this, n); }
    void operator()(ArrayIndex const& n) const { print_suffix(*this, n); }
    void operator()(ScalarIndex const& n) const { print_suffix(*this, n); }
    void operator()(Extract const& n) const { print_suffix(*this, n); }

    // The base of a suffix prints as it is, except a negative number: "-5[1]" would read back
    // as the negation of 5[1], so it is written "(-5)[1]".
    Pieces& base(Expression const& e) const {
        if (!is_negative_number(e)) return p << e;
        p << "(";
        return p.appended(e.get<lang::core::Constant>()) << ")";
    }
};

// The working memory of write(), kept by each thread from one call to the next, so that
// printing a small tree allocates nothing but its text. What a big tree made it hold is
// given back when the call ends.
struct WriteScratch {
    std::vector<Piece> stack, expanded;
    // The text of the pieces on the stack, in the order they are taken from it: last first.
    // The text of a node's pieces goes on top when the node is expanded, and is taken
    // away before the text below it, since the stack takes the pieces in the same order.
    std::string waiting;
    std::string text;    // that of the node being expanded, in its order
    std::string direct;  // the text before its first child
    TextOut output;      // the text written so far
    bool busy = false;

    void clear() {
        clear(stack);
        clear(expanded);
        clear(waiting);
        clear(text);
        clear(direct);
        output.clear(kept_bytes);
    }

private:
    static constexpr std::size_t kept_bytes = 1 << 16;
    template <typename Buffer> static void clear(Buffer& buffer) {
        if (buffer.capacity() * sizeof(buffer[0]) > kept_bytes) Buffer().swap(buffer);
        buffer.clear();
    }
};

// The scratch of this thread while it is not in use, else (a printer that prints while it
// prints) a scratch of its own.
class ScratchLease {
public:
    ScratchLease() {
        thread_local WriteScratch shared;
        if (!shared.busy)
            mScratch = &shared;
        else
            mScratch = &mOwn.emplace();
        mScratch->busy = true;
    }
    ~ScratchLease() {
        mScratch->clear();
        mScratch->busy = false;
    }
    ScratchLease(ScratchLease const&) = delete;
    ScratchLease& operator=(ScratchLease const&) = delete;
    WriteScratch& operator*() const { return *mScratch; }

private:
    std::optional<WriteScratch> mOwn;  // made only when the shared one is busy
    WriteScratch* mScratch;
};

// Adds to the end of `result` the text of what start(pieces) puts into the Pieces it is given,
// or of `start` itself when it is an expression, expanding each expression piece in place.
// direct(piece, out, stack), the printer's way with the nodes it writes without the piece
// machinery, either writes the text of the piece's expression up to its first child to `out`,
// pushes what follows onto `stack` (last first) and returns true, or returns false; then
// expand(piece, collect) puts the pieces of the expression into collect. Adds the whole text,
// or raises std::bad_alloc and leaves `result` as it was.
template <typename Start, typename Expand, typename Direct>
void write(std::string& result, Start&& start, Expand&& expand, Direct&& direct) {
    ScratchLease const lease;
    std::vector<Piece>&stack = (*lease).stack, &expanded = (*lease).expanded;
    std::string &waiting = (*lease).waiting, &text = (*lease).text, &before = (*lease).direct;
    TextOut& out = (*lease).output;
    // The pieces collected, onto the stack; the text before the first child, written out.
    auto push_expanded = [&] {
        if (!before.empty()) {
            out.put(before);
            before.clear();
        }
        std::size_t end = text.size();
        for (auto it = expanded.rbegin(); it != expanded.rend(); ++it) {
            if (it->type == Piece::Type::Waiting) {
                end -= it->length;
                waiting.append(text, end, it->length);
            }
            stack.push_back(*it);
        }
        expanded.clear();
        text.clear();
    };
    // An expression piece: written directly, or expanded into pieces.
    auto take = [&](Piece const& piece) {
        if (direct(piece, out, stack)) return;
        Pieces collect(expanded, text, before);
        expand(piece, collect);
        push_expanded();
    };
    try {
        if constexpr (std::is_same_v<std::decay_t<Start>, Expression>) {
            take(Piece::of(start, Slot()));
        } else {
            Pieces first(expanded, text, before);
            start(first);
            push_expanded();
        }
        while (!stack.empty()) {
            Piece piece = stack.back();
            stack.pop_back();
            switch (piece.type) {
                case Piece::Type::Fixed:
                    if (piece.length == 1)
                        out.put(*piece.fixed);  // most are: ")", "]", ...
                    else
                        out.put(piece.fixed, piece.length);
                    continue;
                case Piece::Type::Waiting: {
                    std::size_t const begin = waiting.size() - piece.length;
                    out.put(waiting.data() + begin, piece.length);
                    waiting.resize(begin);
                    continue;
                }
                case Piece::Type::List: {
                    bool last = false;
                    Expression const& item = piece.item(piece.list, piece.next, last);
                    if (piece.next > 0) out.put(", ", 2);
                    if (!last) ++stack.emplace_back(piece).next;
                    piece = Piece::of(item, Slot());
                    break;
                }
                case Piece::Type::Expression:
                    if (piece.comma) out.put(", ", 2);
                    break;
            }
            take(piece);
        }
        result.append(out.data(), out.size());
    } catch (std::length_error const&) {  // a text longer than a string can be
        throw std::bad_alloc();
    }
}

}  // namespace detail
}  // namespace core
}  // namespace mf
