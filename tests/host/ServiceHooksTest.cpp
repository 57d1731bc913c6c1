// The service hooks of the assembled game: the catalogue names every hook the headers declare,
// the real game boots with no empty hook beyond the pending list (and every listed hook still
// empty, so the list stays true), and the headless report carries the start-up's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessHostFixture.h"
#include "engine/Log.h"
#include "host/GameHost.h"
#include "host/PendingHooks.h"
#include "host/ServiceHooks.h"

namespace {

// Each name gets its own indented line with a line break before it, so the result can follow a
// failure message directly; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += "\n  " + n;
    return out;
}

// ---------------------------------------------------------------- the headers' hooks

std::string WithoutComments(const std::string& text) {
    // Copies the text and leaves the comments out, so a hook that is commented out is not counted
    // as declared and braces inside comments do not disturb the scanner's nesting.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            // The inner loop stops on the line break and the outer loop's step then skips it, so
            // it is put back here; otherwise the words of two lines could run together.
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            size_t end = text.find("*/", i + 2);
            // Set to the closing slash, which the loop's own step then passes. A block comment
            // that never closes drops the rest of the text.
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool IsWordChar(char c) {
    // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool EndsWith(const std::string& s, std::string_view tail) {
    // The length test has to come first: the sizes are unsigned, so with a tail longer than the
    // string the subtraction would wrap round.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The hooks one header declares, as "Class::member": every static std::function member, and
// every std::function member of a record named "...Hooks" or "...Services" (the native hooks
// are one record reached through a function). Braces are followed to know the enclosing class.
std::vector<std::string> DeclaredHooks(const std::string& source) {
    const std::string text = WithoutComments(source);
    std::vector<std::string> classes;  // one entry per open brace; empty for non-class braces
    std::vector<std::string> found;
    std::string pendingClass;  // "struct X" / "class X" seen, its brace not yet
    size_t i = 0;
    // Reads the word that starts at the given position; the result is empty when no word character
    // stands there or the text has ended.
    auto word = [&](size_t at) {
        size_t end = at;
        while (end < text.size() && IsWordChar(text[end]))
            ++end;
        return text.substr(at, end - at);
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '{') {
            // Each open brace pushes one entry, even an empty one for a namespace, function body
            // or enum, so that each closing brace pops its own entry. The top is then the
            // innermost enclosing class, or empty when the innermost brace is not a class's.
            classes.push_back(pendingClass);
            pendingClass.clear();
            ++i;
        } else if (c == '}') {
            if (!classes.empty()) classes.pop_back();
            ++i;
        } else if (c == ';' || c == '(' || c == ')') {
            // Without this, the name in "class Fwd;" would stick to the next brace, such as a
            // namespace's, and make that look like a class body.
            pendingClass.clear();  // a forward declaration or a parameter, not a definition
            ++i;
        } else if (IsWordChar(c) && (i == 0 || !IsWordChar(text[i - 1]))) {
            std::string w = word(i);
            size_t after = i + w.size();
            if (w == "struct" || w == "class") {
                size_t n = after;
                while (n < text.size() && std::isspace(static_cast<unsigned char>(text[n])))
                    ++n;
                // A record without a name leaves this empty, so members directly inside it have no
                // owner and are not reported.
                pendingClass = word(n);
                i = n + pendingClass.size();
            } else if (w == "std" && text.compare(after, 11, "::function<") == 0) {
                // The declaration's words before it on the same statement tell static members.
                size_t start = text.find_last_of(";{}", i);
                start = start == std::string::npos ? 0 : start + 1;
                std::string head = text.substr(start, i - start);
                bool isStatic = head.find("static") != std::string::npos;
                // Starts just past the opening angle bracket at depth 1 and runs to its match. For
                // "std::function<void(std::function<void()>)> nested" the depth goes 1, 2, 1, 0,
                // which leaves j right before the member's name.
                size_t j = after + 11;
                for (int depth = 1; j < text.size() && depth > 0; ++j)
                    depth += text[j] == '<' ? 1 : text[j] == '>' ? -1 : 0;
                while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])))
                    ++j;
                std::string name = word(j);
                size_t k = j + name.size();
                while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k])))
                    ++k;
                const std::string owner = classes.empty() ? "" : classes.back();
                // A member's name is followed directly by a semicolon. A callback parameter is
                // followed by a bracket or comma and drops out here, even when the function taking
                // it is static and so puts "static" in the head. An empty owner rules out
                // variables in function bodies and at namespace level.
                bool member = !name.empty() && k < text.size() && text[k] == ';' && !owner.empty();
                if (member && (isStatic || EndsWith(owner, "Hooks") || EndsWith(owner, "Services")))
                    found.push_back(owner + "::" + name);
                // Continues after the whole type, so a std::function nested in the arguments is
                // not looked at as a declaration of its own.
                i = j;
            } else {
                // Steps over the whole word, so "struct" or "std" inside a longer name never
                // matches.
                i = after;
            }
        } else {
            ++i;
        }
    }
    return found;
}

