// The canonical text form of expressions. The printer keeps its own stack of pending
// pieces (print_pieces.hpp), so that trees of any depth print without deep recursion.
#include <ostream>

#include "mf/core/Expression.hpp"
#include "nuvo/TextStream.hpp"
#include "print_pieces.hpp"

namespace mf {
namespace core {

namespace {

void write_canonical(std::ostream& out, std::vector<detail::Piece> pieces) {
    detail::write(out, std::move(pieces), [](detail::Piece const& piece, detail::Pieces& collect) {
        std::visit(detail::NodePrinter{collect}, piece.expression->node().value);
    });
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Expression const& expression) {
    write_canonical(out, {detail::Piece{std::string(), &expression, detail::Slot()}});
    return out;
}

std::ostream& operator<<(std::ostream& out, Vector<Assert> const& asserts) {
    std::vector<detail::Piece> pieces;
    detail::Pieces(pieces).asserts(asserts);
    write_canonical(out, std::move(pieces));
    return out;
}

std::string to_string(Expression const& expression) { return nuvo::streamed_text(expression); }
std::string to_string(Vector<Assert> const& asserts) { return nuvo::streamed_text(asserts); }

}  // namespace core
}  // namespace mf
