// The content list: entries in file order, fields trimmed, keys matched without regard to case, numeric keys,
// and a short line reported and skipped while the rest is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/trace_capture.h"
#include "tracing/alphabet_data.h"

namespace {

using ABC::Tracing::AlphabetJsonData;
using ABC::Tracing::ContentList;

// One input text with the entries it must give and the number of errors it must put in the trace;
// 0 also proves that nothing was reported.
struct Parsed {
    const char* text;
    std::vector<std::vector<std::string>> entries;  // key, audio, picture
    size_t errors;
};

class ContentListParse : public ::testing::TestWithParam<Parsed> {};

TEST_P(ContentListParse, GivesTheEntriesInFileOrder) {
    testsupport::TraceCapture trace;
    const std::vector<AlphabetJsonData> got = ContentList::Parse(GetParam().text);
    std::vector<std::vector<std::string>> entries;
    // Flattened to plain strings so that one comparison covers the fields, the number of entries
    // and their order.
    for (const auto& e : got) entries.push_back({e.alphabet, e.alphabetAudioLoc, e.alphabetSpriteLoc});
    EXPECT_EQ(entries, GetParam().entries);
    EXPECT_EQ(trace.errors.size(), GetParam().errors);
}

// Three fields make a full line, and the last may be empty, as in "1:n/1:"; fields after the third
// are dropped. A blank line between others counts as a short line and costs one error, and so does
// an entirely empty text.
INSTANTIATE_TEST_SUITE_P(Lines, ContentListParse,
                         ::testing::Values(Parsed{"A:audio/a:pictures/a", {{"A", "audio/a", "pictures/a"}}, 0},
                                           // The line feed ending the last line opens no line of its own.
                                           Parsed{"A:audio/a:pictures/a\n", {{"A", "audio/a", "pictures/a"}}, 0},
                                           Parsed{" a \t: audio/a :pictures/a \r\nB:b:pb\r\n",
                                                  {{"a", "audio/a", "pictures/a"}, {"B", "b", "pb"}},
                                                  0},
                                           Parsed{"A:x:y:more:fields", {{"A", "x", "y"}}, 0},
                                           Parsed{"1:n/1:\n2:n/2:", {{"1", "n/1", ""}, {"2", "n/2", ""}}, 0},
                                           Parsed{"A:x:y\nB-ball\nC:z:w", {{"A", "x", "y"}, {"C", "z", "w"}}, 1},
                                           Parsed{"A:x:y\n\nC:z:w\n", {{"A", "x", "y"}, {"C", "z", "w"}}, 1},
                                           Parsed{"A:only-two", {}, 1}, Parsed{"", {}, 1}));

TEST(ContentListParseTest, AShortLineIsNamedByListAndLineNumber) {
    testsupport::TraceCapture trace;
    ContentList::Parse("A:x:y\nB:x:y\nC:broken\n", "game/TracingGameAssets/filelocations");
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("game/TracingGameAssets/filelocations line 3"), std::string::npos)
        << trace.errors[0];
    EXPECT_NE(trace.errors[0].find("C:broken"), std::string::npos) << trace.errors[0];
}

// Whole keys are compared, so a shared beginning is not enough: "a" does not match "ab", nor "1"
// match "11".
TEST(ContentListParseTest, KeysMatchWithoutRegardToCase) {
    EXPECT_TRUE(ContentList::KeysMatch("a", "A"));
    EXPECT_TRUE(ContentList::KeysMatch("Z", "z"));
    EXPECT_TRUE(ContentList::KeysMatch("12", "12"));
    EXPECT_FALSE(ContentList::KeysMatch("a", "b"));
    EXPECT_FALSE(ContentList::KeysMatch("a", "ab"));
    EXPECT_FALSE(ContentList::KeysMatch("1", "11"));
}

// Spaces around the number and a leading sign are accepted. The whole text must be a number, so
// "1a" is refused instead of being read as 1, and 99999999999 is refused because it exceeds the
// 32-bit integer range.
TEST(ContentListParseTest, NumberKeysAreDecimalIntegers) {
    EXPECT_EQ(ContentList::NumberKey("1"), 1);
    EXPECT_EQ(ContentList::NumberKey("20"), 20);
    EXPECT_EQ(ContentList::NumberKey(" 7 "), 7);
    EXPECT_EQ(ContentList::NumberKey("-3"), -3);
    EXPECT_EQ(ContentList::NumberKey("+4"), 4);
    EXPECT_FALSE(ContentList::NumberKey("A"));
    EXPECT_FALSE(ContentList::NumberKey("1a"));
    EXPECT_FALSE(ContentList::NumberKey(""));
    EXPECT_FALSE(ContentList::NumberKey("99999999999"));
}

}  // namespace
