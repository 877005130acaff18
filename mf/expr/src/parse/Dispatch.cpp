// Where the primary forms can start, and the candidate lists of the dispatch.
#include "mf/expr/parse/impl/Dispatch.hpp"

namespace mf {
namespace core {
namespace syntax {

namespace {

// An empty piece can start at any character. The casts bring both sides to plain char, so bytes
// above 127 compare correctly whether or not char is signed.
bool piece_starts_with(FirstPiece const& piece, unsigned char c) {
    if (piece.text.empty()) return true;
    char const first = piece.text[0];
    return piece.anyCase ? to_lower(first) == to_lower(static_cast<char>(c)) : first == static_cast<char>(c);
}

}  // namespace

Starts operator|(Starts a, Starts const& b) {
    a.chars |= b.chars;
    a.pieces.insert(a.pieces.end(), b.pieces.begin(), b.pieces.end());
    return a;
}

// The index is the unsigned byte value, as in the other tables by first character.
FirstChars chars_in(CharClass const& set) {
    FirstChars result;
    for (unsigned c = 0; c < 256; ++c) result[c] = set(static_cast<char>(c));
    return result;
}

Starts at_chars(FirstChars chars) { return Starts{chars, {}}; }

Starts at_text(std::string const& text, bool anyCase) { return Starts{{}, {FirstPiece{text, anyCase}}}; }

Starts at_texts(std::vector<std::string> const& texts) {
    Starts starts;
    for (auto const& text : texts) starts.pieces.push_back(FirstPiece{text, false});
    return starts;
}

// Works out, for each of the 256 first bytes, which alternatives can start there, in the order
// given. An alternative whose character set holds the byte is a candidate whatever follows;
// otherwise it needs a piece starting with that byte, and those pieces are stored for a closer
// look.
Dispatch::Dispatch(std::vector<Alternative> const& alternatives) {
    for (auto const& alternative : alternatives) mInOrder.push_back(alternative.rule);
    for (unsigned c = 0; c < 256; ++c) {
        for (std::size_t order = 0; order < alternatives.size(); ++order) {
            Alternative const& alternative = alternatives[order];
            Candidate candidate{alternative.rule, alternative.fast, 0, static_cast<std::uint16_t>(order)};
            if (!alternative.starts.chars[c]) {
                PieceSet set;
                for (auto const& piece : alternative.starts.pieces)
                    if (piece_starts_with(piece, static_cast<unsigned char>(c))) set.pieces.push_back(piece);
                if (set.pieces.empty()) continue;
                for (auto const& piece : set.pieces) {
                    // A piece of one character or none says nothing about the next one, so every
                    // second character is let in.
                    if (piece.text.size() < 2) {
                        set.seconds.set();
                        mShortPieceAt.set(c);
                    } else {
                        unsigned char const second = static_cast<unsigned char>(piece.text[1]);
                        set.seconds.set(second);
                        if (piece.anyCase)
                            set.seconds.set(static_cast<unsigned char>(to_lower(static_cast<char>(second))));
                        if (piece.anyCase)
                            set.seconds.set(static_cast<unsigned char>(to_upper(static_cast<char>(second))));
                    }
                }
                mSeconds[c] |= set.seconds;
                mPieceSets.push_back(std::move(set));
                // Taken after the push, so sets are numbered from 1 and the 0 given above keeps
                // meaning "no pieces to check". The number must fit in 16 bits.
                candidate.pieces = static_cast<std::uint16_t>(mPieceSets.size());
            } else {
                mAlways[c].push_back(candidate);
            }
            mCandidates[c].push_back(candidate);
        }
        if (!mAlways[c].empty()) {
            FastReader const reader = mAlways[c][0].fast;
            bool const direct = reader == FastReader::plain_number || reader == FastReader::bare_name;
            mDirect[c].reader = direct ? reader : FastReader::none;
            // Tells whether the first candidate for this byte needs no piece check. Say "max" is
            // listed before a name rule that takes any letter. At "m" the first candidate has
            // pieces, and the second characters seen are just "a", so mDirectLeads holds all but
            // "a": "mb" leads straight to the name, "ma" does not.
            bool const first = mCandidates[c][0].pieces == 0;
            // At the end of the text there is no second character to tell candidates apart, so a
            // one-character or empty piece keeps the name or number from leading.
            mDirect[c].leadsAtEnd = first || !mShortPieceAt[c];
            mDirectLeads[c] = first ? ~FirstChars() : ~mSeconds[c];
        }
    }
}

bool Dispatch::begins_with_any(Iterator first, Iterator const& last, std::vector<FirstPiece> const& pieces) {
    auto const available = static_cast<std::size_t>(last - first);
    for (auto const& piece : pieces) {
        // A piece longer than the remaining text cannot match; skipping it also keeps first[i]
        // within the text.
        if (piece.text.size() > available) continue;
        // The pieces are those of the character at `first`: their first character matches.
        std::size_t i = piece.text.empty() ? 0 : 1;
        if (piece.anyCase) {
            while (i < piece.text.size() && to_lower(first[i]) == to_lower(piece.text[i])) ++i;
        } else {
            while (i < piece.text.size() && first[i] == piece.text[i]) ++i;
        }
        if (i == piece.text.size()) return true;
    }
    return false;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
