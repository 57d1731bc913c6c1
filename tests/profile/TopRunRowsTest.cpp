// The rows of the weekly top-run list and the list's text form kept in the profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/TopRunData.h"

namespace {

TEST(TopRunRowsTest, ARowWritesItsFourFieldsInOrder) {
    struct Case {
        TopRun row;
        const char* text;
    };
    // A default row has empty texts and zero numbers, which gives ",0,0,".
    const Case cases[] = {
        {{"Ann", 3, 12000, "DE"}, "Ann,3,12000,DE"},
        {{}, ",0,0,"},
        {{"Me", -1, 0, "NOTSET"}, "Me,-1,0,NOTSET"},
        // The separators inside a field become spaces, so the list splits back into its rows.
        {{"A,b;c", 2, 5, "X;Y"}, "A b c,2,5,X Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.row.ToString(), c.text);
    }
}

TEST(TopRunRowsTest, ReadingARowTakesTheFirstFourPartsOrKeepsTheRecord) {
    struct Case {
        const char* text;
        TopRun expected;
    };
    // Its fields are neither empty nor zero, so an untouched row can be told from one that was
    // reset.
    const TopRun kept{"Old", 9, 99, "FR"};
    // With fewer than four parts nothing is written. With four or more, a bad number turns only
    // its own field into 0: "+4" reads as 4, but "4.5" and "7 " with its trailing space are
    // malformed.
    const Case cases[] = {
        {"Ann,3,12000,DE", {"Ann", 3, 12000, "DE"}},
        {"Ann,3,12000,DE,extra,more", {"Ann", 3, 12000, "DE"}},  // a fifth field is ignored
        {"Ann,3,12000", kept},                                   // too few: unchanged
        {"", kept},
        {",,,", {"", 0, 0, ""}},
        {"Bo,x,12,SE", {"Bo", 0, 12, "SE"}},           // a malformed rank reads as 0
        {"Bo,4,99999999999,SE", {"Bo", 4, 0, "SE"}},   // beyond an int: 0
        {"Bo,+4,-7,SE", {"Bo", 4, -7, "SE"}},
        {"Bo,4.5,7 ,SE", {"Bo", 0, 0, "SE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TopRun row = kept;
        row.PopulateFromString(c.text);
        EXPECT_EQ(row, c.expected);
    }
}

TEST(TopRunRowsTest, ListTextReadsEveryPieceAsARow) {
    struct Case {
        const char* text;
        std::vector<TopRun> rows;
    };
    // Empty text gives no rows, yet ";" gives two, because empty pieces count once there is a
    // separator.
    const Case cases[] = {
        {"", {}},
        {"Ann,3,12000,DE", {{"Ann", 3, 12000, "DE"}}},
        {"a;;b", {{}, {}, {}}},  // each piece too short: three default rows
        {"Ann,1,5,DE;;Bo,2,4,SE", {{"Ann", 1, 5, "DE"}, {}, {"Bo", 2, 4, "SE"}}},
        {";", {{}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TopRunListAdapter list;
        // The leftover row shows that reading replaces the list instead of adding to it, even for
        // empty text.
        list.runs = {{"stale", 1, 1, "XX"}};
        list.PopulateFromString(c.text);
        EXPECT_EQ(list.runs, c.rows);
    }
}

TEST(TopRunRowsTest, ListWritesRowsBetweenSemicolonsAndReadsBackTheSame) {
    struct Case {
        std::vector<TopRun> rows;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"Ann", 3, 12000, "DE"}}, "Ann,3,12000,DE"},
        {{{"Me", -1, 10, "DE"}, {"Ann", 1, 900, "SE"}, {"Bo", 2, 800, "US"}},
         "Me,-1,10,DE;Ann,1,900,SE;Bo,2,800,US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TopRunListAdapter list(c.rows);
        EXPECT_EQ(list.ToString(), c.text);
        TopRunListAdapter back;
        // The rows come back equal because no field here contains a separator.
        back.PopulateFromString(list.ToString());
        EXPECT_EQ(back.runs, c.rows);
    }
}

TEST(TopRunRowsTest, SeparatorsInFieldsNeverBreakTheStoredList) {
    // The semicolon in "a;b" would otherwise split one row into two. The replacement is one-way:
    // reading back gives "a b", not the first text.
    const TopRunListAdapter list({{"a;b", 1, 2, "c,d"}, {"e", 2, 1, "f"}});
    TopRunListAdapter back;
    back.PopulateFromString(list.ToString());
    // Stops the test on a wrong count, since the indexing below needs two rows.
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back[0], (TopRun{"a b", 1, 2, "c d"}));
    EXPECT_EQ(back[1], (TopRun{"e", 2, 1, "f"}));
}

}  // namespace
