/*
 * Builds random expression trees and assertion lists from a seed, leaning towards the edges of
 * what the language can write: extreme numbers, odd names, unusual array shapes and suffixes on
 * awkward bases. The entry points expression and asserts set a node budget at the outermost call;
 * node() then picks a kind and recurses, directly or through lists, functions and assertions, with
 * one less depth. When depth or budget runs out it turns to leaf(), which ends the recursion.
 * Draws advance one shared engine, so adding, removing or moving a draw changes the later trees of
 * a seed.
 */
#include "TreeGenerator.hpp"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "lang/core/Indexable.hpp"
#include "lang/core/Keyword.hpp"
#include "lang/core/Operator.hpp"
#include "lang/core/QuotedString.hpp"
#include "nuvo/MessageId.hpp"
#include "nuvo/OrnId.hpp"
#include "nuvo/Positive.hpp"

// Every random choice is made in its own statement, never among the arguments of one call,
// so that a seed gives the same trees whatever order a compiler evaluates arguments in.

namespace mftest {

namespace lc = lang::core;
using mf::core::Expression;

namespace {

using Exprs = lc::tmpl::Expressions<Expression>;
using Exprs1 = lc::tmpl::Expressions1<Expression>;

double from_bits(std::uint64_t w) {
    double d;
    // Copying the bytes reinterprets them without breaking the aliasing rules. With IEEE doubles,
    // w = 1 gives the smallest denormal and w = 1ull << 63 gives -0.0.
    std::memcpy(&d, &w, sizeof d);
    return d;
}

// Widens char by char, which is right for ASCII only: a UTF-8 sequence of two bytes would become
// two unrelated code units.
std::u16string ascii(std::string const& s) { return std::u16string(s.begin(), s.end()); }

// Words that a first path name must not begin with unquoted, and identifiers that mean
// something elsewhere in the language (types, assertion types, tag words, variabilities).
std::vector<std::string> const& special_words() {
    static std::vector<std::string> const words = [] {
        std::vector<std::string> w{"sinx",    "true",     "false",  "Inf",       "inf",    "nan",        "NaN",
                                   "NAN",     "Infinity", "infx",   "nanny",     "truex",  "falsey",     "initeventx",
                                   "timex",   "assertx",  "error",  "warning",   "info",   "double",     "int32",
                                   "uint64",  "boolean",  "single", "require",   "null",   "continuous", "e",
                                   "E5",      "i",        "x",      "minusx",    "atan2x", "log10x",     "sum",
                                   "cumprod", "max",      "min",    "transposex"};
        // Keywords and operators are taken from the language's own tables, so new ones join the
        // list without a change here. Both loops need ids that run from 0 to count - 1 without
        // gaps.
        for (unsigned k = 0; k < lc::keyword::count; ++k)
            w.push_back(lc::literal_keyword(static_cast<lc::keyword::Id>(k)));
        for (unsigned k = 0; k < lc::op::count; ++k) w.push_back(lc::op::name(static_cast<lc::op::Id>(k)));
        return w;
    }();
    return words;
}

// Code units that are hard to write inside quotes, or that look like syntax.
std::vector<std::u16string> const& odd_pieces() {
    static std::vector<std::u16string> const pieces{u" ",
                                                    u"\"",
                                                    u"\\",
                                                    u"\\\\",
                                                    u"\\\"",
                                                    u"\"\\",
                                                    std::u16string(1, u'\0'),
                                                    u"\n",
                                                    u"\t",
                                                    u"\r",
                                                    u"\x01",
                                                    u"\x1f",
                                                    u"\x7f",
                                                    u"\u00e9",
                                                    u"\u4e2d",
                                                    u"\uffff",
                                                    u"\ufeff",
                                                    u"\U0001F600",
                                                    std::u16string(1, char16_t(0xD800)),
                                                    std::u16string(1, char16_t(0xDBFF)),
                                                    std::u16string(1, char16_t(0xDC00)),
                                                    std::u16string(1, char16_t(0xDFFF)),
                                                    u".",
                                                    u"#",
                                                    u"{",
                                                    u"}",
                                                    u"(",
                                                    u")",
                                                    u"[",
                                                    u"]",
                                                    u"<",
                                                    u">",
                                                    u">:",
                                                    u":",
                                                    u",",
                                                    u"$",
                                                    u"@",
                                                    u"?",
                                                    u"'",
                                                    u"-",
                                                    u"0",
                                                    u"_",
                                                    u"a",
                                                    u"Z",
                                                    u"\\u0041",
                                                    u"\\n",
                                                    u"%0",
                                                    u"der",
                                                    u"true"};
    return pieces;
}

}  // namespace

TreeGenerator::TreeGenerator(std::uint64_t seed) : mRandom(seed) {}

unsigned long TreeGenerator::below(unsigned long n) {
    // Gives 0 to n - 1, so n must be at least 1: for 0 the upper bound would wrap to the largest
    // unsigned long. How the distribution maps engine output to numbers is left to the standard
    // library, so a seed's trees belong to one library implementation.
    return std::uniform_int_distribution<unsigned long>(0, n - 1)(mRandom);
}

// ---------------------------------------------------------------------------------------------
// Numbers

unsigned long TreeGenerator::count() {
    // Favours both ends of the 64-bit range and values just past 32 bits, where a reader or
    // printer of numbers would overflow or cut off digits; the plain numbers below 20 have one
    // case in nine. The shifts by 32 and 63 need an unsigned long of 64 bits. Callers must be able
    // to take 0.
    switch (below(9)) {
        case 0: return 0;
        case 1: return 1;
        case 2: return std::numeric_limits<unsigned long>::max();
        case 3: return std::numeric_limits<unsigned long>::max() - 1;
        case 4: return 1ul << 32;
        case 5: return 1ul << 63;
        case 6: return bits();
        case 7: return bits() >> 32;
        default: return below(20);
    }
}

int TreeGenerator::int_value() {
    switch (below(8)) {
        // The magnitude of this value does not fit an int, so reading the digits first and
        // negating afterwards would overflow. Case 4 is its neighbour, whose magnitude just fits.
        case 0: return std::numeric_limits<int>::min();
        case 1: return std::numeric_limits<int>::max();
        case 2: return 0;
        case 3: return -1;
        case 4: return std::numeric_limits<int>::min() + 1;
        // The low 32 bits are taken first and then read as signed, so 0xFFFFFFFF becomes -1 and
        // the whole int range can occur.
        case 5: return static_cast<int>(static_cast<std::uint32_t>(bits()));
        default: return static_cast<int>(below(201)) - 100;
    }
}

unsigned long TreeGenerator::uint_value() {
    switch (below(6)) {
        case 0: return 0;
        case 1: return std::numeric_limits<unsigned long>::max();
        // One more than the largest signed 64-bit value, so a detour through a signed type would
        // show.
        case 2: return 1ul << 63;
        case 3: return bits();
        default: return below(1000);
    }
}

// Any double but a NaN with a payload: the language writes NaN without one, so only the
// default quiet NaN and its negation are values the parser makes.
double TreeGenerator::real() {
    using L = std::numeric_limits<double>;
    // Draws 14 to 19, six in twenty, take the random bit pattern of the default case. The cases
    // before it give values that such a pattern would hardly ever hit, among them both zeros, both
    // infinities and the limits of the type.
    switch (below(20)) {
        case 0: return 0.0;
        case 1: return -0.0;
        case 2: return L::infinity();
        case 3: return -L::infinity();
        case 4: return L::quiet_NaN();
        case 5: return -L::quiet_NaN();
        case 6: return chance(50) ? L::denorm_min() : -L::denorm_min();
        case 7: {  // a random denormal
            // The mask keeps the 52 fraction bits and clears the sign and exponent, which makes
            // the number denormal. Setting the lowest bit rules out zero: if the fraction bits are
            // all clear, w becomes 1, the smallest denormal.
            std::uint64_t w = (bits() & 0x000FFFFFFFFFFFFFull) | 1;
            if (chance(50)) w |= 1ull << 63;
            return from_bits(w);
        }
        case 8: return chance(50) ? L::max() : -L::max();
        case 9: return chance(50) ? L::min() : -L::min();
        case 10: return chance(50) ? 1e300 : -1e300;
        case 11: return 1e-300;
        case 12: return static_cast<double>(static_cast<int>(below(21)) - 10);
        case 13:
            // These strain rounding and the number of digits: 0.30000000000000004 needs all its 17
            // digits to read back, and 9007199254740993.0, which is 2^53 + 1, has no double of its
            // own and is stored as 9007199254740992.
            return pick(std::vector<double>{0.1, 2.5, -2.5, 1e16, 9007199254740993.0, 123456789.125, 1e21, 1e22, 5e-324,
                                            0.30000000000000004, 4.35, 1.0 / 3.0});
        default: {  // a random bit pattern that is not a NaN
            double d = from_bits(bits());
            // A random NaN would usually carry a payload, which the text cannot express, so it is
            // replaced by 1.5. Infinities and zeros pass through.
            return std::isnan(d) ? 1.5 : d;
        }
    }
}

double TreeGenerator::positive_real() {
    using L = std::numeric_limits<double>;
    switch (below(9)) {
        case 0: return L::denorm_min();
        case 1: return L::min();
        case 2: return L::max();
        case 3: return L::infinity();
        case 4: return 1e-300;
        case 5: return 0.1;
        case 6: return 1.0;
        default: {
            // Clearing the sign bit leaves zero, a positive number, infinity or a NaN. The next
            // line swaps zero and the NaNs for 0.25, so the result is above 0, as leaf() needs
            // when it wraps the period of a Sample in nuvo::Positive.
            double d = from_bits(bits() & 0x7FFFFFFFFFFFFFFFull);
            return std::isnan(d) || d == 0.0 ? 0.25 : d;
        }
    }
}

// The cast needs type ids that run from 0 to count - 1 without gaps; the other enumerations drawn
// with below() rest on the same rule.
lc::type::Id TreeGenerator::type_id() { return static_cast<lc::type::Id>(below(lc::type::count)); }

lc::ArraySize TreeGenerator::extents(std::size_t fewest, std::size_t most) {
    std::size_t const n = small(fewest, most);
    std::vector<unsigned long> e;
    // Extents come from count(), so 0 and 2^64 - 1 occur and their product may not fit 64 bits.
    // array(), which fills its elements one by one, therefore draws small extents of its own.
    for (std::size_t k = 0; k < n; ++k) e.push_back(count());
    return lc::ArraySize(e);
}

// ---------------------------------------------------------------------------------------------
// Constants

lc::ScalarConstant TreeGenerator::scalar(lc::type::Id type) {
    switch (type) {
        case lc::type::Double: return lc::Scalar<double>(real());
        case lc::type::Int32: return lc::Scalar<int>(int_value());
        case lc::type::Uint64: return lc::Scalar<unsigned long>(uint_value());
        // The default takes whatever type has no case above, so a type added to lc::type would
        // come out as a bool until it gets one.
        default: return lc::Scalar<bool>(chance(50));
    }
}

lc::ScalarConstant TreeGenerator::scalar() { return scalar(type_id()); }

// Scalars whose text begins with "-".
lc::ScalarConstant TreeGenerator::negative_scalar() {
    using L = std::numeric_limits<double>;
    switch (below(7)) {
        case 0: return lc::Scalar<int>(std::numeric_limits<int>::min());
        // Gives -1 to -1000. Starting from -1 keeps zero out, whose text as an int has no minus.
        case 1: return lc::Scalar<int>(-1 - static_cast<int>(below(1000)));
        // Compares equal to 0.0; only the sign bit, and with it the written minus, sets it apart.
        case 2: return lc::Scalar<double>(-0.0);
        case 3: return lc::Scalar<double>(-L::quiet_NaN());
        case 4: return lc::Scalar<double>(-L::infinity());
        case 5: return lc::Scalar<double>(-L::denorm_min());
        default: return lc::Scalar<double>(-2.5);
    }
}

// An array with any elements: rows x columns, or rows x columns x pages with two or more
// pages (the shapes bracketed constants make), elements of the array's own type.
lc::Constant TreeGenerator::array() {
    lc::type::Id const type = type_id();
    std::vector<unsigned long> e{small(1, 4), small(1, 4)};
    if (chance(30)) e.push_back(small(2, 3));
    lc::ArraySize const size(e);
    lc::Constant c = lc::indexable::Create<lc::Constant>(lc::ArrayType(type, size));
    unsigned long n = 0;
    // Writes the number of elements to n. The extents above allow at most 4 x 4 x 3 = 48, so the
    // product cannot overflow here.
    size.element_count(n);
    for (unsigned long k = 0; k < n; ++k) {
        // The type is passed on, as scalar() without it would draw a new type for each element and
        // the array must hold only its own.
        lc::ScalarConstant const value = scalar(type);
        // The target position moves with k, while the source is read at 0 each time because it
        // holds a single value.
        lc::indexable::Assign(c, lc::Indexer(k, 1, 1, 1), lc::Constant(value), lc::Indexer(0, 1, 1, 1));
    }
    return c;
}

// The all-zero arrays of the typed-array form, in the shapes only that form makes: one
// extent, four or more, an extent 0 (then the others may be as large as 2^64 - 1), three
// with the third extent 1; and now and then an ordinary matrix or pages, all zero.
lc::Constant TreeGenerator::zero_array() {
    lc::type::Id const type = type_id();
    std::vector<unsigned long> e;
    switch (below(6)) {
        case 0: e = {small(0, 6)}; break;
        case 1: {
            // Seven extents of at most 3 make no more than 3^7 = 2187 elements, so the array stays
            // cheap to create.
            std::size_t const n = small(4, 7);
            for (std::size_t k = 0; k < n; ++k) e.push_back(small(1, 3));
            break;
        }
        case 2: {
            std::size_t const n = small(1, 6);
            for (std::size_t k = 0; k < n; ++k) e.push_back(count());
            // Set after the loop, so that one extent is 0 whatever count() drew. The array then
            // has no elements, and extents such as 2^64 - 1 beside it ask for no storage.
            e[below(n)] = 0;
            break;
        }
        case 3: e = {small(1, 4), small(1, 4), 1}; break;
        case 4: e = {small(1, 3), small(1, 3)}; break;
        default: e = {small(1, 3), small(1, 3), small(2, 3)}; break;
    }
    return lc::indexable::Create<lc::Constant>(lc::ArrayType(type, lc::ArraySize(e)));
}

// Tuples hold constants only.
lc::Constant TreeGenerator::tuple(int depth) {
    std::size_t const n = below(4);
    lc::Constants items;
    // Each level hands one less depth to its items, which is what ends the nesting of tuples in
    // constant().
    for (std::size_t k = 0; k < n; ++k) items.push_back(constant(depth - 1));
    return lc::Constant(lc::Tuple(std::move(items)));
}

lc::Constant TreeGenerator::constant(int depth) {
    // Without depth the draw stops at 7, so tuple() is out of reach and the nesting ends, though
    // the empty tuple of kind 7 stays possible. With depth left, kinds 8 and 9, two in ten, nest
    // further.
    unsigned long const kind = below(depth > 0 ? 10 : 8);
    if (kind < 5) return lc::Constant(scalar());
    if (kind < 6) return array();
    if (kind < 7) return zero_array();
    if (kind < 8) return lc::Constant(lc::Tuple());
    return tuple(depth);
}

// ---------------------------------------------------------------------------------------------
// Names, paths and identifiers

std::u16string TreeGenerator::identifier_text(std::size_t fewest, std::size_t most) {
    static char const letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static char const word[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    std::size_t const n = small(fewest, most);
    std::u16string text;
    // The first character is a letter and the later ones may also be digits or underscores.
    // Subtracting 1 from sizeof leaves out the null that ends each table.
    for (std::size_t k = 0; k < n; ++k)
        text += static_cast<char16_t>(k == 0 ? letters[below(sizeof letters - 1)] : word[below(sizeof word - 1)]);
    return text;
}

// Text of any code units, favouring those that need escapes or look like syntax.
std::u16string TreeGenerator::odd_text() {
    std::size_t const n = below(7);
    std::u16string text;
    for (std::size_t k = 0; k < n; ++k) text += pick(odd_pieces());
    // Inside quotes this backslash comes right before the closing quote, where a missing escape
    // would swallow the quote.
    if (chance(20)) text += u"\\";  // a final backslash
    return text;
}

std::u16string TreeGenerator::name() {
    // About a third of the names are plain identifiers, from the default case and the 63-character
    // one; the others are empty, too long, reserved elsewhere or not of identifier form, so that
    // quoting is exercised often.
    switch (below(14)) {
        case 0: return u"";
        case 1: return identifier_text(63, 63);  // the longest bare name
        case 2: return identifier_text(64, 90);  // too long to be an identifier
        case 3:
        case 4: {
            std::u16string text = ascii(pick(special_words()));
            // The tail makes a name that merely begins with the word, as "der" may become "derx",
            // so a reader that stops at the keyword would split it.
            if (chance(30)) text += identifier_text(1, 3);
            return text;
        }
        case 5:
        case 6:
        case 7: return odd_text();
        // This case and the next put a character first that identifier_text uses only in later
        // places.
        case 8: return u"_" + identifier_text(1, 4);
        case 9: return u"1" + identifier_text(1, 4);
        default: return identifier_text(1, 8);
    }
}

// A written index: the index, then one or more extents.
lc::PathElementIndex TreeGenerator::index() {
    if (chance(5)) return lc::PathElementIndex(0, lc::ArraySize{1, 1, 1, 1, 1});  // written, yet the default
    // The index and the extents are drawn independently, so the index may lie far outside the size
    // written with it, such as 2^64 - 1 with a single extent of 1.
    unsigned long const i = count();
    lc::ArraySize const size = extents(1, 5);
    return lc::PathElementIndex(i, size);
}

lc::ContainerPathElement TreeGenerator::container_element() {
    std::u16string const text = name();
    if (chance(60)) return lc::ContainerPathElement(lc::PathElementName(text), lc::PathElementIndex::none());
    lc::PathElementIndex const i = index();
    return lc::ContainerPathElement(lc::PathElementName(text), i);
}

lc::ValuePath TreeGenerator::value_path(std::size_t most_elements) {
    // The + 1 makes most_elements itself possible: value_path(3) puts 0 to 3 container elements
    // before the tail.
    std::size_t const n = below(most_elements + 1);
    lc::ContainerPath::Elements elements;
    for (std::size_t k = 0; k < n; ++k) elements.push_back(container_element());
    lc::PathElementName const tail(name());
    if (chance(30)) return lc::ValuePath(lc::ContainerPath(elements), lc::ValueTail(tail, index()));
    return lc::ValuePath(lc::ContainerPath(elements), lc::ValueTail(tail, boost::none));
}

lc::ValuePath TreeGenerator::value_path() { return value_path(3); }

mf::core::SubsystemValuePath TreeGenerator::subsystem_path() {
    mf::core::SubsystemId subsystem;
    // With n = 0 the subsystem part stays empty and only the value path after it has content.
    std::size_t const n = below(4);
    for (std::size_t k = 0; k < n; ++k) subsystem.push_back(container_element());
    lc::ValuePath const path = value_path(2);
    return mf::core::SubsystemValuePath(subsystem, path);
}

nuvo::OrnId TreeGenerator::orn_id() {
    std::string text;
    switch (below(5)) {
        case 0: {
            std::u16string const t = identifier_text(63, 63);
            text.assign(t.begin(), t.end());
            break;
        }
        case 1: {
            // A word that is a keyword or other name elsewhere, still an identifier here.
            do text = pick(special_words());
            while (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])) || text.size() > 63);
            break;
        }
        default: {
            std::u16string const t = identifier_text(1, 8);
            text.assign(t.begin(), t.end());
        }
    }
    return nuvo::detail::OrnIdCheck()(text.data(), text.size());
}

