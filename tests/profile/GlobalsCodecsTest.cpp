// The text codecs of profile values and the save file's date text.
#include "profile/GlobalsCodecs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "profile/DateUtil.h"
#include "profile/Helmets.h"
#include "profile/SharedEnums.h"

namespace {

using C = CharacterType;
using H = Helmets::HelmType;

TEST(GlobalsCodecsTest, NumbersAndBooleans) {
    // Blanks around the number and one leading sign are accepted, but a second sign or a trailing
    // letter makes the whole text fail, so "7x" is not read as 7.
    EXPECT_EQ(GlobalsCodecs::ParseInt(" -12 "), -12);
    EXPECT_EQ(GlobalsCodecs::ParseInt("+7"), 7);
    EXPECT_FALSE(GlobalsCodecs::ParseInt("+-7"));
    EXPECT_FALSE(GlobalsCodecs::ParseInt("7x"));
    EXPECT_FALSE(GlobalsCodecs::ParseInt(""));
    // One past the largest 32-bit int: it has to come back as no value rather than wrap round to a
    // negative number.
    EXPECT_FALSE(GlobalsCodecs::ParseInt("2147483648"));
    EXPECT_EQ(GlobalsCodecs::ParseLong("9223372036854775807"), INT64_MAX);
    // Letter case and surrounding whitespace, a tab included, do not matter.
    EXPECT_EQ(GlobalsCodecs::ParseBool(" TRUE\t"), true);
    EXPECT_EQ(GlobalsCodecs::ParseBool("false"), false);
    // EXPECT_FALSE checks for an absent result here. A parsed false is a value of its own, which
    // is why the line above compares with EXPECT_EQ instead.
    EXPECT_FALSE(GlobalsCodecs::ParseBool("1"));
}

TEST(GlobalsCodecsTest, MapsWriteTheirDocumentedForms) {
    // std::map iterates in enum order, so the expected text also depends on Tabbo being declared
    // before Wuffel and Kittri. Booleans are written capitalised.
    EXPECT_EQ(GlobalsCodecs::convertEnumBoolDictionaryToString(
                  std::map<C, bool>{{C::Tabbo, true}, {C::Wuffel, false}}),
              "Tabbo,True,Wuffel,False");
    EXPECT_EQ(GlobalsCodecs::convertEnumIntDictionaryToString(
                  std::map<C, int>{{C::Tabbo, 3}, {C::Kittri, 0}}),
              "Tabbo,3,Kittri,0");
    // Values that are lists need three separators: '-' ends the key, ',' splits the list and ';'
    // splits the entries.
    EXPECT_EQ(GlobalsCodecs::convertEnumIntArrayDictionaryToString(
                  std::map<C, std::vector<int>>{{C::Tabbo, {0, 2, 3}}, {C::Kittri, {0}}}),
              "Tabbo-0,2,3;Kittri-0");
    EXPECT_EQ(GlobalsCodecs::convertStringStringDictionaryToString(
                  std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}),
              "a,1,b,2");
    EXPECT_EQ(GlobalsCodecs::convertEnumBoolDictionaryToString(std::map<H, bool>{}), "");
    EXPECT_EQ(GlobalsCodecs::convertAllIntToString({-1, 250}), "-1,250");
    EXPECT_EQ(GlobalsCodecs::convertAllBoolToString({true, false}), "True,False");
    EXPECT_EQ(GlobalsCodecs::convertAllIntToString({}), "");
}

TEST(GlobalsCodecsTest, MapsReadBackWhatTheyWrite) {
    // The false entry matters: a writer that left out false values would lose the notset key and
    // break the round trip.
    const std::map<H, bool> helmets{{H::notset, false}, {H::rome, true}, {H::miami, true}};
    EXPECT_EQ(GlobalsCodecs::convertStringToEnumBoolDictionary<H>(
                  GlobalsCodecs::convertEnumBoolDictionaryToString(helmets)),
              helmets);
    const std::map<C, std::vector<int>> lists{{C::Wuffel, {1, 5}}, {C::None, {0}}};
    EXPECT_EQ(GlobalsCodecs::convertStringToEnumIntArrayDictionary<C>(
                  GlobalsCodecs::convertEnumIntArrayDictionaryToString(lists)),
              lists);
    // The map reader is lenient. "Tabbo,x" is dropped because x is no number, the trailing None
    // has no value after it, and the good pair Kittri,4 survives.
    EXPECT_EQ(GlobalsCodecs::convertStringToEnumIntDictionary<C>("Kittri,4,Tabbo,x,None"),
              (std::map<C, int>{{C::Kittri, 4}}));
}

