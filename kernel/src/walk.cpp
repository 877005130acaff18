// The kind names, the hash of expressions, and UTF-8 texts for walkers of trees.
#include <cstdint>
#include <ostream>
#include <streambuf>

#include "mf/core/Walk.hpp"

namespace mf {
namespace core {

char const* kind_name(Kind kind) noexcept { return kind_name(static_cast<std::size_t>(kind)); }

char const* kind_name(std::size_t id) noexcept {
#define MF_CORE_KIND_NAME(name, type) #name,
    static char const* const names[] = {MF_CORE_NODE_KINDS(MF_CORE_KIND_NAME)};
#undef MF_CORE_KIND_NAME
    return id < kind_count ? names[id] : "?";
}

namespace {

// A stream buffer that keeps the FNV-1a hash of the bytes written to it, whatever the
// pieces they are written in.
class HashingBuffer : public std::streambuf {
public:
    HashingBuffer() { setp(mBuffer, mBuffer + sizeof mBuffer); }
    std::uint64_t hash() {
        drain();
        return mHash;
    }

protected:
    int_type overflow(int_type c) override {
        drain();
        if (!traits_type::eq_int_type(c, traits_type::eof())) mix(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    void mix(char c) { mHash = (mHash ^ static_cast<unsigned char>(c)) * 1099511628211ull; }
    void drain() {
        for (char const* p = pbase(); p != pptr(); ++p) mix(*p);
        setp(mBuffer, mBuffer + sizeof mBuffer);
    }

    char mBuffer[4096];
    std::uint64_t mHash = 14695981039346656037ull;
};

}  // namespace

// Equal trees have equal canonical texts, so the hash of the text is consistent with ==; the
// printer takes constant stack and linear time, and the text is hashed as it is written,
// never held whole.
std::size_t hash_value(Expression const& expression) {
    HashingBuffer buffer;
    std::ostream out(&buffer);
    out << expression;
    return static_cast<std::size_t>(buffer.hash());
}

std::string to_utf8(std::u16string const& text) { return lang::core::QuotedStringConversion::to_utf8(text); }
std::string to_utf8(lang::core::PathElementName const& name) { return to_utf8(name.text()); }
std::string to_utf8(lang::core::BasicQuotedString<std::u16string> const& text) { return to_utf8(text.str()); }

}  // namespace core
}  // namespace mf
