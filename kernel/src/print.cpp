// The canonical text form of expressions. The printer keeps its own stack of pending
// pieces (print_pieces.hpp), so that trees of any depth print without deep recursion.
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "mf/core/Expression.hpp"
#include "nuvo/TextStream.hpp"
#include "print_pieces.hpp"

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

// Writes the kinds of node that make up most trees (constants, paths, operators) straight to
// the text.
bool write_direct(Expression const& e, std::string& out, std::vector<detail::Piece>& stack) {
    switch (e.kind()) {
        case Kind::Constant: lang::core::append_text(out, *e.get_if<lang::core::Constant>()); return true;
        case Kind::ValuePath: lang::core::append_text(out, *e.get_if<lang::core::ValuePath>()); return true;
        case Kind::Op: {
            Op const& op = *e.get_if<Op>();
            if (op.id() >= lang::core::op::count) return false;  // op::name throws for it
            std::string const& opening = call_openings()[op.id()];
            detail::append_short(out, opening.data(), opening.size());
            stack.push_back(detail::Piece::text(")", 1));
            stack.push_back(detail::Piece::items(op.operands()));
            return true;
        }
        default: return false;
    }
}

// The pieces of the other nodes, as the node printer gives them.
void expand(detail::Piece const& piece, detail::Pieces& collect) {
    std::visit(detail::NodePrinter{collect}, piece.expression->node().value);
}

}  // namespace

std::string to_string(Expression const& expression) {
    return detail::write([&](detail::Pieces& pieces) { pieces << expression; }, expand, write_direct);
}

std::string to_string(Vector<Assert> const& asserts) {
    return detail::write([&](detail::Pieces& pieces) { pieces.asserts(asserts); }, expand, write_direct);
}

std::ostream& operator<<(std::ostream& out, Expression const& expression) { return out << to_string(expression); }
std::ostream& operator<<(std::ostream& out, Vector<Assert> const& asserts) { return out << to_string(asserts); }

}  // namespace core
}  // namespace mf
