// The hosts' command line: each case gives the arguments and the options they must parse to, or
// the fault the error must name; and the ISO-8601 times of --wall-clock.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace host {
// How a failed comparison shows the options.
void PrintTo(const HostOptions& o, std::ostream* os) {
    *os << "{headless " << o.headless << ", frames " << o.frames << ", seconds " << o.seconds
        << ", data " << o.dataDir << ", resources " << o.resourcesDir << ", settings "
        << o.settingsFile << ", sets " << o.overrides.size() << ", seed "
        << (o.seed ? std::to_string(*o.seed) : "-") << ", wall "
        << (o.wallClock ? std::to_string(o.wallClock->utc.time_since_epoch().count()) + " " +
                              std::to_string(o.wallClock->offset.count())
                        : "-")
        << ", help " << o.help << ", shots " << o.screenshots.size() << ", size " << o.width << "x"
        << o.height << "}";
}
}  // namespace host

namespace {

using host::HostOptions;
using namespace std::chrono;

// One row of the command-line table. A row is either a success, with a callable that edits default
// options into the expected ones, or a refusal, with a piece of text the error must contain. Which
// of the two it is depends on whether the callable is set, so there is no separate flag to keep in
// step.
struct OptionCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique in the table and
    // made of letters, digits and underscores only.
    const char* name;
    std::vector<std::string> args;
    std::function<void(HostOptions&)> expected;  // changes from the defaults; empty: an error
    // Read only for rows whose callable is empty; a success row's value is never looked at.
    const char* errorFragment = "";
};

// Builds a success row. The callable must not be empty, even when nothing changes from the
// defaults, or the test would expect an error; that is why the first row passes a lambda with an
// empty body.
OptionCase Ok(const char* name, std::vector<std::string> args,
              std::function<void(HostOptions&)> expected) {
    return {name, std::move(args), std::move(expected), ""};
}
OptionCase Fails(const char* name, std::vector<std::string> args, const char* fragment) {
    // The null pointer leaves the std::function empty, which is what sends the test down its error
    // branch.
    return {name, std::move(args), nullptr, fragment};
}

// Builds an expected moment from UTC calendar fields; left-out time fields mean midnight. The
// fields are not checked: sys_days carries an impossible day into the next month, so 30 February
// 2026 would become 2 March. Expected values must therefore be real dates.
engine::SystemTimePoint Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

