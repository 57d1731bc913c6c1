// The name filter's masking: listed words found as plain text, ASCII letters in any case, one
// asterisk per character of the word as listed.
#include "social/SentiWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MaskCase {
    const char* name;
    std::vector<std::string> words;
    const char* typed;
    const char* masked;
    bool matched;
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, MasksListedWordsAsText) {
    const MaskCase& c = GetParam();
    const social::MaskResult r = social::MaskSensitiveWords(c.typed, c.words);
    EXPECT_EQ(r.text, c.masked);
    EXPECT_EQ(r.matched, c.matched);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MaskTest,
    ::testing::Values(
        MaskCase{"no_listed_word", {"admin"}, "Runner", "Runner", false},
        MaskCase{"upper_case_name", {"abc"}, "ABC", "***", true},
        MaskCase{"upper_case_word", {"ADMIN"}, "the admin", "the *****", true},
        MaskCase{"every_occurrence", {"ab"}, "abXaB", "**X**", true},
        MaskCase{"several_words_in_one_edit", {"foo", "bar"}, "foobar", "******", true},
        MaskCase{"chinese_word_by_characters", {"管理员"}, "超级管理员", "超级***", true},
        // Found trimmed in the trimmed name, replaced as listed: the blank is not in the name.
        MaskCase{"word_with_a_trailing_blank", {"abc "}, "abc", "abc", true},
        MaskCase{"word_with_its_blank_present", {"abc "}, "abc x", "****x", true},
        // Words are text, never patterns.
        MaskCase{"dot_is_no_wildcard", {"a.b"}, "axb", "axb", false},
        MaskCase{"dot_matches_itself", {"a.b"}, "a.b!", "***!", true},
        MaskCase{"bracket_is_no_pattern", {"[x"}, "a[xb", "a**b", true},
        MaskCase{"plus_is_no_quantifier", {"c++"}, "I like c++", "I like ***", true},
        MaskCase{"star_is_no_quantifier", {"a*"}, "aaa", "aaa", false},
        MaskCase{"empty_and_blank_entries_skipped", {"", "  "}, "a b", "a b", false},
        MaskCase{"empty_list", {}, "admin", "admin", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TrimBlanksTest, DropsBlanksAtBothEndsOnly) {
    EXPECT_EQ(social::TrimBlanks("  a b \t\n"), "a b");
    EXPECT_EQ(social::TrimBlanks("   "), "");
    EXPECT_EQ(social::AsciiLower("AbÇ"), "abÇ");
}

}  // namespace
