#pragma once
// The text a printer writes, in a buffer it writes into directly: room is made once for a
// piece of known largest length, and the bytes are stored without a call to std::string for
// each piece. A printer keeps its buffer from one text to the next, so that a small text
// costs no allocation but that of the string it is returned in.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace lang {
namespace core {
namespace detail {

class TextOut {
public:
    // Room for `length` more bytes at the end of the text, to be written and then taken into
    // the text with advance().
    char* room(std::size_t length) {
        if (mBuffer.size() - mUsed < length) grow(length);
        return mBuffer.data() + mUsed;
    }
    // Takes the bytes written from room() up to `end` into the text.
    void advance(char const* end) { mUsed = static_cast<std::size_t>(end - mBuffer.data()); }

    void put(char const* text, std::size_t length) {
        std::memcpy(room(length), text, length);
        mUsed += length;
    }
    void put(std::string const& text) { put(text.data(), text.size()); }
    void put(char c) {
        *room(1) = c;
        ++mUsed;
    }

    // The end of the room made so far: room(n) returns at least n bytes before it.
    char* room_end() { return mBuffer.data() + mBuffer.size(); }

    char const* data() const { return mBuffer.data(); }
    std::size_t size() const { return mUsed; }
    // Empties the text; the buffer stays unless it is larger than `kept` bytes.
    void clear(std::size_t kept) {
        if (mBuffer.size() > kept) std::vector<char>().swap(mBuffer);
        mUsed = 0;
    }

private:
    void grow(std::size_t length) {
        if (length > mBuffer.max_size() - mUsed) throw std::bad_alloc();
        constexpr std::size_t least = 256;
        mBuffer.resize(std::max({mUsed + length, mBuffer.size() / 2 * 3, least}));
    }

    std::vector<char> mBuffer;  // all of it usable: size() is the room
    std::size_t mUsed = 0;      // the bytes of the text
};

}  // namespace detail
}  // namespace core
}  // namespace lang
