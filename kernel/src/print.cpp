// The canonical text form of expressions. The printer keeps its own stack of pending
// pieces (print_pieces.hpp), so that trees of any depth print without deep recursion.
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "mf/core/Expression.hpp"
#include "nuvo/TextStream.hpp"
#include "plain_name_chars.hpp"
#include "print_pieces.hpp"
#include "scalar_chars.hpp"

namespace mf {
namespace core {

namespace {

// The call forms of the operators up to their first operand: "plus(", "uminus(", ...
std::array<std::string, lang::core::op::count> const& call_openings() {
    static std::array<std::string, lang::core::op::count> const openings = [] {
        std::array<std::string, lang::core::op::count> o;
        for (unsigned id = 0; id < o.size(); ++id) o[id] = lang::core::op::name(lang::core::op::Id(id)) + '(';
        return o;
    }();
    return openings;
}

using lang::core::detail::TextOut;

// Writes a leaf that the canonical text writes as it is, preceded by ", " when `comma` is
// set: a scalar constant or a plain name. Writes nothing and returns false for any other node.
bool write_leaf(Expression const& e, TextOut& out, bool comma) {
    constexpr std::size_t comma_length = 2;
    char* at;
    char* end;
    switch (e.kind()) {
        case Kind::Constant: {
            auto const& constant = *e.get_if<lang::core::Constant>();
            if (!constant.is_scalar()) return false;
            at = out.room(comma_length + lang::core::detail::max_scalar_chars);
            end = lang::core::detail::scalar_chars(at + (comma ? comma_length : 0), constant.scalar());
            break;
        }
        case Kind::ValuePath: {
            auto const& path = *e.get_if<lang::core::ValuePath>();
            if (!path.container().empty() || path.tail().index()) return false;
            at = out.room(comma_length + nuvo::OrnId::max_length);
            end = lang::core::detail::plain_name_chars(at + (comma ? comma_length : 0), path.tail().name(), true);
            if (!end) return false;
            break;
        }
        default: return false;
    }
    if (comma) {
        at[0] = ',';
        at[1] = ' ';
    }
    out.advance(end);
    return true;
}

// Writes the kinds of node that make up most trees straight to the text: operators, scalar
// constants and plain names. An operator's leading operands that are such leaves are written
// at once; the rest waits on the stack. Leaves the other nodes to the node printer.
bool write_direct(detail::Piece const& piece, TextOut& out, std::vector<detail::Piece>& stack) {
    Expression const& e = *piece.expression;
    if (e.kind() != Kind::Op) return write_leaf(e, out, false);
    Op const& op = *e.get_if<Op>();
    if (op.id() >= lang::core::op::count) return false;  // op::name throws for it
    out.put(call_openings()[op.id()]);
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
