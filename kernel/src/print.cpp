// The canonical text form of expressions. The printer keeps its own stack of pending
// pieces (print_pieces.hpp), so that trees of any depth print without deep recursion; the
// operator calls, scalar constants and plain names that most trees are made of it writes
// straight into its buffer, the other nodes through the node printer's pieces.
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "mf/core/Expression.hpp"
#include "print_pieces.hpp"

namespace mf {
namespace core {

namespace {

// The call form of an operator up to its first operand, "plus(", in a buffer of a fixed size,
// which is copied whole (no call to a copying function for a few bytes).
struct Opening {
    char text[16];
    std::size_t length;
};

std::array<Opening, lang::core::op::count> const& call_openings() {
    static std::array<Opening, lang::core::op::count> const openings = [] {
        std::array<Opening, lang::core::op::count> o{};
        for (unsigned id = 0; id < o.size(); ++id) {
            std::string const& name = lang::core::op::name(lang::core::op::Id(id));
            if (name.size() >= sizeof o[id].text) throw std::logic_error("operator name too long: " + name);
            std::copy(name.begin(), name.end(), o[id].text);
            o[id].text[name.size()] = '(';
            o[id].length = name.size() + 1;
        }
        return o;
    }();
    return openings;
}

using detail::leaf_chars;
using lang::core::detail::TextOut;

// The end of a TextOut held in locals while one piece is written, so that the bytes stored
// do not make the compiler read the buffer's bounds again: room as TextOut::room, and the
// text taken into the TextOut once the piece is done (or something else is to write to it).
class Cursor {
public:
    explicit Cursor(TextOut& out) : mOut(out), mAt(out.room(0)), mEnd(out.room_end()) {}
    char* room(std::size_t length) {
        if (static_cast<std::size_t>(mEnd - mAt) < length) grow(length);
        return mAt;
    }
    void advance(char* end) { mAt = end; }
    // Writes a leaf as detail::leaf_chars does; false, with nothing written, for other nodes.
    [[gnu::always_inline]] bool leaf(Expression const& e, bool comma) {
        char* const end = leaf_chars(e, room(detail::leaf_room), comma);
        if (!end) return false;
        mAt = end;
        return true;
    }
    // `count` closing parentheses: most counts are small, and take one copy of a fixed size.
    void closing(std::size_t count) {
        static constexpr char few[16] = {')', ')', ')', ')', ')', ')', ')', ')',
                                         ')', ')', ')', ')', ')', ')', ')', ')'};
        char* const at = room(std::max(count, sizeof few));
        if (count <= sizeof few)
            std::memcpy(at, few, sizeof few);
        else
            std::memset(at, ')', count);
        mAt = at + count;
    }
    void done() { mOut.advance(mAt); }

private:
    void grow(std::size_t length) {
        mOut.advance(mAt);
        mAt = mOut.room(length);
        mEnd = mOut.room_end();
    }