nuvo::MessageId TreeGenerator::message_id() {
    std::string text;
    std::size_t const n = below(4);  // 0: the empty id
    for (std::size_t k = 0; k < n; ++k) {
        // Colons go between parts only, so two parts give a text like "ab:c1" with none at either
        // end.
        if (k) text += ':';
        // One part in ten is longer than the 63 characters that orn_id() keeps to, as the two
        // kinds of id are not held to the same length here.
        std::u16string const part = chance(10) ? identifier_text(64, 80) : identifier_text(1, 8);
        text.append(part.begin(), part.end());
    }
    return nuvo::detail::MessageIdCheck()(text.data(), text.size());
}

// ---------------------------------------------------------------------------------------------
// Nodes

namespace {

// The kinds of node, in the order of the node variant.
enum Kind : unsigned {
    // node() casts a number below KindCount to a Kind, so the values must run from 0 without gaps
    // and a new kind must stand before KindCount.
    KConstant,
    KColon,
    KEye,
    KUniform,
    KConcatenate,
    KJoin,
    KReshape,
    KRepmat,
    KConversion,
    KDer,
    KDot,
    KTime,
    KStartTime,
    KToArray,
    KOp,
    KAccum,
    KExtrema,
    KInteg,
    KDelay,
    KTransferFunction,
    KEdge,
    KLast,
    KInitialEvent,
    KUpdate,
    KSample,
    KFunctionCall,
    KAssertion,
    KValuePath,
    KSubsystemValuePath,
    KPathCall,
    KTag,
    KConditional,
    KArrayConditional,
    KBlockIndex,
    KArrayIndex,
    KScalarIndex,
    KExtract,
    // Not a kind but the number of them, 37 at present.
    KindCount
};

// Kinds that need no child expression.
std::vector<Kind> const& leaf_kinds() {
    // The repeated entries are weights: of the 15 entries three are constants and two are value
    // paths, so a leaf is a constant three times in fifteen.
    static std::vector<Kind> const kinds{
        KConstant, KConstant,  KConstant,     KColon,  KEye,       KUniform,   KDot,
        KTime,     KStartTime, KInitialEvent, KSample, KValuePath, KValuePath, KSubsystemValuePath,
        KPathCall};
    return kinds;
}

}  // namespace

