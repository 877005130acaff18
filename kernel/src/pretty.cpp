// The pretty text of expressions. It follows the layers of the parser's expression grammar,
// tightest first:
//
//   primary      constants, calls, keyword forms, paths, "(expression)"
//   postfix      primary, then suffixes: x#[i], x@[i, j], x[i, j], x{n}, x'
//   tight infix  the infix levels of precedence below the prefix operators' (^ and .^),
//                over postfix expressions
//   unary        prefix operators over a unary expression, or a tight infix chain
//   loose infix  the other infix levels, each over the level below, the tightest over unary
//                expressions
//   conditional  a chain of the loosest level, then "? x : y" or ".? x : y" (full
//                expressions)
//
// Each level of infix operators is read as one chain that folds in the direction of the
// binding of its first operator (2: from the right). All spellings, precedences and
// bindings come from the operator syntax (lang/core/OperatorSyntax.hpp), as in the parser.
// Like the canonical printer, this one keeps its pending pieces on an explicit stack (print_pieces.hpp).
#include <algorithm>
#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lang/core/OperatorSyntax.hpp"
#include "mf/core/Pretty.hpp"
#include "print_pieces.hpp"

namespace mf {
namespace core {

namespace {

namespace op = lang::core::op;
using detail::Piece;
using detail::Pieces;
using detail::Slot;

// The syntax classes, numbered tightest first: 0 primary, 1 postfix, then one class per
// tight infix level, the unary class, one per loose infix level, and the conditional.
struct Classes {
    static constexpr unsigned primary = 0;
    static constexpr unsigned postfix = 1;
    unsigned unary = 0;
    unsigned conditional = 0;
    // Per operator: the class of its infix level, or 0 when it cannot be written infix.
    std::array<unsigned, op::count> infix_class{};
    std::array<std::string, op::count> infix;
    std::array<std::string, op::count> spaced_infix;  // " + "

    bool tight(unsigned c) const { return c < unary; }
};

Classes make_classes() {
    op::Syntax const& syntax = op::syntax();
    Classes c;
    // A spelling belongs to the first operator of the tightest level that has it: the parser
    // tries the tighter levels first, and within a level the first entry of a spelling.
    unsigned next = Classes::postfix + 1;
    std::vector<std::string> taken;
    auto level = [&](std::vector<op::Id> const& ids) {
        for (op::Id id : ids) {
            std::string const& s = syntax.infix[id];
            if (s.empty() || std::find(taken.begin(), taken.end(), s) != taken.end()) continue;
            taken.push_back(s);
            c.infix[id] = s;
            c.spaced_infix[id] = " " + s + " ";
            c.infix_class[id] = next;
        }
        ++next;
    };
    for (op::InfixLevel const& l : syntax.levels)
        if (l.precedence < syntax.split) level(l.ids);
    c.unary = next++;
    for (op::InfixLevel const& l : syntax.levels)
        if (l.precedence >= syntax.split) level(l.ids);
    c.conditional = next;
    return c;
}

Classes const& classes() {
    static Classes const c = make_classes();
    return c;
}

char fold_of(op::Id id) { return op::folds_right(id) ? 'R' : 'L'; }

bool is_scalar_constant(Expression const& e) {
    auto const* constant = e.get_if<lang::core::Constant>();
    return constant && constant->is_scalar();
}

// How an operator node is written, and the syntax class of its text.
enum class Shape { Call, Infix, Prefix, Postfix };

struct Form {
    Shape shape;
    unsigned syntax_class;
};

Form form_of(Op const& node) {
    Classes const& c = classes();
    op::Id const id = node.id();
    // An id outside the table (a node built in code) is refused, as the canonical text does.
    if (static_cast<unsigned>(id) >= op::count) throw std::out_of_range("no operator with this id");
    std::size_t const count = node.operands().size();
    if (count == 2 && c.infix_class[id] != 0) return {Shape::Infix, c.infix_class[id]};
    if (count == 1 && !op::syntax().prefix[id].empty() &&
        !(lang::core::ambiguous_op(id) && is_scalar_constant(node.operands()[0])))
        return {Shape::Prefix, c.unary};
    if (count == 1 && !op::syntax().postfix[id].empty()) return {Shape::Postfix, Classes::postfix};
    return {Shape::Call, Classes::primary};
}

unsigned class_of(Expression const& e) {
    if (auto const* node = e.get_if<Op>()) return form_of(*node).syntax_class;
    if (e.get_if<Conditional>() || e.get_if<ArrayConditional>()) return classes().conditional;
    if (e.get_if<BlockIndex>() || e.get_if<ArrayIndex>() || e.get_if<ScalarIndex>() || e.get_if<Extract>())
        return Classes::postfix;
    return Classes::primary;
}

bool needs_parentheses(Expression const& e, Slot const& slot) {
    unsigned const c = class_of(e);
    if (c > slot.loosest) return true;
    if (c == slot.loosest && slot.fold != 0) {
        auto const* node = e.get_if<Op>();
        if (node && form_of(*node).shape == Shape::Infix && fold_of(node->id()) != slot.fold) return true;
    }
    // "-5" where the parser reads a unary expression is the prefix minus applied to 5 and to
    // whatever suffix or tight operator follows: "-5[1]" is uminus(5[1]).
    return slot.lead && slot.extended && detail::is_negative_number(e);
}

// The canonical printer, except for operators, conditionals and suffixes, whose children
// it places in slots.
struct PrettyPrinter : detail::NodePrinter {
    Slot slot;  // where this node stands; it needs no parentheses there