// Limits are tested from both sides where they matter: 9223372036854775807 frames parse, while one
// more is refused instead of wrapping. Refusal rows hold only a fragment of the message, so its
// other wording can change without touching the table.
const std::vector<OptionCase> kCases = {
    Ok("nothing_is_the_window_with_defaults", {}, [](HostOptions&) {}),
    Ok("full_headless", {"--headless", "--frames", "60", "--data-dir", "/tmp/x"},
       [](HostOptions& o) {
           o.headless = true;
           o.frames = 60;
           o.dataDir = "/tmp/x";
       }),
    Ok("seconds_and_sets", {"--headless", "--seconds", "2.5", "--set", "a=b", "--set", "c=1"},
       [](HostOptions& o) {
           o.headless = true;
           // 2.5 has an exact binary form, so comparing for equality needs no tolerance.
           o.seconds = 2.5;
           // The order matters, because the vectors are compared element by element: repeated
           // --set options must stay as they were given.
           o.overrides = {"a=b", "c=1"};
       }),
    Ok("folders_and_settings", {"--resources", "res", "--settings", "my.json", "--data-dir", "d"},
       [](HostOptions& o) {
           o.resourcesDir = "res";
           o.settingsFile = "my.json";
           o.dataDir = "d";
       }),
    Ok("seed_largest", {"--seed", "4294967295"}, [](HostOptions& o) { o.seed = 4294967295u; }),
    Ok("seed_zero", {"--seed", "0"}, [](HostOptions& o) { o.seed = 0u; }),
    Ok("frames_zero", {"--frames", "0"}, [](HostOptions& o) { o.frames = 0; }),
    Ok("frames_largest_countable", {"--frames", "9223372036854775807"},
       [](HostOptions& o) { o.frames = INT64_MAX; }),
    Ok("wall_clock_utc", {"--wall-clock", "2026-03-14T09:30:00Z"},
       [](HostOptions& o) {
           o.wallClock = host::WallClockStart{Utc(2026, 3, 14, 9, 30), {}};
       }),
    Ok("wall_clock_with_zone", {"--wall-clock", "2026-03-14T01:30:00+02:00"},
       [](HostOptions& o) {
           // The expected moment is in UTC and the zone is kept beside it: 01:30 at +02:00 is
           // 23:30 on the day before, so the date moves back from the 14th to the 13th.
           o.wallClock = host::WallClockStart{Utc(2026, 3, 13, 23, 30), hours(2)};
       }),
    Ok("window_size_and_screenshots",
       {"--size", "320x480", "--screenshot", "3=a.png", "--screenshot", "10=shots/b.png"},
       [](HostOptions& o) {
           o.width = 320;
           o.height = 480;
           o.screenshots = {{3, "a.png"}, {10, "shots/b.png"}};
       }),
    Ok("help_long", {"--help"}, [](HostOptions& o) { o.help = true; }),
    Ok("help_short", {"-h"}, [](HostOptions& o) { o.help = true; }),
    Ok("value_that_looks_like_an_option", {"--data-dir", "--headless"},
       [](HostOptions& o) { o.dataDir = "--headless"; }),
    Fails("frames_without_value", {"--frames"}, "needs a value"),
    Fails("frames_not_a_number", {"--frames", "ten"}, "whole number"),
    Fails("frames_negative", {"--frames", "-1"}, "whole number"),
    Fails("frames_beyond_the_counter", {"--frames", "9223372036854775808"}, "whole number"),
    Fails("frames_far_beyond_the_counter", {"--frames", "99999999999999999999999"}, "whole number"),
    Fails("frames_with_a_sign", {"--frames", "+5"}, "whole number"),
    Fails("frames_with_spaces", {"--frames", " 5"}, "whole number"),
    Fails("frames_fraction", {"--frames", "1.5"}, "whole number"),
    Fails("seconds_nan", {"--seconds", "nan"}, "seconds"),
    Fails("seconds_infinite", {"--seconds", "inf"}, "seconds"),
    Fails("seconds_negative", {"--seconds", "-2"}, "seconds"),
    Fails("seconds_beyond_the_counter", {"--seconds", "1e300"}, "seconds from 0 to"),
    Fails("set_without_equals", {"--set", "novalue"}, "key=value"),
    Fails("set_without_key", {"--set", "=3"}, "key=value"),
    Fails("seed_too_large", {"--seed", "99999999999"}, "4294967295"),
    Fails("seed_negative", {"--seed", "-1"}, "4294967295"),
    Fails("wall_clock_not_a_date", {"--wall-clock", "yesterday"}, "ISO-8601"),
    Fails("wall_clock_no_such_day", {"--wall-clock", "2026-02-30T10:00:00Z"}, "ISO-8601"),
    Fails("wall_clock_no_such_hour", {"--wall-clock", "2026-02-03T24:00:00Z"}, "ISO-8601"),
    Fails("wall_clock_beyond_the_clock", {"--wall-clock", "9731-03-14T09:30:00Z"}, "ISO-8601"),
    Fails("wall_clock_without_value", {"--wall-clock"}, "needs a value"),
    Fails("size_too_small", {"--size", "8x8"}, "16 to 8192"),
    Fails("size_without_x", {"--size", "640"}, "WIDTHxHEIGHT"),
    Fails("screenshot_frame_zero", {"--screenshot", "0=a.png"}, "frame from 1"),
    Fails("screenshot_without_path", {"--screenshot", "3="}, "FRAME=PATH"),
    Fails("unknown_option", {"--bogus"}, "unknown option"),
};

class HostOptionsTest : public ::testing::TestWithParam<OptionCase> {};

