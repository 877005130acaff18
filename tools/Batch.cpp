// The batch loop, on one thread or on several.
#include "tools/Batch.hpp"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

namespace mf {
namespace tools {

namespace {

// A block of lines is handed to one thread: enough lines to make the hand-over cheap, few
// enough bytes to keep the lines held small.
constexpr std::size_t block_lines = 1024;
constexpr std::size_t block_bytes = 1 << 20;
constexpr std::size_t blocks_per_job = 2;  // held at a time (being read, rendered or written)
// On one thread, the output is written when it has grown to this size.
constexpr std::size_t output_block_bytes = 1 << 16;

// The lines of a block are kept one after the other in one text, each ending where `ends`
// says: reading them costs the reading thread no allocation per line.
struct Block {
    std::string lines;
    std::vector<std::size_t> ends;
    std::string output;
    bool allParsed = true;
    bool done = false;
    std::exception_ptr error;
};

// The lines of a stream, as std::getline reads them (every byte up to each line feed; a last
// line without one if it is not empty), read from the stream in large pieces rather than
// one line at a time.
class LineReader {
public:
    explicit LineReader(std::istream& in) : mIn(in), mBuffer(1 << 16) {}

    // The next line into `line`; false once the input has ended.
    bool next(std::string& line) {
        line.clear();
        return append_next(line);
    }

    // The next line added to the end of `text`; false, with nothing added, once the input has
    // ended.
    bool append_next(std::string& text) {
        bool any = false;
        for (;;) {
            if (mBegin == mEnd && !refill()) return any;
            auto const* const end = static_cast<char const*>(std::memchr(mBegin, '\n', std::size_t(mEnd - mBegin)));
            if (end) {
                text.append(mBegin, std::size_t(end - mBegin));
                mBegin = end + 1;
                return true;
            }
            text.append(mBegin, std::size_t(mEnd - mBegin));
            mBegin = mEnd;
            any = true;
        }
    }

private:
    bool refill() {
        mIn.read(mBuffer.data(), static_cast<std::streamsize>(mBuffer.size()));
        mBegin = mBuffer.data();
        mEnd = mBegin + mIn.gcount();
        return mBegin != mEnd;
    }

    std::istream& mIn;
    std::vector<char> mBuffer;
    char const* mBegin = nullptr;
    char const* mEnd = nullptr;
};

// The next lines of `in` into `block`; false once the input has ended.
bool read_block(LineReader& in, Block& block) {
    while (block.ends.size() < block_lines && block.lines.size() < block_bytes) {
        if (!in.append_next(block.lines)) return false;
        block.ends.push_back(block.lines.size());
    }
    return true;
}

void render_block(Block& block, LineRenderer const& render) {
    try {
        std::string line;
        std::size_t begin = 0;
        for (std::size_t const end : block.ends) {
            line.assign(block.lines, begin, end - begin);
            begin = end;
            block.allParsed = render(line, block.output) && block.allParsed;
        }
    } catch (...) {
        block.error = std::current_exception();
    }
    std::string().swap(block.lines);
    std::vector<std::size_t>().swap(block.ends);
}

// Threads that render the blocks handed to them.
class Renderers {
public:
    Renderers(unsigned jobs, LineRenderer const& render) : mRender(render) {
        for (unsigned i = 0; i < jobs; ++i) mThreads.emplace_back([this] { work(); });
    }
    ~Renderers() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mClosing = true;
        }
        mWorkReady.notify_all();
        for (auto& thread : mThreads) thread.join();
    }
    Renderers(Renderers const&) = delete;
    Renderers& operator=(Renderers const&) = delete;

    void hand(Block& block) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mWork.push_back(&block);
        }
        mWorkReady.notify_one();
    }

    void wait_for(Block const& block) {
        std::unique_lock<std::mutex> lock(mMutex);
        mBlockDone.wait(lock, [&] { return block.done; });
    }

private:
    void work() {
        for (;;) {
            Block* block;
            {
                std::unique_lock<std::mutex> lock(mMutex);
                mWorkReady.wait(lock, [this] { return mClosing || !mWork.empty(); });
                if (mWork.empty()) return;
                block = mWork.front();
                mWork.pop_front();
            }
            render_block(*block, mRender);
            {
                std::lock_guard<std::mutex> lock(mMutex);
                block->done = true;
            }
            mBlockDone.notify_all();
        }
    }

    LineRenderer const& mRender;
    std::mutex mMutex;
    std::condition_variable mWorkReady, mBlockDone;
    std::deque<Block*> mWork;
    bool mClosing = false;
    std::vector<std::thread> mThreads;  // last: the threads start once the rest is made
};

BatchOutcome run_in_threads(std::istream& in, std::ostream& out, unsigned jobs, LineRenderer const& render) {
    BatchOutcome outcome;
    std::deque<std::unique_ptr<Block>> held;  // in input order
    Renderers renderers(jobs, render);
    LineReader lines(in);
    bool more = true;
    for (;;) {
        while (more && held.size() < blocks_per_job * jobs) {
            auto block = std::make_unique<Block>();
            more = read_block(lines, *block);
            if (block->ends.empty()) break;
            renderers.hand(*block);
            held.push_back(std::move(block));
        }
        if (held.empty()) break;
        Block& first = *held.front();
        renderers.wait_for(first);
        if (first.error) std::rethrow_exception(first.error);
        out.write(first.output.data(), static_cast<std::streamsize>(first.output.size()));
        outcome.allParsed = first.allParsed && outcome.allParsed;
        held.pop_front();
    }
    outcome.readFailed = in.bad();
    return outcome;
}

// Unties a stream while it lives. Tied to the output (as std::cin is to std::cout), the input
// would flush the output before each line it reads: a write per line.
class Untied {
public:
    explicit Untied(std::istream& in) : mIn(in), mTie(in.tie(nullptr)) {}
    ~Untied() { mIn.tie(mTie); }
    Untied(Untied const&) = delete;
    Untied& operator=(Untied const&) = delete;

private:
    std::istream& mIn;
    std::ostream* mTie;
};

}  // namespace

BatchOutcome run_batch(std::istream& in, std::ostream& out, unsigned jobs, LineRenderer const& render) {
    Untied const untied(in);
    if (jobs > 1) return run_in_threads(in, out, jobs, render);
    BatchOutcome outcome;
    LineReader lines(in);
    std::string line, output;
    auto write_output = [&] {
        out.write(output.data(), static_cast<std::streamsize>(output.size()));
        output.clear();
    };
    while (lines.next(line)) {
        outcome.allParsed = render(line, output) && outcome.allParsed;
        if (output.size() >= output_block_bytes) write_output();
    }
    write_output();
    outcome.readFailed = in.bad();
    return outcome;
}

}  // namespace tools
}  // namespace mf
