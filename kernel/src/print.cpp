// The canonical text form of expressions. The printer keeps its own stack of pending
// pieces (print_pieces.hpp), so that trees of any depth print without deep recursion; the
// operator calls, scalar constants and plain names that most trees are made of it writes
// straight into its buffer, the other nodes through the node printer's pieces.
#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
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

using detail::write_leaf;
using lang::core::detail::TextOut;

// `count` closing parentheses, at once or as pieces for later.
void write_closing(TextOut& out, std::size_t count) {
    char* const at = out.room(count);
    std::memset(at, ')', count);
    out.advance(at + count);
}
void push_closing(std::vector<detail::Piece>& stack, std::size_t count) {
    static char const parentheses[] = "))))))))))))))))))))))))))))))))";
    constexpr std::size_t most = sizeof parentheses - 1;
    for (; count > most; count -= most) stack.push_back(detail::Piece::text(parentheses, most));
    if (count > 0) stack.push_back(detail::Piece::text(parentheses, count));
}

// Writes the kinds of node that make up most trees straight to the text: operators, scalar
// constants and plain names. An operator's leading operands that are such leaves are written
// at once, and so is its last operand if the others are; the rest waits on the stack, the
// last operand with the parentheses that follow it. Leaves the other nodes to the node
// printer, after their parentheses are pushed.
bool write_direct(detail::Piece const& piece, TextOut& out, std::vector<detail::Piece>& stack) {
    Expression const* e = piece.expression;
    std::size_t closing = piece.closing;
    for (;;) {
        if (write_leaf(*e, out, false)) {
            write_closing(out, closing);
            return true;
        }
        Op const* const op = e->get_if<Op>();
        if (!op || op->id() >= lang::core::op::count) {  // op::name throws for an unknown id
            push_closing(stack, closing);
            if (e == piece.expression) return false;
            stack.push_back(detail::Piece::of(*e, detail::Slot()));
            return true;
        }
        Opening const& opening = call_openings()[op->id()];
        char* const at = out.room(sizeof opening.text);
        std::memcpy(at, opening.text, sizeof opening.text);
        out.advance(at + opening.length);
        auto const& operands = op->operands();
        std::size_t const last = operands.size() - 1;
        std::size_t i = 0;
        while (i <= last && write_leaf(operands[i], out, i > 0)) ++i;
        if (i > last) {
            write_closing(out, closing + 1);
            return true;
        }
        if (i > 0) out.put(", ", 2);
        if (i == last) {
            ++closing;
        } else if (last - i > detail::few_items) {
            push_closing(stack, closing + 1);
            stack.push_back(detail::Piece::items(operands, i + 1));
            closing = 0;
        } else {
            detail::Piece rest = detail::Piece::of(operands[last], detail::Slot(), true, closing + 1);
            stack.push_back(rest);
            rest.closing = 0;
            for (std::size_t k = last; --k > i;) {
                rest.expression = &operands[k];
                stack.push_back(rest);
            }
            closing = 0;
        }
        e = &operands[i];
    }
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

}  // namespace

void append_text(std::string& out, Expression const& expression) { detail::write(out, expression, expand, DirectNodes()); }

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