// Runs once per row of the table, taking the success or the refusal branch from the row itself.
TEST_P(HostOptionsTest, ParsesToTheseValuesOrNamesTheFault) {
    const OptionCase& c = GetParam();
    std::string error;
    auto o = host::ParseOptions(c.args, error);
    if (c.expected) {
        // Has to be an ASSERT, since the optional is dereferenced below; on failure it prints the
        // parser's own error.
        ASSERT_TRUE(o.has_value()) << error;
        // Starts from the same defaults the program has, so a row states only its differences, and
        // a changed default does not need every row rewritten.
        HostOptions expected;
        c.expected(expected);
        // A mismatch is shown through PrintTo above, which GoogleTest finds because it sits in the
        // namespace of HostOptions.
        EXPECT_EQ(*o, expected);
    } else {
        ASSERT_FALSE(o.has_value());
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostOptionsTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HostOptionsFramesTest, FramesWinOverSecondsAndSecondsCountFixedSteps) {
    std::string error;
    auto a = host::ParseOptions({"--seconds", "2"}, error);
    // Two seconds at 60 fixed steps a second make 120 frames.
    EXPECT_EQ(host::HeadlessFrameCount(*a), 120);
    auto b = host::ParseOptions({"--seconds", "2", "--frames", "7"}, error);
    // The two seconds alone would give 120, so 7 shows that the explicit frame count takes over.
    EXPECT_EQ(host::HeadlessFrameCount(*b), 7);
    auto c = host::ParseOptions({"--set", "x=1", "--set", "y=2"}, error);
    EXPECT_EQ(c->overrides, (std::vector<std::string>{"x=1", "y=2"}));
    auto none = host::ParseOptions({}, error);
    // With neither option given, the headless count falls back to 60 frames, one second of steps.
    EXPECT_EQ(host::HeadlessFrameCount(*none), 60);
}

TEST(HostOptionsFramesTest, TheLongestSecondsAcceptedStillCountAsAPositiveFrameNumber) {
    // The largest --seconds the parser lets through must not wrap when turned into frames.
    std::string error;
    // This is 2^57 - 1, which a floating-point number rounds to 2^57. Times 60 that is about
    // 8.65e18, still below the signed 64-bit limit of about 9.22e18.
    auto o = host::ParseOptions({"--seconds", "144115188075855871"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    // A count that overflowed would typically show up as negative, so the sign is what is checked.
    EXPECT_GT(host::HeadlessFrameCount(*o), 0);
}

TEST(HostOptionsUsageTest, TheHelpListsEveryOption) {
    std::string usage = host::Usage();
    // Walks the option table itself, so an option added there without a mention in the help fails
    // here with no edit to this test.
    for (const host::OptionSpec& spec : host::OptionTable())
        EXPECT_NE(usage.find(std::string(spec.name)), std::string::npos) << spec.name;
}

// One text for the ISO-8601 reader. Refused rows leave out the moment and the offset, which are
// compared only when ok is true.
struct IsoCase {
    const char* name;
    const char* text;
    bool ok;
    engine::SystemTimePoint utc{};
    // Positive east of UTC, and the moment is local time minus it: 09:30 at +05:30 is 04:00, while
    // 20:00 at -08:00 is 04:00 the next day.
    seconds offset{0};
};

class IsoDateTimeTest : public ::testing::TestWithParam<IsoCase> {};

TEST_P(IsoDateTimeTest, ReadsTheMomentAndTheZone) {
    const IsoCase& c = GetParam();
    auto start = host::ParseIsoDateTime(c.text);
    // Checks acceptance and refusal in one comparison and stops on a mismatch, so past the return
    // below the result is known to hold a value.
    ASSERT_EQ(start.has_value(), c.ok) << c.text;
    if (!c.ok) return;
    EXPECT_EQ(start->utc, c.utc) << c.text;
    EXPECT_EQ(start->offset, c.offset) << c.text;
}

// Each row's name becomes part of its test's name, so names must be unique here too. The accepted
// rows cover the optional parts (time, seconds, fraction, zone) and the refused ones mostly step
// just outside a field's range, such as minute 60 or 29 February in a year that is not a leap
// year.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoDateTimeTest,
    ::testing::Values(
        IsoCase{"date_only_is_midnight_utc", "2026-03-14", true, Utc(2026, 3, 14)},
        IsoCase{"minutes_without_seconds", "2026-03-14T09:30", true, Utc(2026, 3, 14, 9, 30)},
        IsoCase{"no_zone_is_utc", "2026-03-14T09:30:15", true, Utc(2026, 3, 14, 9, 30, 15)},
        IsoCase{"space_for_t", "2026-03-14 09:30:15Z", true, Utc(2026, 3, 14, 9, 30, 15)},
        IsoCase{"fraction", "2026-03-14T09:30:15.250Z", true,
                Utc(2026, 3, 14, 9, 30, 15) + milliseconds(250)},
        IsoCase{"east_of_utc", "2026-03-14T09:30:00+05:30", true, Utc(2026, 3, 14, 4, 0),
                hours(5) + minutes(30)},
        IsoCase{"west_of_utc_compact", "2026-03-14T20:00:00-0800", true, Utc(2026, 3, 15, 4, 0),
                -hours(8)},
        IsoCase{"hours_only_zone", "2026-03-14T09:00:00+02", true, Utc(2026, 3, 14, 7, 0),
                hours(2)},
        IsoCase{"leap_day", "2028-02-29T12:00:00Z", true, Utc(2028, 2, 29, 12)},
        IsoCase{"not_a_leap_day", "2026-02-29T12:00:00Z", false},
        IsoCase{"month_13", "2026-13-01", false},
        IsoCase{"minute_60", "2026-03-14T09:60:00Z", false},
        IsoCase{"second_60", "2026-03-14T09:30:60Z", false},
        IsoCase{"zone_too_far", "2026-03-14T09:30:00+19:00", false},
        IsoCase{"trailing_text", "2026-03-14T09:30:00Zulu", false},
        IsoCase{"short_year", "26-03-14", false},
        IsoCase{"empty_fraction", "2026-03-14T09:30:15.Z", false}, IsoCase{"empty", "", false},
        // The device clock's nanoseconds hold about 1678 to 2262; a year beyond them would wrap.
        IsoCase{"year_beyond_the_clock", "9731-03-14T09:30:00Z", false},
        IsoCase{"year_before_the_clock", "1000-01-01T00:00:00Z", false},
        IsoCase{"last_year_the_clock_holds", "2262-01-01T00:00:00Z", true, Utc(2262, 1, 1)}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
