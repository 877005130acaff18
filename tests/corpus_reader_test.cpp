// The reader of the corpus files: what it makes of a well-formed file, and that every malformed
// file is reported with its name and line instead of being skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Corpus.hpp"

namespace {

namespace fs = std::filesystem;

// A directory of its own (for this test in this process), removed at the end of the test.
class CorpusDir : public ::testing::Test {
protected:
    // The initializer runs when gtest constructs the fixture. By then current_test_info() is set;
    // outside a running test it returns null, so this path cannot be made a static or global
    // constant.
    fs::path const dir = fs::temp_directory_path() / ("mfparse-corpus-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        // A crashed run skips TearDown, and process ids are reused, so a directory of this name
        // may still exist. Its leftover text files would be read as extra cases. Removing a path
        // that does not exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // gtest also calls this after a failed ASSERT, which only leaves the test body.
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps "\r" and "\n" as given, which the line-end and escape tests rely on.
    // Opening truncates, so writing the same name again replaces the text. The temporary stream
    // closes at the end of the statement, so the bytes are in the file before read_corpus opens
    // it.
    void write(std::string const& name, std::string const& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
};

TEST_F(CorpusDir, ReadsEveryPartOfACase) {
    // Written before a.txt but expected last in files.cases: the order follows the file names, not
    // their creation.
    write("b.txt", "=== later file\nx\n---\nx\n");
    write("a.txt",
          "# a comment\n"
          "\n"
          "=== two lines\n"
          "a +\n"
          "  b\n"
          "---\n"
          "plus(a, b)\n"
          "# between cases\n"
          "=== bytes [asserts escaped]\n"
          "{\\t\\n\\r\\0\\x41\\xfF\\\\}\n"
          "---\n"
          "!  lang::core::SyntaxError\n"
          "\n"
          "=== empty input\n"
          "---\n"
          "! nuvo::InvalidOrnId\n"
          "=== with pretty\n"
          "plus(a, b)\n"
          "\n"
          "---\n"
          "plus(a, b)\n"
          "--- pretty\n"
          "a + b\n");
    // Must be passed over for its extension; read as a corpus file, it would be reported for its
    // missing "---" line.
    write("ignored.md", "=== not a corpus file\n");
    mftest::CorpusFiles const files = mftest::read_corpus(dir.string());
    // The macro evaluates the streamed operand only on failure, so front() is not reached while
    // problems is empty.
    EXPECT_TRUE(files.problems.empty()) << files.problems.front();
    ASSERT_EQ(files.cases.size(), 5u);
    auto const& lines = files.cases[0];
    EXPECT_EQ(lines.file, "a.txt");
    // The line is that of the "===" header, counted from 1, with the comment and the blank line
    // before it included.
    EXPECT_EQ(lines.line, 3u);
    EXPECT_EQ(lines.name, "two lines");
    EXPECT_FALSE(lines.asserts);
    EXPECT_EQ(lines.input, "a +\n  b");
    EXPECT_EQ(lines.expected, "plus(a, b)");
    EXPECT_EQ(lines.error, "");
    EXPECT_EQ(lines.pretty, "");
    auto const& bytes = files.cases[1];
    EXPECT_EQ(bytes.name, "bytes");
    EXPECT_TRUE(bytes.asserts);
    // The explicit length keeps the bytes after the NUL: brace, tab, line feed, carriage return,
    // NUL, "A", 0xff, backslash, brace make 9.
    EXPECT_EQ(bytes.input, std::string("{\t\n\r\0A\xff\\}", 9));
    EXPECT_EQ(bytes.expected, "");
    EXPECT_EQ(bytes.error, "lang::core::SyntaxError");
    EXPECT_EQ(files.cases[2].input, "");
    EXPECT_EQ(files.cases[2].error, "nuvo::InvalidOrnId");
    EXPECT_EQ(files.cases[3].input, "plus(a, b)\n");  // the blank line before "---" is input
    EXPECT_EQ(files.cases[3].pretty, "a + b");
    EXPECT_EQ(files.cases[4].file, "b.txt");
}

// Each text, as the file bad.txt, gives this problem.
struct Malformed {
    char const* text;
    char const* problem;
};

TEST_F(CorpusDir, ReportsEachMalformedFileWithItsLine) {
    Malformed const table[] = {
        {"", "bad.txt:0: holds no case"},
        {"# only a comment\n", "bad.txt:0: holds no case"},
        {"x\n", "bad.txt:1: text outside a case"},
        {"=== a\nx\n---\ny\n\nstray\n", "bad.txt:6: text outside a case"},
        {"=== a\nx\n", "bad.txt:1: no \"---\" line after the input"},
        {"=== a\nx\n---\n", "bad.txt:4: no expected text"},
        {"=== a\nx\n---\n\n", "bad.txt:4: no expected text"},
        {"=== a\nx\n---\n--- pretty\nz\n", "bad.txt:4: no expected text"},
        {"=== a\nx\n---\ny\n--- pretty\n", "bad.txt:6: no pretty text"},
        {"=== a\nx\n---\n! lang::core::SyntaxError\n--- pretty\nx\n", "bad.txt:5: a case that fails has no pretty"},
        {"=== a\nx\n---\n! two words\n", "bad.txt:4: \"!\" must be followed by one exception type"},
        {"=== a\nx\n---\n!\n", "bad.txt:4: \"!\" must be followed by one exception type"},
        {"=== a [weird]\nx\n---\ny\n", "bad.txt:1: unknown flag 'weird'"},
        {"=== a weird]\nx\n---\ny\n", "bad.txt:1: ']' without '['"},
        {"=== [asserts]\nx\n---\ny\n", "bad.txt:1: a case without a name"},
        {"===\nx\n---\ny\n", "bad.txt:1: a case without a name"},
        {"=== a [escaped]\nx\n\\q\n---\ny\n", "bad.txt:3: unknown escape"},
        {"=== a [escaped]\n\\x4\n---\ny\n", "bad.txt:2: \\x needs two hex digits"},
        {"=== a [escaped]\n\\\n---\ny\n", "bad.txt:2: unknown escape"},
        {"=== a\nx\n---\ny\n=== a\nx\n---\ny\n", "bad.txt:5: a second case named 'a'"},
        {"=== a\r\nx\n---\ny\n", "bad.txt:1: line ends in a carriage return"},
    };
    for (Malformed const& m : table) {
        write("bad.txt", m.text);
        mftest::CorpusFiles const files = mftest::read_corpus(dir.string());
        // Exactly one problem per file, even where more text follows the bad line. ASSERT also
        // guards the index below.
        ASSERT_EQ(files.problems.size(), 1u) << m.text;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(files.problems[0].rfind(m.problem, 0), 0u) << files.problems[0];
    }
}

TEST_F(CorpusDir, CasesBeforeTheProblemAreKeptAndOtherFilesRead) {
    write("a.txt", "=== first\nx\n---\nx\n=== second\nx\n");
    write("b.txt", "=== other\ny\n---\ny\n");
    mftest::CorpusFiles const files = mftest::read_corpus(dir.string());
    ASSERT_EQ(files.problems.size(), 1u);
    EXPECT_EQ(files.problems[0], "a.txt:5: no \"---\" line after the input");
    // One case from each file: "second" has no "---" line and is dropped, while "first" before it
    // stays.
    ASSERT_EQ(files.cases.size(), 2u);
    EXPECT_EQ(files.cases[0].name, "first");
    EXPECT_EQ(files.cases[1].name, "other");
}

TEST_F(CorpusDir, AMissingOrEmptyDirectoryIsAProblem) {
    // Without a problem here, a wrong path would look like a corpus in which nothing fails.
    EXPECT_FALSE(mftest::read_corpus(dir.string()).problems.empty());
    EXPECT_FALSE(mftest::read_corpus((dir / "missing").string()).problems.empty());
}

}  // namespace