    using detail::NodePrinter::operator();

    void operator()(Op const& n) const {
        Classes const& c = classes();
        auto const& o = n.operands();
        Form const form = form_of(n);
        switch (form.shape) {
            case Shape::Infix: {
                unsigned const level = form.syntax_class;
                bool const right = fold_of(n.id()) == 'R';
                Slot left{right ? level - 1 : level, right ? char(0) : 'L', slot.lead, c.tight(level)};
                Slot second{right ? level : level - 1, right ? 'R' : char(0), !c.tight(level), false};
                p.child(o[0], left) << c.spaced_infix[n.id()].c_str();
                p.child(o[1], second);
                return;
            }
            case Shape::Prefix:
                p << op::syntax().prefix[n.id()].c_str();
                p.child(o[0], Slot{c.unary, 0, true, false});
                return;
            case Shape::Postfix:
                p.child(o[0], Slot{Classes::postfix, 0, slot.lead, true}) << op::syntax().postfix[n.id()].c_str();
                return;
            case Shape::Call: detail::NodePrinter::operator()(n); return;
        }
    }
    void operator()(Conditional const& n) const { conditional(n.operands(), " ? "); }
    void operator()(ArrayConditional const& n) const { conditional(n.operands(), " .? "); }
    void operator()(BlockIndex const& n) const { detail::print_suffix(*this, n); }
    void operator()(ArrayIndex const& n) const { detail::print_suffix(*this, n); }
    void operator()(ScalarIndex const& n) const { detail::print_suffix(*this, n); }
    void operator()(Extract const& n) const { detail::print_suffix(*this, n); }

    template <typename Operands> void conditional(Operands const& o, char const* spelling) const {
        // The condition is a chain of the loosest infix level.
        p.child(o[0], Slot{classes().conditional - 1, 0, slot.lead, false});
        p << spelling << o[1] << " : " << o[2];
    }
    Pieces& base(Expression const& e) const { return p.child(e, Slot{Classes::postfix, 0, slot.lead, true}); }
};

void expand(Piece const& piece, Pieces& collect) {
    Expression const& e = *piece.expression;
    if (needs_parentheses(e, piece.slot)) {
        collect << "(";
        collect.child(e, Slot()) << ")";
        return;
    }
    std::visit(PrettyPrinter{{collect}, piece.slot}, e.node().value);
}

// Writes the leaves that need no parentheses where they stand straight to the text.
bool write_direct(Piece const& piece, lang::core::detail::TextOut& out, std::vector<Piece>&) {
    Expression const& e = *piece.expression;
    if (e.kind() != Kind::Constant && e.kind() != Kind::ValuePath) return false;
    return !needs_parentheses(e, piece.slot) && detail::write_leaf(e, out, false);
}

}  // namespace

void append_pretty_text(std::string& out, Expression const& expression) {
    detail::write(out, expression, expand, write_direct);
}

void append_pretty_text(std::string& out, Vector<Assert> const& asserts) {
    detail::write(
        out, [&](Pieces& pieces) { pieces.asserts(asserts); }, expand, write_direct);
}

std::string to_pretty_string(Expression const& expression) {
    std::string text;
    append_pretty_text(text, expression);
    return text;
}

std::string to_pretty_string(Vector<Assert> const& asserts) {
    std::string text;
    append_pretty_text(text, asserts);
    return text;
}

void print_pretty(std::ostream& out, Expression const& expression) { out << to_pretty_string(expression); }
void print_pretty(std::ostream& out, Vector<Assert> const& asserts) { out << to_pretty_string(asserts); }

}  // namespace core
}  // namespace mf