Expression TreeGenerator::expression(int depth) {
    // mActive counts the calls in progress. Only a call that finds it at 0 refills the budget, so
    // a call made during another would spend what is left instead of starting afresh. The
    // decrement after node() must stay paired with this increment.
    if (mActive++ == 0) mBudget = node_budget;
    Expression e = node(depth);
    --mActive;
    return e;
}

mf::core::Vector<mf::core::Assert> TreeGenerator::asserts(int depth) {
    // Uses the same counter and budget as expression(), so the whole list shares one node_budget
    // and a long first condition leaves less for the later assertions.
    if (mActive++ == 0) mBudget = node_budget;
    mf::core::Vector<mf::core::Assert> list = assertion_list(depth);
    --mActive;
    return list;
}

std::vector<Expression> TreeGenerator::list(int depth, std::size_t fewest, std::size_t most) {
    std::size_t const n = small(fewest, most);
    std::vector<Expression> items;
    // The depth is passed on unchanged, since node() has already taken one off for its children;
    // function() and assertion() follow the same rule. Taking it off here too would make operand
    // lists shallower than single operands.
    for (std::size_t k = 0; k < n; ++k) items.push_back(node(depth));
    return items;
}

mf::core::Function TreeGenerator::function(int depth) {
    std::size_t const n = below(4);
    std::vector<lc::ValuePath> parameters;
    // Parameters are drawn without regard to one another or to the body, so repeated and odd names
    // occur and the body need not use them.
    for (std::size_t k = 0; k < n; ++k) parameters.push_back(value_path(2));
    Expression const body = node(depth);
    std::vector<Expression> const extras = list(depth, 0, 2);
    return mf::core::Function(lc::tmpl::Expressions<lc::ValuePath>(parameters), body, Exprs(extras));
}

