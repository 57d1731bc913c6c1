// The ranking screen's reading of a pull reply and the layout of its ranked list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "online/toprun/RankScreen.h"

namespace {

using toprun::ListItem;
using toprun::PullListResult;

// Result and banner are separate optionals, so a reply can give a banner without a result (the
// cut-off status) or neither (the word status as a mere value). A reply holding that word takes
// another path than the rest: ["x","status"] yields no result, while {"r":1}, just as unusable,
// yields DataError.
TEST(TopRunPullTest, EveryReplyHasItsOutcomeAndBanner) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;
        std::optional<PullListResult> result;
        std::optional<std::string> banner;
        int rows;  // -1: the stored list is left alone
    };
    // In the "bad elements" row seven entries shrink to one: 1, {} and null go, and so do ranks 2,
    // 3 and 4, whose info is an array's text, an empty object's text and a number. Rank 5 stays,
    // because a missing info is allowed where a bad one is not. A list with nothing usable still
    // counts as Success and gives an empty list, not an absent one.
    const Case cases[] = {
        {"no reply", std::nullopt, PullListResult::NetError, "Net Error", -1},
        {"empty", std::string(), PullListResult::NetError, "Net Error", -1},
        {"status 1", R"({"status":1,"msg":"no list yet"})", PullListResult::NoData, "no list yet",
         -1},
        {"status 0", R"({"status":0,"msg":"busy"})", PullListResult::ServerError, "busy", -1},
        {"status text", R"({"status":"1","msg":"odd"})", PullListResult::ServerError, "odd", -1},
        // A status reply without its text still tells the player something went wrong.
        {"status no msg", R"({"status":2})", PullListResult::ServerError, "Data Error.", -1},
        {"status cut off", R"({"status":1,"msg")", std::nullopt, "Data Error.", -1},
        {"status in a list", R"(["x","status"])", std::nullopt, "Data Error.", -1},
        {"only names status", R"({"x":"status"})", std::nullopt, std::nullopt, -1},
        {"not json", "<html>", PullListResult::DataError, "Data Error.", -1},
        {"object", R"({"r":1})", PullListResult::DataError, "Data Error.", -1},
        {"empty list", "[]", PullListResult::DataError, "Data Error.", -1},
        {"rows", R"([{"r":-1,"s":0,"i":"{\"nick\":\"Me\"}"},{"r":1,"s":900}])",
         PullListResult::Success, "Get Successed.", 2},
        // Elements that are no object, empty objects and rows with a bad info are dropped.
        {"bad elements",
         R"([1,{},null,{"r":2,"i":"[]"},{"r":3,"i":"{}"},{"r":4,"i":7},{"r":5,"s":5}])",
         PullListResult::Success, "Get Successed.", 1},
        {"nothing usable", "[1,2]", PullListResult::Success, "Get Successed.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const toprun::PullOutcome out = toprun::ReadPullReply(c.reply);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.banner, c.banner);
        EXPECT_EQ(out.rows.has_value(), c.rows >= 0);
        // A failed EXPECT lets the test run on, so the optional is checked again before it is
        // read.
        if (out.rows && c.rows >= 0) {
            EXPECT_EQ(static_cast<int>(out.rows->size()), c.rows);
        }
    }
}

TEST(TopRunPullTest, RowsReadRankScoreNameAndCountryInTheRepliesOrder) {
    // The info is JSON text inside JSON, hence the escaped quotes. Ann's score is 4294967296 +
    // 100, so 100 is what remains of it in 32 bits.
    const std::string reply =
        R"([{"r":-1,"s":120,"i":"{\"c\":\"DE\",\"nick\":\"Me\"}"},)"
        R"({"r":1,"s":4294967396,"i":"{\"nick\":\"Ann\",\"c\":\"SE\"}"},)"
        R"({"r":2,"s":800},)"
        R"({"r":3,"s":700,"i":"{\"nick\":5,\"c\":\"US\"}"}])";
    const toprun::PullOutcome out = toprun::ReadPullReply(reply);
    ASSERT_TRUE(out.rows);
    const std::vector<TopRun> expected = {
        {"Me", -1, 120, "DE"},
        {"Ann", 1, 100, "SE"},  // a 64-bit score keeps its low 32 bits
        {"", 2, 800, ""},       // no info: no name, no country
        {"", 3, 700, "US"},     // a name that is no text is left out
    };
    EXPECT_EQ(*out.rows, expected);
}

TEST(TopRunPullTest, HeadersStandBeforeTheGoldSilverAndBronzePlaces) {
    // An index counts the reply's rows, where 0 is the player's own row, so the places shown start
    // at 1.
    auto row = [](int i) { return ListItem{false, i}; };
    auto head = [](int k) { return ListItem{true, k}; };
    struct Case {
        int rows;
        std::vector<ListItem> items;
    };
    // The counts include the own row: 5 rows are places 1 to 4, and place 4 brings the second
    // header. The third comes before place 11, so 12 rows make 11 places and 3 headers, 14 items.
    const Case cases[] = {
        {0, {}},
        {1, {}},  // only the own row: no headers
        {2, {head(0), row(1)}},
        {4, {head(0), row(1), row(2), row(3)}},
        {5, {head(0), row(1), row(2), row(3), head(1), row(4)}},
        {11, {head(0), row(1), row(2), row(3), head(1), row(4), row(5), row(6), row(7), row(8),
              row(9), row(10)}},
        {12, {head(0), row(1), row(2), row(3), head(1), row(4), row(5), row(6), row(7), row(8),
              row(9), row(10), head(2), row(11)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(toprun::ListItems(c.rows), c.items);
    }
    // At most twenty places show, whatever the list holds.
    for (int rows : {21, 22, 40}) {
        // 21 rows are the own row and exactly twenty places, 22 the first count that is cut; with
        // three headers each gives 23 items.
        const std::vector<ListItem> items = toprun::ListItems(rows);
        ASSERT_EQ(items.size(), 23u) << rows;
        EXPECT_EQ(items.back(), row(20));
    }
}

TEST(TopRunPullTest, OwnRowAndMedalTexts) {
    const TopRun unplaced{"Me", -1, 50, "DE"};
    const TopRun placed{"Me", 7, 1234, "DE"};
    struct Case {
        const TopRun* run;
        const char* rank;
        const char* score;
    };
    for (const Case& c : {Case{nullptr, "--", "-----"}, Case{&unplaced, "100+", "50"},
                          Case{&placed, "7", "1234"}}) {
        EXPECT_EQ(toprun::OwnRankText(c.run), c.rank);
        EXPECT_EQ(toprun::OwnScoreText(c.run), c.score);
    }
    // Of the two negative counts only -1 turns into dashes; -2 is printed as it is, so the text
    // does not depend on the sign.
    for (const auto& [count, text] :
         {std::pair<int, const char*>{-1, "--"}, {0, "0"}, {3, "3"}, {-2, "-2"}})
        EXPECT_EQ(toprun::MedalText(count), text);
}

}  // namespace
