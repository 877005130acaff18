#pragma once
// Identifiers (1 to 63 characters) and dotted identifier paths.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "mf/kernel/Export.hpp"
#include "nuvo/MessageException.hpp"
#include "nuvo/SharedVector.hpp"

namespace nuvo {

class OrnId;

namespace detail {
// The only way to make an identifier: checks the length (1 to 63 characters) and throws
// InvalidOrnId otherwise. Called without arguments it gives the default id "_".
struct MFKERNEL_EXPORT OrnIdCheck {
    OrnId operator()() const;
    OrnId operator()(char const* text, std::size_t length) const;
};

// The exception to throw when an id path holds fewer ids than it must.
MFKERNEL_EXPORT IdPathTooShort id_path_too_short(unsigned long expected, unsigned long actual);
}  // namespace detail

class MFKERNEL_EXPORT OrnId {
public:
    static constexpr std::size_t max_length = 63;

    OrnId();  // the default id, as detail::OrnIdCheck()() gives it
    std::string const& str() const { return mText; }

    friend bool operator==(OrnId const& a, OrnId const& b) { return a.mText == b.mText; }
    friend bool operator!=(OrnId const& a, OrnId const& b) { return !(a == b); }
    friend bool operator<(OrnId const& a, OrnId const& b) { return a.mText < b.mText; }

private:
    friend struct detail::OrnIdCheck;
    explicit OrnId(std::string text) : mText(std::move(text)) {}
    std::string mText;
};

MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, OrnId const& id);

// A shared list of at least N identifiers.
template <unsigned N> class BasicOrnIdPath {
public:
    BasicOrnIdPath() : mIds(std::vector<OrnId>(N)) {}
    explicit BasicOrnIdPath(std::vector<OrnId> ids) : mIds(std::move(ids)) {
        if (mIds.size() < N) throw detail::id_path_too_short(N, mIds.size());
    }
    SharedVector<OrnId> const& ids() const { return mIds; }
    std::size_t size() const { return mIds.size(); }
    auto begin() const { return mIds.begin(); }
    auto end() const { return mIds.end(); }

    friend bool operator==(BasicOrnIdPath const& a, BasicOrnIdPath const& b) { return a.mIds == b.mIds; }
    friend bool operator!=(BasicOrnIdPath const& a, BasicOrnIdPath const& b) { return !(a == b); }

private:
    SharedVector<OrnId> mIds;
};

// Writes the ids joined by ".".
template <unsigned N> std::ostream& operator<<(std::ostream& out, BasicOrnIdPath<N> const& path) {
    bool first = true;
    for (auto const& id : path) {
        if (!first) out << '.';
        out << id;
        first = false;
    }
    return out;
}

}  // namespace nuvo