mf::core::Assert TreeGenerator::assertion(int depth) {
    Expression const condition = node(depth);
    lc::AssertType const type = static_cast<lc::AssertType>(below(lc::assert_types().size()));
    nuvo::MessageId const id = message_id();
    // Most message texts are made of the pieces that are hard to quote; the rest come from name(),
    // which adds long texts and plain words.
    std::u16string const text = chance(70) ? odd_text() : name();
    std::size_t const n = below(4);
    std::vector<nuvo::OrnId> ids;
    for (std::size_t k = 0; k < n; ++k) ids.push_back(orn_id());
    return mf::core::Assert(condition, type, id, lc::BasicQuotedString<std::u16string>(text),
                            nuvo::SharedVector<nuvo::OrnId>(ids));
}

mf::core::Vector<mf::core::Assert> TreeGenerator::assertion_list(int depth) {
    // n = 0 is wanted too: it gives an Assertion node whose list is empty.
    std::size_t const n = below(4);
    mf::core::Vector<mf::core::Assert> list;
    for (std::size_t k = 0; k < n; ++k) list.push_back(assertion(depth));
    return list;
}

// The first three numbers are 32-bit; the line and column numbers 64-bit.
mf::core::Origin TreeGenerator::origin() {
    if (chance(25)) return mf::core::Origin();
    unsigned int abc[3];
    // The cast keeps the low 32 bits, so 2^32 from count() becomes 0 and 2^64 - 2 becomes
    // 4294967294. The largest 32-bit value gets a draw of its own to make it frequent.
    for (auto& x : abc) x = chance(30) ? std::numeric_limits<unsigned int>::max() : static_cast<unsigned int>(count());
    unsigned long lines[4];
    for (auto& x : lines) x = count();
    return mf::core::Origin(abc[0], abc[1], abc[2], lines[0], lines[1], lines[2], lines[3]);
}

