// Tracking how far a parse got, for diagnoses.
#include <algorithm>

#include "mf/expr/parse/impl/Diagnostics.hpp"

namespace mf {
namespace core {
namespace syntax {

std::atomic<int> diagnoses_running{0};

namespace {
struct Tracker {
    bool on = false;
    Iterator begin;
    Furthest furthest;
};
thread_local Tracker tracker;
}  // namespace

void note_expected_slow(Iterator position, Expected what) {
    if (!tracker.on) return;
    std::size_t const offset = static_cast<std::size_t>(position - tracker.begin);
    Furthest& f = tracker.furthest;
    if (offset < f.offset) return;
    if (offset > f.offset) {
        f.offset = offset;
        f.expected.clear();
    }
    if (std::find(f.expected.begin(), f.expected.end(), what) == f.expected.end()) f.expected.push_back(what);
}

DiagnosisScope::DiagnosisScope(std::string const& text) {
    tracker.on = true;
    tracker.begin = text.begin();
    tracker.furthest = Furthest();
    diagnoses_running.fetch_add(1, std::memory_order_relaxed);
}

DiagnosisScope::~DiagnosisScope() {
    tracker.on = false;
    diagnoses_running.fetch_sub(1, std::memory_order_relaxed);
}

Furthest const& DiagnosisScope::result() const { return tracker.furthest; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
