#pragma once
// The batch loop of mfparse: texts read one per line, results written in input order.
#include <functional>
#include <iosfwd>
#include <string>

namespace mf {
namespace tools {

// Adds what is printed for one line to the end of `out`; returns whether the line parsed.
using LineRenderer = std::function<bool(std::string const& line, std::string& out)>;

struct BatchOutcome {
    bool allParsed = true;
    bool readFailed = false;  // the input stream failed (not merely ended)
};

// Renders every line of `in` (all bytes up to each line feed) to `out`, in input order. With
// `jobs` above 1 that many threads render blocks of lines while this thread reads ahead and
// writes the finished blocks in order; a few blocks per thread at most are held at a time,
// so memory stays bounded however long the input. `render` is called from those threads.
BatchOutcome run_batch(std::istream& in, std::ostream& out, unsigned jobs, LineRenderer const& render);

}  // namespace tools
}  // namespace mf