TEST(GlobalsCodecsTest, StrictListsFailOnOneBadElement) {
    // Unlike the map reader, the list readers give no result at all when one element is bad, so a
    // caller cannot get a shortened list with shifted positions.
    EXPECT_EQ(GlobalsCodecs::convertAllStringToInt("1,2,3"), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(GlobalsCodecs::convertAllStringToInt("1,2,x"));
    // The gap between two commas counts as a bad element and is not skipped.
    EXPECT_FALSE(GlobalsCodecs::convertAllStringToInt("1,,3"));
    EXPECT_EQ(GlobalsCodecs::convertAllStringToBool("True,false"),
              (std::vector<bool>{true, false}));
    EXPECT_FALSE(GlobalsCodecs::convertAllStringToBool("True,0"));
}

TEST(DateUtilTest, FormatIsTheInvariantGeneralForm) {
    EXPECT_EQ(DateUtil::Format(DateUtil::FromCalendar(2026, 12, 27, 0, 46, 3)),
              "12/27/2026 00:46:03");
    // Month, day, hour, minute and second are padded to two digits, and hour 23 shows the 24-hour
    // clock without an AM or PM mark.
    EXPECT_EQ(DateUtil::Format(DateUtil::FromCalendar(2027, 1, 5, 23, 5, 9)),
              "01/05/2027 23:05:09");
    // Fractions of a second are not written.
    EXPECT_EQ(DateUtil::Format(DateUtil::FromCalendar(2027, 1, 5) + std::chrono::milliseconds(999)),
              "01/05/2027 00:00:00");
}

TEST(DateUtilTest, ParseAcceptsTheCommonCultureForms) {
    const auto dec27 = DateUtil::FromCalendar(2026, 12, 27, 0, 46, 3);
    // All of these spell the same moment. 27 cannot be a month, so 27/12 falls back to day first,
    // and 12:46:03 AM is hour 0.
    for (const char* text :
         {"12/27/2026 00:46:03", "12/27/2026 0:46:03", "12/27/2026 12:46:03 AM",
          "27/12/2026 00:46:03", "27.12.2026 00:46:03", "2026-12-27 00:46:03",
          "2026-12-27T00:46:03Z", "2026/12/27 00:46:03", " 12/27/2026 00:46:03 "})
        EXPECT_EQ(DateUtil::Parse(text), dec27) << text;
    EXPECT_EQ(DateUtil::Parse("12/27/2026 1:00:00 PM"), DateUtil::FromCalendar(2026, 12, 27, 13));
    EXPECT_EQ(DateUtil::Parse("12/27/2026"), DateUtil::FromCalendar(2026, 12, 27));
    // Both numbers could be a month here, and month first wins: March 4, not April 3. Seconds left
    // out read as 0.
    EXPECT_EQ(DateUtil::Parse("03/04/2026 10:00"), DateUtil::FromCalendar(2026, 3, 4, 10));
    // Each text breaks one rule: 13/13 fits neither day order, February has no 30th, hours stop at
    // 23, PM needs an hour up to 12, and trailing text is not ignored.
    for (const char* text :
         {"", "yesterday", "13/13/2026", "02/30/2026", "12/27/2026 24:00:00",
          "12/27/2026 13:00:00 PM", "12-27-2026", "12/27/2026 00:46:03 XY", "2026-12-27 garbage"})
        EXPECT_FALSE(DateUtil::Parse(text)) << text;
}

TEST(DateUtilTest, CalendarFields) {
    // 2024 is a leap year, so its last day is number 366.
    const CalendarDate d = DateUtil::Calendar(DateUtil::FromCalendar(2024, 12, 31, 7, 8, 9));
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
    EXPECT_EQ(d.dayOfYear, 366);
    EXPECT_EQ(d.hour, 7);
    EXPECT_EQ(d.minute, 8);
    EXPECT_EQ(d.second, 9);
    // One day after the epoch is 24 * 3600 = 86400 seconds, so calendar fields are taken as UTC
    // with no local offset.
    EXPECT_EQ(DateUtil::UnixSeconds(DateUtil::FromCalendar(1970, 1, 2)), 86400);
}

}  // namespace