    TextOut& mOut;
    char* mAt;
    char* mEnd;
};

// `count` closing parentheses as pieces for later.
void push_closing(std::vector<detail::Piece>& stack, std::size_t count) {
    static char const parentheses[] = "))))))))))))))))))))))))))))))))";
    constexpr std::size_t most = sizeof parentheses - 1;
    for (; count > most; count -= most) stack.push_back(detail::Piece::text(parentheses, most));
    if (count > 0) stack.push_back(detail::Piece::text(parentheses, count));
}

using Operands = std::remove_reference_t<decltype(std::declval<Op const&>().operands())>;

// An operator call whose text is being written: its operands, and those still to write, from
// `next` to `end`.
struct Call {
    Operands const* operands;
    Expression const* next;
    Expression const* end;
};

// The calls being written, innermost last: kept by each thread from one text to the next,
// empty between them, and given back when a big tree made them large.
class OpenCalls {
public:
    OpenCalls() {
        thread_local std::vector<Call> calls;
        mCalls = &calls;
    }
    ~OpenCalls() {
        constexpr std::size_t kept = 1 << 12;
        if (mCalls->capacity() > kept) std::vector<Call>().swap(*mCalls);
        mCalls->clear();
    }
    OpenCalls(OpenCalls const&) = delete;
    OpenCalls& operator=(OpenCalls const&) = delete;
    std::vector<Call>& operator*() const { return *mCalls; }

private:
    std::vector<Call>* mCalls;
};

// Hands what is left of the open calls to the stack of pieces, outermost first, so that it is
// taken from the stack innermost first: each call's remaining operands, then its ')', which
// the last of them carries (with those of the calls around it that have no operands left).
// Returns the parentheses that follow the innermost call's node, that of `e` in write_direct.
std::size_t push_open_calls(std::vector<Call> const& calls, std::vector<detail::Piece>& stack) {
    std::size_t closing = 0;
    for (Call const& call : calls) {
        ++closing;
        std::size_t const left = static_cast<std::size_t>(call.end - call.next);
        if (left == 0) continue;
        if (left > detail::few_items) {
            push_closing(stack, closing);
            stack.push_back(
                detail::Piece::items(*call.operands, static_cast<std::size_t>(call.next - call.operands->begin())));
        } else {
            stack.push_back(detail::Piece::of(call.end[-1], detail::Slot(), true, closing));
            for (Expression const* item = call.end - 1; item-- != call.next;)
                stack.push_back(detail::Piece::of(*item, detail::Slot(), true));
        }
        closing = 0;
    }
    return closing;
}

// Whether `e` is an operator call that write_direct writes (op::name throws for an unknown id).
bool is_known_call(Expression const& e) {
    Op const* const op = e.get_if<Op>();
    return op && op->id() < lang::core::op::count;
}

// Writes the operator call `e` (is_known_call) with the operator calls, scalar constants and
// plain names below it straight to `text`, keeping the calls still open in `calls`. Returns
// null once it is written, or the first node below it of any other kind, not written: `calls`
// then holds what is left of the calls around it, innermost last, and the text ends where
// that node's begins.
//
// Every operand is followed by ", " as it is written, and a call's last ", " is overwritten by
// its ')' when it closes: no operand asks whether it is the first. The call being written is
// held in locals, and `calls` holds the calls around it: the bytes stored could be anything
// as far as the compiler knows, so that it would read a call held in memory again after each.
Expression const* write_calls(Expression const* e, TextOut& text, std::vector<Call>& calls) {
    auto const& openings = call_openings();
    Op const* op = e->get_if<Op>();
    if (!op || op->id() >= lang::core::op::count) return e;  // as is_known_call
    Cursor out(text);
    for (;;) {
        // `op` is a known call, to be written here.
        Opening const& opening = openings[op->id()];
        char* const at = out.room(sizeof opening.text);
        std::memcpy(at, opening.text, sizeof opening.text);
        out.advance(at + opening.length);
        Operands const* operands = &op->operands();
        Expression const* next = operands->begin();
        Expression const* end = operands->end();
        for (;;) {
            if (next == end) {
                char* const close = out.room(1) - 2;  // over the last operand's ", "
                close[0] = ')';
                if (calls.empty()) {
                    out.advance(close + 1);
                    out.done();
                    return nullptr;
                }
                close[1] = ',';
                close[2] = ' ';
                out.advance(close + 3);
                Call const& outer = calls.back();
                operands = outer.operands;
                next = outer.next;
                end = outer.end;
                calls.pop_back();
                continue;
            }
            Expression const& operand = *next++;
            if (char* const written = leaf_chars(operand, out.room(detail::leaf_room), false)) {
                written[0] = ',';
                written[1] = ' ';
                out.advance(written + 2);
                continue;
            }
            calls.push_back(Call{operands, next, end});
            op = operand.get_if<Op>();
            if (op && op->id() < lang::core::op::count) break;
            out.done();
            return &operand;
        }
    }
}

// Hands the node `other` that write_calls stopped at, and what is left of the open calls
// around it, to the stack of pieces, for the node printer.
void push_rest(Expression const& other, std::vector<Call> const& calls, std::vector<detail::Piece>& stack) {
    std::size_t const closing = push_open_calls(calls, stack);
    stack.push_back(detail::Piece::of(other, detail::Slot(), false, closing));
}

// Writes the kinds of node that make up most trees straight to the text: operators, scalar
// constants and plain names, keeping the calls still open on a stack of their own. At any
// other node, what is left of the open calls goes onto the stack of pieces, then the node
// itself, for the node printer; if that node is the piece's own, it returns false, with only
// the parentheses that follow it pushed.
bool write_direct(detail::Piece const& piece, TextOut& text, std::vector<detail::Piece>& stack) {
    if (Cursor out(text); out.leaf(*piece.expression, false)) {
        out.closing(piece.closing);
        out.done();
        return true;
    }
    if (!is_known_call(*piece.expression)) {
        push_closing(stack, piece.closing);
        return false;
    }
    OpenCalls const open;
    Expression const* const other = write_calls(piece.expression, text, *open);
    if (!other) {
        Cursor out(text);
        out.closing(piece.closing);
        out.done();
        return true;
    }
    push_closing(stack, piece.closing);
    push_rest(*other, *open, stack);
    return true;
}

// write_direct as an object: the writer's loop inlines the call, which it would not through a
// function reference.
struct DirectNodes {
    bool operator()(detail::Piece const& piece, TextOut& out, std::vector<detail::Piece>& stack) const {
        return write_direct(piece, out, stack);
    }
};

// The pieces of the other nodes, as the node printer gives them.
void expand(detail::Piece const& piece, detail::Pieces& collect) {
    std::visit(detail::NodePrinter{collect}, piece.expression->node().value);
}

// `length` bytes at `text` added to the end of `out`, or std::bad_alloc with `out` as it was.
void append_whole(std::string& out, char const* text, std::size_t length) {
    if (out.max_size() - out.size() < length) throw std::bad_alloc();
    out.append(text, length);
}

// The text of a tree whose root is an operator call as write_calls writes it, kept by each
// thread from one text to the next (it is empty between them) and given back when a big tree
// made it large.
class CallText {
public:
    CallText() {
        thread_local TextOut text;
        mText = &text;
    }
    ~CallText() { clear(); }
    CallText(CallText const&) = delete;
    CallText& operator=(CallText const&) = delete;
    TextOut& operator*() const { return *mText; }
    // Empties the text, so that a printer called while the rest of the tree is written (the
    // text of a node written through a stream, say) finds it empty.
    void clear() const { mText->clear(kept_bytes); }

private:
    static constexpr std::size_t kept_bytes = 1 << 16;
    TextOut* mText;
};

// The node printer's writer taking over a tree from write_calls: its root piece is the text
// written so far, then the node write_calls stopped at and the open calls around it; the
// other pieces go to write_direct. The text and the open calls are emptied once taken.
struct ResumedNodes {
    CallText const& written;
    Expression const& other;
    std::vector<Call>& calls;
    bool resumed = false;