TEST(ServiceHookCatalogueTest, TheScannerFindsStaticAndRecordHooksAndSkipsTheRest) {
    const std::string header = R"(
        class Fwd;
        struct RunLikeHooks {
            // static inline std::function<void()> commentedOut;
            static inline std::function<void(std::function<void()>)> nested;
            static std::function<std::optional<int>(float z)>
                wrapped;
            static void Take(std::function<void()> callback);
        };
        struct NativeLikeHooks {
            std::function<bool()> plain;
        };
        class Widget {
            std::function<void()> perObject;
            struct Inner { static inline std::function<void()> inner; };
            static inline std::function<void()> outer;
        };
    )";
    // Results come in the order of the text, with the innermost class as owner: "Inner::inner" and
    // not "Widget::Inner::inner". "perObject" is left out because it is neither static nor in a
    // record with one of the two name endings.
    EXPECT_EQ(
        DeclaredHooks(header),
        (std::vector<std::string>{"RunLikeHooks::nested", "RunLikeHooks::wrapped",
                                  "NativeLikeHooks::plain", "Inner::inner", "Widget::outer"}));
}

// Adding a hook to a header without adding it to the catalogue fails here, and so does a
// catalogue entry that names no declared hook.
TEST(ServiceHookCatalogueTest, TheCatalogueNamesEveryHookTheHeadersDeclare) {
    // Sorted sets, as std::set_difference below needs sorted input; a hook found in more than one
    // header counts once.
    std::set<std::string> declared;
    const std::filesystem::path src = std::filesystem::path(GAME_SOURCE_DIR) / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (std::string& h : DeclaredHooks(text.str()))
            declared.insert(std::move(h));
    }
    // Stops the test here when the scan itself fails, for example on a wrong source folder,
    // instead of reporting nearly the whole catalogue as unknown.
    ASSERT_GT(declared.size(), 100u) << "the header scan found too few hooks to be working";

    std::set<std::string> listed;
    std::vector<std::string> twice;
    for (const host::ServiceHook& hook : host::ServiceHooks())
        if (!listed.emplace(hook.name).second) twice.emplace_back(hook.name);
    EXPECT_TRUE(twice.empty()) << "listed twice in the catalogue:" << Joined(twice);

    // The difference is taken both ways: declared but not listed goes to missing, listed but not
    // declared to unknown.
    std::vector<std::string> missing, unknown;
    std::set_difference(declared.begin(), declared.end(), listed.begin(), listed.end(),
                        std::back_inserter(missing));
    std::set_difference(listed.begin(), listed.end(), declared.begin(), declared.end(),
                        std::back_inserter(unknown));
    EXPECT_TRUE(missing.empty()) << "hooks missing from host/ServiceHooks.cpp:" << Joined(missing);
    EXPECT_TRUE(unknown.empty()) << "catalogue entries no header declares:" << Joined(unknown);
}

