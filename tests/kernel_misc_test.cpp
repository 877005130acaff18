// Identifiers, message ids, positive numbers, syntax error messages, and the shared lists
// that copy on write.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lang/core/Exceptions.hpp"
#include "lang/core/Expressions.hpp"
#include "nuvo/MessageId.hpp"
#include "nuvo/OrnId.hpp"
#include "nuvo/Positive.hpp"
#include "nuvo/SharedVector.hpp"

namespace {

// Probes small value types at the edges of what they accept, then checks lists that share their
// items until one is changed. The two helpers here hand a string's bytes and length to the
// checking objects, which return the value or throw. Tests of rejected input place the call in a
// try block, where ADD_FAILURE records a missing exception and the handler examines what the error
// carries. The list tests change copies and then read the original again.
nuvo::OrnId orn_id(std::string const& text) { return nuvo::detail::OrnIdCheck()(text.data(), text.size()); }
nuvo::MessageId message_id(std::string const& text) { return nuvo::detail::MessageIdCheck()(text.data(), text.size()); }

TEST(OrnIdCheck, AcceptsOneTo63Characters) {
    for (std::string const& text : {std::string("a"), std::string("x_1"), std::string(63, 'k')}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(orn_id(text).str(), text);
    }
    // Only the first `length` characters count.
    std::string const longer(100, 'q');
    EXPECT_EQ(nuvo::detail::OrnIdCheck()(longer.data(), 63).str(), std::string(63, 'q'));
    // Called without arguments, the check yields the same text as a default OrnId, although an
    // empty text passed in is rejected.
    EXPECT_EQ(nuvo::detail::OrnIdCheck()().str(), nuvo::OrnId().str());
}

TEST(OrnIdCheck, RejectsEmptyAndLongerTexts) {
    // 64 is the first length past the limit; 0 and 200 lie further out on either side.
    for (std::string const& text : {std::string(), std::string(64, 'k'), std::string(200, 'z')}) {
        SCOPED_TRACE(text);
        try {
            orn_id(text);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining texts are still tried.
            ADD_FAILURE() << "no InvalidOrnId";
        } catch (nuvo::InvalidOrnId const& error) {
            // The error keeps the rejected text whole, even at 200 characters, and its message
            // shows it in quotes. For the empty text that means a bare pair of quotes.
            EXPECT_EQ(error.text(), text);
            EXPECT_NE(std::string(error.what()).find("\"" + text + "\""), std::string::npos) << error.what();
        }
    }
}

TEST(MessageIdCheck, AcceptsEmptyAndIdentifiersJoinedByColons) {
    // Unlike an OrnId, a message id may be empty. "A_1:b_" shows that digits and underscores are
    // fine after the first letter of a part.
    for (std::string const text : {"", "a", "lim:low", "a:b:c", "model:range:low2", "A_1:b_"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(message_id(text).str(), text);
    }
}

TEST(MessageIdCheck, RejectsEverythingElse) {
    // These have an empty part ("a::b", "a:"), a part that starts with a digit or underscore
    // ("a:1b", "_a"), or a character other than an ASCII letter, digit, underscore or colon
    // ("a-b", " a").
    for (std::string const text :
         {"a::b", ":a", "a:", ":", "::", "1a", "a:1b", "a b", "a-b", "_a", "a:_b", "a.b", "\xC3\xA9", " a", "a "}) {
        SCOPED_TRACE(text);
        try {
            message_id(text);
            ADD_FAILURE() << "no InvalidMessageId";
        } catch (nuvo::InvalidMessageId const& error) {
            EXPECT_EQ(error.text(), text);
            EXPECT_NE(std::string(error.what()).find("\"" + text + "\""), std::string::npos) << error.what();
        }
    }
}

TEST(Positive, RejectsZeroNegativeAndNaN) {
    using P = nuvo::Positive<double>;
    // NaN compares false with everything, so a check written as v <= 0 would let it through. The
    // negative denormal is the closest value below zero.
    for (double v : {0.0, -0.0, -1.0, -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::denorm_min()}) {
        SCOPED_TRACE(v);
        try {
            static_cast<void>(P(v));
            ADD_FAILURE() << "no NonPositiveValueFound";
        } catch (P::NonPositiveValueFound const& error) {
            // Binding to this reference compiles only if the exception derives from
            // std::logic_error, so callers can catch it as that.
            std::logic_error const& base = error;
            EXPECT_STREQ(base.what(), "non-positive value found where a positive value was expected.");
        }
    }
    // The smallest denormal and infinity both pass: anything above zero is accepted, with no upper
    // bound.
    for (double v : {std::numeric_limits<double>::denorm_min(), 0.1, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(P(v).value(), v);
}

TEST(SyntaxError, ShowsAtMost200BytesOfTheInput) {
    std::string const shortInput = "1 +* 2";
    lang::core::SyntaxError const shortError(shortInput);
    EXPECT_NE(std::string(shortError.what()).find("syntax error in expression"), std::string::npos);
    EXPECT_NE(std::string(shortError.what()).find(shortInput), std::string::npos) << shortError.what();
    EXPECT_EQ(shortError.input(), shortInput);

    // Makes inputs of 201 and 300 bytes whose b's all lie past the first 200. The fixed words of
    // the message contain no b, so finding one would mean that too much was shown.
    for (std::size_t extra : {1, 100}) {
        std::string const input = std::string(200, 'a') + std::string(extra, 'b');
        lang::core::SyntaxError const error(input);
        std::string const message = error.what();
        EXPECT_NE(message.find(std::string(200, 'a')), std::string::npos) << message;
        EXPECT_EQ(message.find('b'), std::string::npos) << message;
        // Only the message is cut; input() still returns the full text.
        EXPECT_EQ(error.input(), input);
    }
    std::string const exactly(200, 'c');
    EXPECT_NE(std::string(lang::core::SyntaxError(exactly).what()).find(exactly), std::string::npos);
}

TEST(SyntaxError, MessageIsThePrefixAndTheShownBytesExactly) {
    std::string const prefix = "syntax error in expression: ";
    // The length is passed because construction from a plain C string would stop at the NUL after
    // the first byte.
    std::string const withNul("a\0b +", 5);
    // The NUL is byte 200, the last one shown. The text is 202 bytes long, so "..." must follow
    // directly after the NUL.
    std::string const longNul = std::string(199, 'x') + std::string(1, '\0') + "yz";
    struct Case {
        std::string input;
        std::string shown;
    };
    Case const cases[] = {
        {"", ""},
        {"1 +* 2", "1 +* 2"},
        {withNul, withNul},
        {std::string(200, 'c'), std::string(200, 'c')},
        {std::string(201, 'd'), std::string(200, 'd') + "..."},
        {longNul, longNul.substr(0, 200) + "..."},
    };
    for (auto const& c : cases) {
        lang::core::SyntaxError const error(c.input);
        // Compares message() and not what(), since a C string would end at the first NUL and hide
        // the bytes after it.
        EXPECT_EQ(error.message(), prefix + c.shown) << c.input.size() << " bytes";
        EXPECT_EQ(error.input(), c.input);
    }
}

TEST(SharedVector, CopiesOnWrite) {
    nuvo::SharedVector<int> const original{1, 2};
    nuvo::SharedVector<int> pushed = original;
    pushed.push_back(3);
    nuvo::SharedVector<int> inserted = original;
    inserted.insert(inserted.end(), 4);
    nuvo::SharedVector<int> cleared = original;
    cleared.clear();
    nuvo::SharedVector<int> reserved = original;
    reserved.reserve(100);
    reserved.push_back(5);
    // Read only after all four copies were changed, so a write that reached the shared items by
    // any of those ways would show here.
    EXPECT_EQ(std::vector<int>(original.begin(), original.end()), (std::vector<int>{1, 2}));
    EXPECT_EQ(std::vector<int>(pushed.begin(), pushed.end()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(std::vector<int>(inserted.begin(), inserted.end()), (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(std::vector<int>(reserved.begin(), reserved.end()), (std::vector<int>{1, 2, 5}));

    // The writer that shares nothing writes in place; a copy made before still sees the old items.
    nuvo::SharedVector<int> grown;
    grown.push_back(1);
    // Taking the snapshot makes grown share its items again, so the next push_back has to copy
    // them first.
    nuvo::SharedVector<int> const snapshot = grown;
    grown.push_back(2);
    EXPECT_EQ(snapshot.size(), 1u);
    EXPECT_EQ(grown.size(), 2u);
    EXPECT_TRUE(snapshot != grown);
    EXPECT_TRUE(nuvo::SharedVector<int>{} == nuvo::SharedVector<int>(std::vector<int>{}));
    EXPECT_TRUE((nuvo::SharedVector<int>{1, 2}) == original);
}

TEST(Expressions1, IsNeverEmpty) {
    using List = lang::core::tmpl::Expressions1<int>;
    // A default list cannot be empty either, so it starts with one item.
    EXPECT_EQ(List().size(), 1u);
    EXPECT_THROW(List(std::vector<int>{}), lang::core::InvalidExpressions1);
    EXPECT_THROW(List(nuvo::SharedVector<int>()), lang::core::InvalidExpressions1);
    EXPECT_THROW((nuvo::BasicOrnIdPath<1>(std::vector<nuvo::OrnId>{})), nuvo::IdPathTooShort);
    // The template argument is the least number of ids: one id is too few for <2>, just as none is
    // for <1>.
    EXPECT_THROW((nuvo::BasicOrnIdPath<2>(std::vector<nuvo::OrnId>{orn_id("a")})), nuvo::IdPathTooShort);
}

}  // namespace
