#pragma once
// Where a failed parse got furthest, and what the grammar expected there. Noting costs one
// relaxed load of a process-wide counter unless a diagnosis runs, so ordinary parses do not
// pay for it.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Expected.hpp"

namespace mf {
namespace core {
namespace syntax {

// The furthest position reached on this thread while a diagnosis runs, and the expectations
// noted there, each once, in the order first noted.
struct Furthest {
    std::size_t offset = 0;
    std::vector<Expected> expected;
};

extern std::atomic<int> diagnoses_running;
void note_expected_slow(Iterator position, Expected what);

// Whether a diagnosis runs anywhere in the process.
inline bool diagnosing() { return diagnoses_running.load(std::memory_order_relaxed) != 0; }

// Records that `what` was expected at `position`.
inline void note_expected(Iterator position, Expected what) {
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

}  // namespace syntax
}  // namespace core
}  // namespace mf
