// The canonical text form of expressions. The printer keeps its own stack of pending
// pieces (print_pieces.hpp), so that trees of any depth print without deep recursion.
#include <ostream>

#include "mf/core/Expression.hpp"
#include "nuvo/TextStream.hpp"
#include "print_pieces.hpp"

namespace mf {
namespace core {

namespace {

template <typename Start> void write_canonical(std::string& out, Start&& start) {
    detail::write(out, start, [](detail::Piece const& piece, detail::Pieces& collect) {
        std::visit(detail::NodePrinter{collect}, piece.expression->node().value);
    });
}

}  // namespace

std::string to_string(Expression const& expression) {
    return nuvo::built_text(
        [&](std::string& out) { write_canonical(out, [&](detail::Pieces& pieces) { pieces << expression; }); });
}

std::string to_string(Vector<Assert> const& asserts) {
    return nuvo::built_text(
        [&](std::string& out) { write_canonical(out, [&](detail::Pieces& pieces) { pieces.asserts(asserts); }); });
}

std::ostream& operator<<(std::ostream& out, Expression const& expression) { return out << to_string(expression); }
std::ostream& operator<<(std::ostream& out, Vector<Assert> const& asserts) { return out << to_string(asserts); }

}  // namespace core
}  // namespace mf
