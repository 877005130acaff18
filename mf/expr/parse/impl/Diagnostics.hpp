#pragma once
// Where a failed parse got furthest, and what the grammar expected there. Noting costs one
// relaxed load of a process-wide counter unless a diagnosis runs, so ordinary parses do not
// pay for it.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {
namespace syntax {

// The furthest position reached on this thread while a diagnosis runs, and the expectations
// noted there, each once, in the order first noted.
struct Furthest {
    std::size_t offset = 0;
    std::vector<char const*> expected;
};

extern std::atomic<int> diagnoses_running;
void note_expected_slow(Iterator position, char const* what);

// Whether a diagnosis runs anywhere in the process.
inline bool diagnosing() { return diagnoses_running.load(std::memory_order_relaxed) != 0; }

// Records that `what` (a word or quoted punctuation) was expected at `position`.
inline void note_expected(Iterator position, char const* what) {
    if (diagnoses_running.load(std::memory_order_relaxed) != 0) note_expected_slow(position, what);
}

// Starts tracking on this thread, for the given text, for as long as it lives; `result()`
// then tells how far the grammar got.
class DiagnosisScope {
public:
    explicit DiagnosisScope(std::string const& text);
    ~DiagnosisScope();
    DiagnosisScope(DiagnosisScope const&) = delete;
    DiagnosisScope& operator=(DiagnosisScope const&) = delete;
    Furthest const& result() const;
};

// A punctuation literal (white space skipped first) that notes itself as expected where it
// does not match.
struct Punctuation : qi::primitive_parser<Punctuation> {
    template <typename Context, typename It>
    struct attribute {
        using type = qi::unused_type;
    };

    explicit Punctuation(char const* text) : mText(text), mLength(std::strlen(text)), mQuoted("\"" + std::string(text) + "\"") {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context&, SkipperType const& skipper, Attribute&) const {
        qi::skip_over(first, last, skipper);
        It p = first;
        for (std::size_t i = 0; i < mLength; ++i, ++p) {
            if (p == last || *p != mText[i]) {
                note_expected(first, mQuoted.c_str());
                return false;
            }
        }
        first = p;
        return true;
    }

    template <typename Context>
    qi::info what(Context&) const {
        return qi::info("literal-string", mText);
    }

private:
    char const* mText;
    std::size_t mLength;
    std::string mQuoted;
};

// As a terminal, to combine with other parsers.
inline boost::proto::terminal<Punctuation>::type punctuation(char const* text) { return {Punctuation(text)}; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