mf::core::TagData TreeGenerator::tag_data() {
    // Each alternative has one chance in seven. A new one needs both a case and a larger bound
    // here, or it never comes up.
    switch (below(7)) {
        case 0: return mf::core::NoEvent();
        case 1: return origin();
        case 2: {
            std::size_t const n = small(1, 3);
            std::vector<mf::core::Origin> origins;
            for (std::size_t k = 0; k < n; ++k) origins.push_back(origin());
            return mf::core::Origins(origins);
        }
        case 3:
            return mf::core::RequireVariability(
                static_cast<mf::core::variability::Id>(below(mf::core::variability::count)));
        case 4: return mf::core::ChartTransition();
        case 5: return mf::core::Timerep();
        default: return mf::core::NoImplicitAsserts(static_cast<mf::core::FpType>(below(mf::core::fp_type_count)));
    }
}

// Suffix bases are often the ones whose text could take the suffix differently: negative
// constants, conditionals, tags and other suffixes; otherwise any node.
Expression TreeGenerator::suffix_base(int depth) {
    // With -2.5 as the base of an index, for example, the text has to show that the index applies
    // to the whole constant and not to 2.5 before the minus.
    if (chance(20)) return lc::Constant(negative_scalar());
    return node(depth);
}

Expression TreeGenerator::leaf() {
    // Nothing made here has a child expression, which is why leaf() takes no depth and can end any
    // recursion.
    switch (pick(leaf_kinds())) {
        // Depth 1 allows a tuple with items, but those items can be no more than scalars, arrays
        // and empty tuples.
        case KConstant: return constant(1);
        case KColon: {
            unsigned long const a = count();
            unsigned long const b = count();
            // Half the colons leave the third number to the constructor, so both ways of making
            // the node are used.
            if (chance(50)) return lc::Colon(a, b);
            unsigned long const c = count();
            return lc::Colon(a, b, c);
        }
        case KEye: {
            lc::type::Id const type = type_id();
            lc::ArraySize const size = extents(1, 4);
            return lc::Eye(type, size);
        }
        case KUniform: {
            lc::ScalarConstant const value = scalar();
            lc::ArraySize const size = extents(1, 4);
            return lc::UniformArray(value, size);
        }
        case KDot: {
            unsigned long const n = count();
            if (chance(60)) {
                lc::ValuePath const path = value_path();
                return mf::core::Dot(mf::core::GeneralValuePath(path), n);
            }
            mf::core::SubsystemValuePath const path = subsystem_path();
            return mf::core::Dot(mf::core::GeneralValuePath(path), n);
        }
        case KTime: return mf::core::Time();
        case KStartTime: return mf::core::StartTime();
        case KInitialEvent: return mf::core::InitialEvent();
        case KSample: {
            double const period = positive_real();
            double const offset = real();
            return mf::core::Sample(nuvo::Positive<double>(period), offset);
        }
        case KValuePath: return value_path();
        case KSubsystemValuePath: return subsystem_path();
        // KPathCall has no case of its own and lands here; so would a kind added to leaf_kinds()
        // without a case.
        default: {  // a path call without arguments
            std::size_t const n = small(1, 3);
            std::vector<nuvo::OrnId> ids;
            for (std::size_t k = 0; k < n; ++k) ids.push_back(orn_id());
            return mf::core::PathCall(nuvo::BasicOrnIdPath<1>(ids), Exprs());
        }
    }
}

