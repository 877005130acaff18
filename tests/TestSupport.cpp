/*
 * Builds repeated texts, runs a body through mffuzz::run_on_stack, and keeps a fixed list of
 * sample expressions that is made on first use.
 */
#include "TestSupport.hpp"

#include <gtest/gtest.h>

#include "fuzz/LargeStack.hpp"

namespace mftest {

std::string repeat(std::string const& piece, std::size_t n) {
    std::string text;
    // Reserving the full length first avoids repeated regrowth for large n; n = 0 gives an empty
    // text.
    text.reserve(piece.size() * n);
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
}

// ASSERT_TRUE returns from this function only, so after a failure the calling test goes on unless
// it checks for one.
void on_stack_of(std::size_t bytes, std::function<void()> body) { ASSERT_TRUE(mffuzz::run_on_stack(bytes, body)); }

std::vector<char const*> const& every_kind_texts() {
    static std::vector<char const*> const texts{
        "[1, 2; 3, 4] + {1, {}} + colon<1, 10> + eye<int32, 2, 2> + uniform<0.5, 4, 4>",
        "concat<2>(a, join(b, c)) - reshape<2, 3>(repmat<1, 2>(cast<int32>(toarray(x))))",
        "der<1>(a.b) * dot<<a>:b, 1> * $time * $starttime * initevent",
        "sum<1>(max<2>(integ(x, y))) + delay(a, b, c) + edge(x) + last(x) + sample(0.1, 0)",
        "tf<p, @(s)(s + 1){}, @(s)(s * s){q}>(u - y) + update<@(a)(a + 1){}>(x, y)",
        "@(a, b)(a + b){c}(1, 2) + @lib.f(x) + <a.b>:c + (x)$[noevent]",
        "assert x {x > 0 error \"a:b\" \"t\" #x #y} ? (a .? b : c) : x#[1]@[2, 3][4]{5}'",
        "\"my block\".x + \"\\uD800\\n\".y",
    };
    return texts;
}

}  // namespace mftest