    bool operator()(detail::Piece const& piece, TextOut& out, std::vector<detail::Piece>& stack) {
        if (resumed) return write_direct(piece, out, stack);
        resumed = true;
        out.put((*written).data(), (*written).size());
        written.clear();
        push_rest(other, calls, stack);
        calls.clear();
        return true;
    }
};

}  // namespace

void append_text(std::string& out, Expression const& expression) {
    // Operator calls, scalar constants and plain names alone, and a tree that is one leaf,
    // need none of the node printer's working memory. Most trees are calls: asked first, the
    // kind of the root costs one guess.
    if (is_known_call(expression)) {
        CallText const text;
        OpenCalls const open;
        Expression const* const other = write_calls(&expression, *text, *open);
        if (!other) {
            append_whole(out, (*text).data(), (*text).size());
            return;
        }
        detail::write(out, expression, expand, ResumedNodes{text, *other, *open});
        return;
    }
    char leaf[detail::leaf_room];
    if (char const* const end = leaf_chars(expression, leaf, false)) {
        append_whole(out, leaf, static_cast<std::size_t>(end - leaf));
        return;
    }
    detail::write(out, expression, expand, DirectNodes());
}

void append_text(std::string& out, Vector<Assert> const& asserts) {
    detail::write(
        out, [&](detail::Pieces& pieces) { pieces.asserts(asserts); }, expand, DirectNodes());
}

std::string to_string(Expression const& expression) {
    std::string text;
    append_text(text, expression);
    return text;
}

std::string to_string(Vector<Assert> const& asserts) {
    std::string text;
    append_text(text, asserts);
    return text;
}

std::ostream& operator<<(std::ostream& out, Expression const& expression) { return out << to_string(expression); }
std::ostream& operator<<(std::ostream& out, Vector<Assert> const& asserts) { return out << to_string(asserts); }

}  // namespace core
}  // namespace mf
