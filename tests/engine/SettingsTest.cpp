/*
 * Checks a process-wide store of named settings: how values get in, how typed getters read them
 * back and what is logged on the way. Values arrive from parsed JSON, from a file that replaces or
 * is merged over what is there, from a key=value text, or one at a time. A getter that meets a
 * value of the wrong type returns the caller's default and logs a warning, while an absent key
 * gives the default silently. Input that cannot be used logs one error and leaves the store as it
 * was. The store is shared by all tests, so both fixtures clear it before and after each one.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Clear(); }
    void TearDown() override { Settings::Clear(); }

    testing::TempFolder folder;
};

// Holds edge cases beside the plain values. big is 2^53 + 1, which a double cannot hold, so GetInt
// returns it exactly only if it never passes through one. unsignedHuge is 2^64 - 1, too large for
// int64_t. whole is written as a fraction but has an integer value.
constexpr const char* kSample = R"({
    "name": "city",
    "lanes": 3,
    "big": 9007199254740993,
    "unsignedHuge": 18446744073709551615,
    "gravity": -9.5,
    "whole": 4.0,
    "fullscreen": true,
    "textTrue": "true",
    "textOne": "1",
    "textFalse": "false",
    "textOther": "yes",
    "one": 1,
    "two": 2,
    "list": [1, 2],
    "nothing": null
})";

TEST_F(SettingsTest, GettersByType) {
    Settings::LoadJson(Json::parse(kSample));
    // Each getter is called with a default of its own (s="def", i=-7, d=-0.5, b=flag) so a
    // default can be told from a value; warned says whether a wrong type is reported.
    struct Case {
        const char* key;
        // The two Bool entries call the same getter and differ in the default passed, false or
        // true. An accepted boolean is tested with the opposite default, so that returning the
        // default by mistake would fail.
        enum { String, Int, Double, BoolFalse, BoolTrue } getter;
        Json expected;
        bool warned;
    };
    // GetInt accepts 4.0 but not -9.5, and does not take true as a number. GetBool accepts true,
    // "true", "false", "1" and 1; the number 2 and the text "yes" give the default with a warning.
    // A null value is present with a wrong type, so it warns, unlike a missing key.
    const Case cases[] = {
        {"name", Case::String, "city", false},
        {"lanes", Case::String, "def", true},
        {"missing", Case::String, "def", false},
        {"lanes", Case::Int, 3, false},
        {"big", Case::Int, 9007199254740993, false},
        {"whole", Case::Int, 4, false},
        {"gravity", Case::Int, -7, true},
        {"unsignedHuge", Case::Int, -7, true},
        {"name", Case::Int, -7, true},
        {"fullscreen", Case::Int, -7, true},
        {"nothing", Case::Int, -7, true},
        {"missing", Case::Int, -7, false},
        {"gravity", Case::Double, -9.5, false},
        {"lanes", Case::Double, 3.0, false},
        {"name", Case::Double, -0.5, true},
        {"list", Case::Double, -0.5, true},
        {"fullscreen", Case::BoolFalse, true, false},
        {"textTrue", Case::BoolFalse, true, false},
        {"textOne", Case::BoolFalse, true, false},
        {"one", Case::BoolFalse, true, false},
        {"textFalse", Case::BoolTrue, false, false},
        {"two", Case::BoolTrue, true, true},
        {"textOther", Case::BoolTrue, true, true},
        {"textOther", Case::BoolFalse, false, true},
        {"missing", Case::BoolTrue, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " getter " + std::to_string(c.getter));
        // A new capture for each case, so the count below covers this one getter call.
        LogCapture capture;
        switch (c.getter) {
            case Case::String:
                EXPECT_EQ(Settings::GetString(c.key, "def"), c.expected.get<std::string>());
                break;
            case Case::Int:
                EXPECT_EQ(Settings::GetInt(c.key, -7), c.expected.get<int64_t>());
                break;
            case Case::Double:
                EXPECT_EQ(Settings::GetDouble(c.key, -0.5), c.expected.get<double>());
                break;
            case Case::BoolFalse:
            case Case::BoolTrue:
                EXPECT_EQ(Settings::GetBool(c.key, c.getter == Case::BoolTrue),
                          c.expected.get<bool>());
                break;
        }
        EXPECT_EQ(capture.Count(LogLevel::Warning), c.warned ? 1u : 0u);
        if (c.warned) {
            // The warning has to name the key, or its reader could not tell which setting is
            // wrong.
            EXPECT_TRUE(capture.Contains(c.key));
        }
    }
}

TEST_F(SettingsTest, OverrideParsesNumbersAndBoolsElseKeepsText) {
    struct Case {
        const char* text;
        const char* key;
        Json stored;
    };
    // The text is split at the first equals sign, so the url value keeps its own, and spaces
    // around the key are dropped. Only a whole number or a boolean is converted: 1.2.3, null, a
    // bracketed list and a quoted text are stored as the characters given.
    const Case cases[] = {
        {"lanes=5", "lanes", 5},
        {"gravity=-9.81", "gravity", -9.81},
        {"fullscreen=false", "fullscreen", false},
        {"name=city", "name", "city"},
        {"quoted=\"x\"", "quoted", "\"x\""},
        {"list=[1,2]", "list", "[1,2]"},
        {"nothing=null", "nothing", "null"},
        {"empty=", "empty", ""},
        {"url=http://host/a=b", "url", "http://host/a=b"},
        {"version=1.2.3", "version", "1.2.3"},
        {" spaced =7", "spaced", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings::Clear();
        EXPECT_TRUE(Settings::Override(c.text));
        // Checked before reading, because a getter would answer for an absent key with a default
        // and hide that nothing was stored.
        ASSERT_TRUE(Settings::Has(c.key));
        // The stored type picks the getter. If "[1,2]" had been parsed into a list, GetString
        // would meet a wrong type and not return the text.
        if (c.stored.is_string()) {
            EXPECT_EQ(Settings::GetString(c.key), c.stored.get<std::string>());
        } else if (c.stored.is_boolean()) {
            // The default is the opposite of the expected value, so only a stored boolean can
            // pass.
            EXPECT_EQ(Settings::GetBool(c.key, !c.stored.get<bool>()), c.stored.get<bool>());
        } else {
            EXPECT_EQ(Settings::GetDouble(c.key), c.stored.get<double>());
        }
    }
}

TEST_F(SettingsTest, OverrideRejectsTextWithoutAKey) {
    Settings::Set("lanes", 3);
    // No equals sign, no text at all, and an equals sign with nothing before it: none of them
    // yields a key.
    for (const char* text : {"lanes", "", "=5"}) {
        SCOPED_TRACE(text);
        LogCapture capture;
        EXPECT_FALSE(Settings::Override(text));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(Settings::GetInt("lanes"), 3);
}

TEST_F(SettingsTest, OverrideReplacesALoadedValue) {
    Settings::LoadJson(Json::parse(kSample));
    EXPECT_TRUE(Settings::Override("lanes=4"));
    EXPECT_EQ(Settings::GetInt("lanes"), 4);
    EXPECT_EQ(Settings::GetString("name"), "city");
}

// Loading replaces the whole store rather than adding to it, so a key set earlier and absent from
// the file is gone. MergeFile is the call that keeps such keys.
TEST_F(SettingsTest, LoadFileReplacesAllValues) {
    Settings::Set("old", 1);
    ASSERT_TRUE(Files::WriteText(folder / "settings.json", R"({"lanes": 3, "name": "city"})"));
    EXPECT_TRUE(Settings::LoadFile(folder / "settings.json"));
    EXPECT_FALSE(Settings::Has("old"));
    EXPECT_EQ(Settings::GetInt("lanes"), 3);
    EXPECT_EQ(Settings::GetString("name"), "city");
}

TEST_F(SettingsTest, ABadFileKeepsTheValuesThere) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        const char* logged;
    };
    // Three ways to fail: the file cannot be read, its text is not valid JSON (an empty file
    // counts here), or it is valid JSON with something other than an object at the top. The first
    // two errors carry the file name.
    const Case cases[] = {
        {"missing.json", nullptr, "missing.json"},
        {"malformed.json", R"({"lanes": 3,)", "malformed.json: "},
        {"array.json", "[1, 2, 3]", "not an object"},
        {"number.json", "42", "not an object"},
        {"empty.json", "", "empty.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::Clear();
        // This value has to survive the failed load, so the old values may be dropped only after
        // the file has been read, parsed and found to be an object.
        Settings::Set("lanes", 2);
        // Tests the pointer and not the length: the empty content is still written, as a file of
        // no bytes.
        if (c.content) {
            ASSERT_TRUE(Files::WriteText(folder / c.name, c.content));
        }
        LogCapture capture;
        EXPECT_FALSE(Settings::LoadFile(folder / c.name));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(c.logged));
        EXPECT_EQ(Settings::GetInt("lanes"), 2);
    }
}

TEST_F(SettingsTest, LoadJsonIgnoresANonObject) {
    Settings::Set("lanes", 2);
    LogCapture capture;
    Settings::LoadJson(Json::array({1, 2}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(Settings::GetInt("lanes"), 2);
}

TEST_F(SettingsTest, SetHasAndClear) {
    EXPECT_FALSE(Settings::Has("lanes"));
    Settings::Set("lanes", 3);
    Settings::Set("name", "x");
    // Setting a known key again replaces its value, even though nothing was cleared in between.
    Settings::Set("lanes", 5);
    EXPECT_TRUE(Settings::Has("lanes"));
    EXPECT_EQ(Settings::GetInt("lanes"), 5);
    Settings::Clear();
    EXPECT_FALSE(Settings::Has("lanes"));
    EXPECT_FALSE(Settings::Has("name"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class SettingsOverlayTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Clear(); }
    void TearDown() override { Settings::Clear(); }
    testing::TempFolder folder;
};

// The file's lanes wins over the loaded 3, extra is new, and name and salt, which the file does
// not mention, stay.
TEST_F(SettingsOverlayTest, AMergedFileReplacesAndAddsItsKeysAndKeepsTheOthers) {
    Settings::LoadJson(Json::parse(R"({"lanes": 3, "name": "city", "salt": "abc"})"));
    ASSERT_TRUE(Files::WriteText(folder / "mine.json", R"({"lanes": 5, "extra": true})"));
    EXPECT_TRUE(Settings::MergeFile(folder / "mine.json"));
    EXPECT_EQ(Settings::GetInt("lanes"), 5);
    EXPECT_TRUE(Settings::GetBool("extra"));
    EXPECT_EQ(Settings::GetString("name"), "city");
    EXPECT_EQ(Settings::GetString("salt"), "abc");
}

TEST_F(SettingsOverlayTest, ABadMergedFileChangesNothing) {
    Settings::LoadJson(Json::parse(R"({"lanes": 3})"));
    ASSERT_TRUE(Files::WriteText(folder / "bad.json", R"({"lanes": 4,)"));
    ASSERT_TRUE(Files::WriteText(folder / "list.json", "[1]"));
    // Malformed text, a list at the top and a file that does not exist each log one error, and
    // lanes keeps its 3 instead of the 4 in the broken file.
    for (const char* name : {"bad.json", "list.json", "none.json"}) {
        SCOPED_TRACE(name);
        LogCapture capture;
        EXPECT_FALSE(Settings::MergeFile(folder / name));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_EQ(Settings::GetInt("lanes"), 3);
    }
}

// Null and text made only of spaces count as empty, just like an absent key. Zero and false are
// real values, so a setting that is switched off is not taken for a missing one.
TEST_F(SettingsOverlayTest, MissingOrEmptyValues) {
    Settings::LoadJson(Json::parse(
        R"({"text": "x", "empty": "", "blank": "  ", "null": null, "zero": 0, "no": false})"));
    struct Case {
        const char* key;
        bool missingOrEmpty;
    };
    for (Case c :
         {Case{"text", false}, Case{"empty", true}, Case{"blank", true}, Case{"null", true},
          Case{"zero", false}, Case{"no", false}, Case{"absent", true}})
        EXPECT_EQ(Settings::IsMissingOrEmpty(c.key), c.missingOrEmpty) << c.key;
}

// Follows the same rules as Override: the key ends at the first equals sign and is trimmed. Texts
// that Override rejects for want of a key give an empty one.
TEST_F(SettingsOverlayTest, TheKeyOfAnOverride) {
    EXPECT_EQ(Settings::KeyOf("lanes=4"), "lanes");
    EXPECT_EQ(Settings::KeyOf(" lanes =4"), "lanes");
    EXPECT_EQ(Settings::KeyOf("url=http://a/?b=c"), "url");
    EXPECT_EQ(Settings::KeyOf("=4"), "");
    EXPECT_EQ(Settings::KeyOf("lanes"), "");
}

}  // namespace
}  // namespace engine
