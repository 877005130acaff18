// The canonical text form of expressions. The printer keeps its own stack of pending
// pieces (print_pieces.hpp), so that trees of any depth print without deep recursion.
#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mf/core/Expression.hpp"
#include "nuvo/TextStream.hpp"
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

// Writes the kinds of node that make up most trees straight to the text: operators, scalar
// constants and plain names. An operator's leading operands that are such leaves are written
// at once; the rest waits on the stack. Leaves the other nodes to the node printer.
bool write_direct(detail::Piece const& piece, TextOut& out, std::vector<detail::Piece>& stack) {
    Expression const& e = *piece.expression;
    if (e.kind() != Kind::Op) return write_leaf(e, out, false);
    Op const& op = *e.get_if<Op>();
    if (op.id() >= lang::core::op::count) return false;  // op::name throws for it
    Opening const& opening = call_openings()[op.id()];
    char* const at = out.room(sizeof opening.text);
    std::memcpy(at, opening.text, sizeof opening.text);
    out.advance(at + opening.length);
    auto const& operands = op.operands();
    for (std::size_t i = 0; i < operands.size(); ++i) {
        if (write_leaf(operands[i], out, i > 0)) continue;
        stack.push_back(detail::Piece::text(")", 1));
        detail::push_list(stack, operands, i);
        return true;
    }
    out.put(')');
    return true;
}

// The pieces of the other nodes, as the node printer gives them.
void expand(detail::Piece const& piece, detail::Pieces& collect) {
    std::visit(detail::NodePrinter{collect}, piece.expression->node().value);
}

}  // namespace

std::string to_string(Expression const& expression) {
    return detail::write([&](detail::Pieces& pieces) { pieces << expression; }, expand, [](auto const& piece, auto& out, auto& stack) { return write_direct(piece, out, stack); });
}

std::string to_string(Vector<Assert> const& asserts) {
    return detail::write([&](detail::Pieces& pieces) { pieces.asserts(asserts); }, expand, [](auto const& piece, auto& out, auto& stack) { return write_direct(piece, out, stack); });
}

std::ostream& operator<<(std::ostream& out, Expression const& expression) { return out << to_string(expression); }
std::ostream& operator<<(std::ostream& out, Vector<Assert> const& asserts) { return out << to_string(asserts); }

}  // namespace core
}  // namespace mf