TEST(ServiceHookCatalogueTest, EachListedHookIsACatalogueHookListedOnceWithAReason) {
    std::set<std::string_view> catalogue;
    for (const host::ServiceHook& hook : host::ServiceHooks())
        catalogue.insert(hook.name);
    // Shared by both calls of check, so a hook that stands on the pending list and on the
    // may-stay-empty list is also reported as listed twice.
    std::map<std::string_view, int> seen;
    std::vector<std::string> problems;
    auto check = [&](std::span<const host::PendingHook> list, std::string_view which) {
        for (const host::PendingHook& p : list) {
            if (!catalogue.contains(p.hook))
                problems.push_back(std::string(which) + " names no hook: " + std::string(p.hook));
            if (p.feature.empty())
                problems.push_back(std::string(which) + " has no reason: " + std::string(p.hook));
            // Comparing with exactly 2 reports a repeated hook once, even if it occurs three times
            // or more.
            if (++seen[p.hook] == 2) problems.push_back("listed twice: " + std::string(p.hook));
        }
    };
    check(host::PendingHooks(), "the pending list");
    check(host::HooksThatMayStayEmpty(), "the may-stay-empty list");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// ---------------------------------------------------------------- the assembled game

class AssembledHooksTest : public hosttest::HeadlessHostTest {
protected:
    AssembledHooksTest() : HeadlessHostTest("service-hooks-") {}
    host::HostOptions Options() {
        // Takes the base fixture's options and fixes the wall clock, so both tests below start at
        // the same game time whatever the machine's clock says.
        host::HostOptions o = HeadlessHostTest::Options();
        o.wallClock = host::ParseIsoDateTime("2026-03-14T10:00:00+08:00");
        return o;
    }
};

TEST_F(AssembledHooksTest, TheBootedGameLeavesEmptyOnlyThePendingHooks) {
    // Created before the game starts, so that it is already capturing when start-up writes the
    // line checked at the end.
    engine::LogCapture log;
    host::GameHost game(Options());
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    // The list is null until start-up has ended. The limit is 1200 frames, which is 20 s at 60
    // frames a second.
    for (int i = 0; i < 20 * 60 && game.EmptyHooksAtStartup() == nullptr; ++i)
        game.Frame();
    ASSERT_NE(game.EmptyHooksAtStartup(), nullptr) << "the start-up did not end in 20 s";
    const std::vector<std::string> empty = *game.EmptyHooksAtStartup();

    std::set<std::string_view> pending;
    for (const host::PendingHook& p : host::PendingHooks())
        pending.insert(p.hook);
    // Both directions are checked: an empty hook must be pending, and a pending hook must be
    // empty. Only the pending list counts here, so a hook from the may-stay-empty list turning up
    // among the empty ones would fail as unlisted.
    std::vector<std::string> unlisted, installed;
    for (const std::string& name : empty)
        if (!pending.contains(name)) unlisted.push_back(name);
    for (std::string_view name : pending)
        if (std::find(empty.begin(), empty.end(), name) == empty.end())
            installed.emplace_back(name);
    EXPECT_TRUE(unlisted.empty())
        << "empty at the end of start-up and not on the pending list (install them, or list "
           "them with the feature that will) :"
        << Joined(unlisted);
    EXPECT_TRUE(installed.empty())
        << "installed now: remove them from the pending list in host/PendingHooks.cpp:"
        << Joined(installed);
    // The logged count must agree with the list the host returns: with three empty hooks the line
    // has to end in "(3)".
    EXPECT_TRUE(
        log.Contains("Startup: service hooks still empty (" + std::to_string(empty.size()) + ")"));
    game.Quit();
}

TEST_F(AssembledHooksTest, TheReportCarriesTheEmptyHooksOnce) {
    host::HostOptions o = Options();
    // Start-up has to end within these ten seconds, or the report has no "empty-hooks" event and
    // the count below fails.
    o.seconds = 10;
    o.reportFile = data / "report.jsonl";
    std::filesystem::create_directories(data);
    ASSERT_EQ(host::RunHeadless(o), 0);
    std::ifstream in(o.reportFile);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (j["event"] == "empty-hooks") events.push_back(std::move(j));
    }
    // Asserted, not just expected, because the next line reads the first event.
    ASSERT_EQ(events.size(), 1u);
    std::vector<std::string> reported = events[0]["hooks"].get<std::vector<std::string>>();
    std::vector<std::string> pending;
    for (const host::PendingHook& p : host::PendingHooks())
        pending.emplace_back(p.hook);
    // Sorting both sides takes the order out of the comparison. They stay vectors and not sets, so
    // a hook reported twice would still make them differ.
    std::sort(reported.begin(), reported.end());
    std::sort(pending.begin(), pending.end());
    EXPECT_EQ(reported, pending);
}

}  // namespace