Expression TreeGenerator::node(int depth) {
    // The budget may fall below 0, because operands still due after it runs out each need a node.
    // It therefore curbs the growth of a tree without fixing its exact size: each such operand
    // becomes a leaf.
    if (depth <= 0 || mBudget <= 0) {
        --mBudget;
        return leaf();
    }
    --mBudget;
    int const d = depth - 1;
    // Ten of the 37 kinds have no case below and go to leaf(), which draws afresh by its own
    // weights, so the kind picked here does not decide which leaf appears.
    switch (static_cast<Kind>(below(KindCount))) {
        // Tuple items are not charged to mBudget, so their nesting is capped here: at most 3
        // levels of up to 3 items each, however much depth is left.
        case KConstant: return constant(depth < 3 ? depth : 3);
        case KConcatenate: {
            unsigned long const n = count();
            // The lower bound of 1 keeps the list from being empty, while argument lists of calls,
            // which use Exprs, start at 0.
            std::vector<Expression> const items = list(d, 1, 3);
            return mf::core::Concatenate(Exprs1(items), n);
        }
        case KJoin: return mf::core::Join(Exprs1(list(d, 1, 3)));
        case KReshape: {
            lc::ArraySize const size = extents(1, 4);
            Expression const x = node(d);
            return mf::core::Reshape(x, size);
        }
        case KRepmat: {
            lc::ArraySize const size = extents(1, 4);
            Expression const x = node(d);
            return mf::core::Repmat(x, size);
        }
        case KConversion: {
            lc::type::Id const type = type_id();
            Expression const x = node(d);
            return mf::core::Conversion(x, type);
        }
        case KDer: {
            unsigned long const n = count();
            Expression const x = node(d);
            return mf::core::Der(n, x);
        }
        case KToArray: return mf::core::ToArray(node(d));
        case KOp: {
            // from_base gives -1 for an operator that no accumulation is built on, and then
            // exactly arity(id) operands are made. The operator has to be drawn first, since the
            // number of operands depends on it.
            auto const id = static_cast<lc::op::Id>(below(lc::op::count));
            // Operators that an accumulation is built on take any number of operands.
            std::size_t const n = lc::accum::from_base(id) != -1 ? small(1, 4) : lc::op::arity(id);
            // Equal bounds fix the length at n. The operand that may be replaced below has already
            // been drawn, so its nodes are charged to the budget either way.
            std::vector<Expression> operands = list(d, n, n);
            // A prefix minus or plus of a constant, which only the call form keeps unfolded.
            if (n == 1 && lc::ambiguous_op(id) && chance(40)) operands[0] = lc::Constant(scalar());
            return mf::core::Op(Exprs1(operands), id);
        }
        case KAccum: {
            auto const id = static_cast<lc::accum::Id>(below(lc::accum::count));
            unsigned long const n = count();
            Expression const x = node(d);
            return mf::core::Accum(x, n, id);
        }
        case KExtrema: {
            auto const id = static_cast<lc::extrema::Id>(below(lc::extrema::count));
            unsigned long const n = count();
            Expression const x = node(d);
            return mf::core::Extrema(x, n, id);
        }
        case KInteg: {
            // The length of the drawn list, 1 or 2, picks the constructor, so the optional operand
            // needs no separate draw; KDelay does the same with 3 and 4.
            std::vector<Expression> const x = list(d, 1, 2);
            return x.size() == 1 ? mf::core::Integ(x[0]) : mf::core::Integ(x[0], x[1]);
        }
        case KDelay: {
            std::vector<Expression> const x = list(d, 3, 4);
            return x.size() == 3 ? mf::core::Delay(x[0], x[1], x[2]) : mf::core::Delay(x[0], x[1], x[2], x[3]);
        }
        case KTransferFunction: {
            lc::ValuePath const path = value_path();
            // The two functions are drawn independently, so their parameters may differ in number
            // and name.
            mf::core::Function const numerator = function(d);
            mf::core::Function const denominator = function(d);
            Expression const x = node(d);
            return mf::core::TransferFunction(path, numerator, denominator, x);
        }
        case KEdge: return mf::core::Edge(node(d));
        case KLast: return mf::core::Last(node(d));
        case KUpdate: {
            mf::core::Function const f = function(d);
            Expression const a = node(d);
            Expression const b = node(d);
            return mf::core::Update(f, a, b);
        }
        case KFunctionCall: {
            mf::core::Function const f = function(d);
            std::vector<Expression> const arguments = list(d, 0, 3);
            return mf::core::FunctionCall(f, Exprs(arguments));
        }
        case KAssertion: {
            Expression const x = node(d);
            mf::core::Vector<mf::core::Assert> const list = assertion_list(d);
            return mf::core::Assertion(x, list);
        }
        case KPathCall: {
            std::size_t const n = small(1, 3);
            std::vector<nuvo::OrnId> ids;
            for (std::size_t k = 0; k < n; ++k) ids.push_back(orn_id());
            std::vector<Expression> const arguments = list(d, 0, 3);
            return mf::core::PathCall(nuvo::BasicOrnIdPath<1>(ids), Exprs(arguments));
        }
        case KTag: {
            Expression const x = node(d);
            mf::core::TagData const data = tag_data();
            return mf::core::Tag(x, data);
        }
        // Equal bounds make exactly three operands, as in a ? b : c.
        case KConditional: return mf::core::Conditional(Exprs1(list(d, 3, 3)));
        case KArrayConditional: return mf::core::ArrayConditional(Exprs1(list(d, 3, 3)));
        case KBlockIndex: {
            // The base may itself be a suffix node, so chains such as x[1]@[2, 3][4] arise from
            // the recursion.
            Expression const base = suffix_base(d);
            Expression const i = node(d);
            return mf::core::BlockIndex(Exprs1{base, i});
        }
        case KArrayIndex: {
            Expression const base = suffix_base(d);
            std::vector<Expression> const indices = list(d, 1, 3);
            return mf::core::ArrayIndex(base, Exprs1(indices));
        }
        case KScalarIndex: {
            Expression const base = suffix_base(d);
            std::vector<Expression> const indices = list(d, 1, 3);
            return mf::core::ScalarIndex(base, Exprs1(indices));
        }
        case KExtract: {
            Expression const base = suffix_base(d);
            unsigned long const n = count();
            return mf::core::Extract(base, n);
        }
        // This node was charged to the budget above and leaf() does not charge it again.
        default: return leaf();  // the kinds without children
    }
}

}  // namespace mftest
