/*
 * Checks the text helpers: the bracketed key/value reader, the search that skips escaped
 * characters, trimming, splitting, hex digits and colour text. The reader and the search work on
 * text handed over beforehand through SetReadyProcessText, so their tests set it first and the
 * fixture empties it afterwards. The other helpers take their whole input as arguments. Where an
 * error line is expected, a LogCapture is made before the call so that it can count it.
 */
#include "core/StringUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GlobalInit.h"
#include "engine/Log.h"
#include "support/CaseName.h"

namespace {

class StringUtilityTest : public ::testing::Test {
protected:
    // The flag is static and outlives the fixture, as does the ready text, so the destructor sets
    // the one to false and empties the other before the next test runs.
    StringUtilityTest() { GlobalInit::showDebugUnEditor = true; }
    ~StringUtilityTest() override {
        GlobalInit::showDebugUnEditor = false;
        StringUtility::SetReadyProcessText("");
    }

    // Every pair of `text`, read from the start until the reader reports none.
    static std::vector<std::pair<std::string, std::string>> Pairs(const std::string& text) {
        StringUtility::SetReadyProcessText(text);
        std::vector<std::pair<std::string, std::string>> out;
        std::string key, value;
        // The index returned by one call is the start of the next, and a negative one ends the
        // walk.
        for (int i = 0; (i = StringUtility::GetNextKeyValuePair(i, key, value)) >= 0;) {
            out.emplace_back(key, value);
            // A pair takes at least its two brackets, so a text can't hold more pairs than it has
            // characters.
            if (out.size() > text.size()) break;  // a reader that never ends fails here
        }
        return out;
    }
};

using PairList = std::vector<std::pair<std::string, std::string>>;

TEST_F(StringUtilityTest, ReadsKeyValuePairs) {
    struct Case {
        std::string text;
        PairList expected;
    };
    // Text before the first bracket is skipped, and a key followed at once by another has an empty
    // value. A backslash makes the next bracket plain text, so k\]x is read as the key k]x.
    const Case cases[] = {
        {"[name]Tabbo[level]3", {{"name", "Tabbo"}, {"level", "3"}}},
        {"lead text[a]1", {{"a", "1"}}},
        {"[empty][last]", {{"empty", ""}, {"last", ""}}},
        {R"([k\]x]v\[1\])", {{"k]x", "v[1]"}}},
        {"", {}},
        {"no pairs here", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Pairs(c.text), c.expected);
    }
}

TEST_F(StringUtilityTest, UnclosedKeyEndsTheWalkWithALogLine) {
    engine::LogCapture log;
    // The pair before the broken key is complete and is kept; only the walk stops there, with a
    // single error.
    EXPECT_EQ(Pairs("[a]1[broken"), (PairList{{"a", "1"}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(StringUtilityTest, NonEscapedIndexOfSkipsEscapedCharacters) {
    StringUtility::SetReadyProcessText(R"(a\,b,c)");
    struct Case {
        int start;
        int expected;
    };
    // The escaped comma is at index 2 and the free one at 4. The start itself is included, so 4
    // finds 4. Index 5 is the last character, 6 is the length and 100 lies beyond it, and each
    // gives -1.
    for (const Case& c : {Case{0, 4}, Case{4, 4}, Case{5, -1}, Case{6, -1}, Case{100, -1}}) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(StringUtility::NonEscapedIndexOf(c.start, ','), c.expected);
    }
    // Made after the loop, so it counts only the error for the negative start.
    engine::LogCapture log;
    EXPECT_EQ(StringUtility::NonEscapedIndexOf(-1, ','), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(StringUtilityTest, TrimWhiteSpaceDropsSpacesTabsAndLineBreaksAtBothEndsOnly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"abc", "abc"},   {"  abc ", "abc"}, {"\t\r\na b\n", "a b"},
        {" \t\r\n ", ""}, {"", ""},          {"x", "x"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(StringUtility::TrimWhiteSpace(text), trimmed) << '"' << text << '"';
}

struct SplitCase {
    std::string text, separator;
    std::vector<std::string> parts;
};

class StringUtilitySplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StringUtilitySplitTest, SplitsAtEverySeparatorKeepingEmptyParts) {
    const SplitCase& c = GetParam();
    std::vector<std::string> got;
    for (std::string_view part : StringUtility::Split(c.text, c.separator))
        got.emplace_back(part);
    EXPECT_EQ(got, c.parts);
}

// There is one part more than there are separators: ",a,," has three commas and gives four parts,
// and an empty text gives one empty part. In "a^^_^b" the separator matches from index 2, so the
// first caret stays with the a.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringUtilitySplitTest,
    ::testing::Values(SplitCase{"a,b,c", ",", {"a", "b", "c"}}, SplitCase{"", ",", {""}},
                      SplitCase{",a,,", ",", {"", "a", "", ""}},
                      SplitCase{"k^_^v@^@k2^_^v2", "@^@", {"k^_^v", "k2^_^v2"}},
                      SplitCase{"a^^_^b", "^_^", {"a^", "b"}},
                      SplitCase{"no separator", ";", {"no separator"}},
                      // An empty separator must not loop for ever.
                      SplitCase{"abc", "", {"abc"}}),
    [](const auto& p) { return testsupport::CaseName(p.index, p.param.text); });

TEST_F(StringUtilityTest, HexStringHasTwoDigitsPerByteInTheChosenCase) {
    // 0x00 and 0x0C need a leading zero to fill two digits, and 0xAB and 0x0C have the letters
    // that show the case.
    const std::vector<uint8_t> bytes{0x00, 0xAB, 0x7F, 0x0C};
    EXPECT_EQ(StringUtility::ToHexString(bytes, true), "00ab7f0c");
    EXPECT_EQ(StringUtility::ToHexString(bytes, false), "00AB7F0C");
    EXPECT_EQ(StringUtility::ToHexString({}, true), "");
}

TEST_F(StringUtilityTest, ColourTextRoundTrips) {
    const engine::Color32 colour{1, 128, 0, 255};
    EXPECT_EQ(StringUtility::Color32ToString(colour), "1,128,0,255");
    EXPECT_EQ(StringUtility::StringToColor32("1,128,0,255"), colour);
    EXPECT_EQ(StringUtility::StringToColor32(" 1, 128 ,0,255"), colour);
}

TEST_F(StringUtilityTest, MalformedColourTextIsLoggedAndGivesOpaqueWhite) {
    // The texts have too few or too many parts, values just outside 0 to 255, letters, an empty
    // part, a fraction, and a trailing comma that leaves an empty fifth part.
    for (const char* text : {"", "1,2,3", "1,2,3,4,5", "256,0,0,0", "-1,0,0,0", "a,b,c,d", "1,,3,4",
                             "1.5,2,3,4", "1,2,3,4,"}) {
        SCOPED_TRACE(text);
        // A new capture for each text, so that each must log exactly one error of its own.
        engine::LogCapture log;
        EXPECT_EQ(StringUtility::StringToColor32(text), (engine::Color32{255, 255, 255, 255}));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

}  // namespace
