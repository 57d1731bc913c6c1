// HTTP transfers: form bodies in insertion order, multipart forms with a file part, gets, errors,
// local files, downloads to a file, bodies over a get's limit, awaiting from a routine, and the
// time-out of a server that never answers.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "../../bench/AllocationCount.h"
#include "TempFolder.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "support/LoopbackServer.h"
#include "support/WorldFixture.h"

namespace {

using engine::Http::Get;
using engine::Http::Post;

class HttpTest : public testsupport::WorldTest {
protected:
    // Settings and the time-out clock are shared by the whole program, so they are set up here and
    // put back in TearDown to keep one test's values out of the next.
    void SetUp() override {
        engine::Settings::Clear();
        engine::Http::SetTimeoutClock(&timeoutClock);
    }
    void TearDown() override {
        // Comes first, while the clock and the server still exist: no transfer may be left running
        // when the clock is taken away and the fixture's members are destroyed.
        engine::Http::AbortAll();
        engine::Http::SetTimeoutClock(nullptr);
        engine::Settings::Clear();
    }
    // Runs world frames until the request is done, since transfers move along with the frames. The
    // tests assert the result first, because an unfinished request has nothing worth checking.
    bool Finish(const std::shared_ptr<engine::HttpRequest>& r) {
        return testsupport::PumpUntil(world, [&] { return r->IsDone(); });
    }
    // Time-outs are measured on this clock, which the tests advance by hand, so a slow machine
    // cannot make a transfer time out.
    engine::ManualClock timeoutClock;
    testsupport::LoopbackServer server;
};

struct EncodeCase {
    const char* name;
    // A list of pairs and not a map, because the order of the fields is what is being checked.
    std::vector<std::pair<std::string, std::string>> fields;
    const char* body;
};

class HttpFormEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(HttpFormEncodeTest, KeepsInsertionOrderAndPercentEncodes) {
    engine::HttpForm form;
    for (const auto& [k, v] : GetParam().fields)
        form.Add(k, v);
    EXPECT_EQ(form.Encode(), GetParam().body);
}

// A space becomes %20 and not a plus sign, so a literal plus has to become %2B. Text outside ASCII
// is encoded byte by byte: the two bytes C3 A9 give %C3%A9. An empty value keeps its equals sign,
// and an empty form gives an empty body.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFormEncodeTest,
    ::testing::Values(
        EncodeCase{"empty", {}, ""},
        EncodeCase{"order_kept", {{"z", "1"}, {"a", "2"}, {"m", "3"}}, "z=1&a=2&m=3"},
        EncodeCase{"reserved_characters", {{"q", "a b&c=d/e+f?"}}, "q=a%20b%26c%3Dd%2Fe%2Bf%3F"},
        EncodeCase{"unreserved_kept", {{"k-._~", "AZaz09-._~"}}, "k-._~=AZaz09-._~"},
        EncodeCase{"utf8_bytes", {{"n", "\xC3\xA9"}}, "n=%C3%A9"},
        EncodeCase{"empty_value", {{"a", ""}, {"b", "x"}}, "a=&b=x"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HttpTest, APostSendsTheFormBodyInInsertionOrder) {
    engine::HttpForm form;
    // Added in reverse alphabetical order, so a form that sorted its fields would fail here.
    form.Add("b", "2");
    form.Add("a", "x y");
    auto r = Post(server.BaseUrl() + "/api/x", form);
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "ok");
    EXPECT_EQ(r->statusCode(), 200);
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/api/x");
    EXPECT_EQ(got[0].body, "b=2&a=x%20y");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpTest, AMultipartPostSendsTheFieldsInOrderThenTheFilePart) {
    engine::HttpForm form;
    form.Add("z", "last letter");
    form.Add("a", "first & only");
    engine::HttpFilePart file;
    file.name = "upload";
    file.fileName = "picture.png";
    file.contentType = "image/png";
    // Holds a zero byte, bytes above 127 and a closing line break, which would be lost if the
    // content were handled as a C string or trimmed at the part's end.
    file.bytes = {0x89, 'P', 'N', 'G', 0x00, 0xFF, '\r', '\n'};
    auto r = engine::Http::PostMultipart(server.BaseUrl() + "/up", form, file);
    file.bytes.clear();  // the request keeps its own copy
    ASSERT_TRUE(Finish(r));
    EXPECT_TRUE(r->succeeded()) << r->error();
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    // The boundary's value is left open, so only the start is compared; rfind with position 0 is a
    // prefix test.
    EXPECT_EQ(got[0].contentType.rfind("multipart/form-data; boundary=", 0), 0u)
        << got[0].contentType;
    ASSERT_EQ(got[0].parts.size(), 3u);
    EXPECT_EQ(got[0].parts[0].name, "z");
    EXPECT_EQ(got[0].parts[0].content, "last letter");
    EXPECT_EQ(got[0].parts[0].filename, "");
    EXPECT_EQ(got[0].parts[1].name, "a");
    EXPECT_EQ(got[0].parts[1].content, "first & only");
    EXPECT_EQ(got[0].parts[2].name, "upload");
    EXPECT_EQ(got[0].parts[2].filename, "picture.png");
    EXPECT_EQ(got[0].parts[2].contentType, "image/png");
    // The length is given because the literal contains a zero byte; without it the string would
    // end after "PNG".
    EXPECT_EQ(got[0].parts[2].content, std::string("\x89PNG\0\xFF\r\n", 8));
}

TEST_F(HttpTest, AMultipartPostMaySendAnEmptyFile) {
    engine::HttpFilePart file;
    // Nothing is set on the file part, so the name, file name and content type checked below are
    // defaults. An empty form adds no parts, which leaves the file as the only one.
    auto r = engine::Http::PostMultipart(server.BaseUrl(), {}, file);
    ASSERT_TRUE(Finish(r));
    EXPECT_TRUE(r->succeeded()) << r->error();
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].parts.size(), 1u);
    EXPECT_EQ(got[0].parts[0].name, "file");
    EXPECT_EQ(got[0].parts[0].filename, "file.bin");
    EXPECT_EQ(got[0].parts[0].contentType, "application/octet-stream");
    EXPECT_EQ(got[0].parts[0].content, "");
}

TEST_F(HttpTest, AnEmptyFormSendsAPlainGet) {
    auto r = Post(server.BaseUrl() + "/plain", engine::HttpForm{});
    ASSERT_TRUE(Finish(r));
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
}

// A reply with an error status is still a complete transfer: the request is done and its text
// readable, but error is set and succeeded is false. Callers have to check one of those before
// using the text.
TEST_F(HttpTest, AnErrorStatusIsAFailureThatKeepsTheBody) {
    server.SetReply("missing", 404);
    auto r = Get(server.BaseUrl() + "/nothing");
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->error(), "HTTP 404");
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->text(), "missing");
}

// Fails inside Get, before any frame has run, and never counts as active. Callers may therefore
// get back a request that is already done.
TEST_F(HttpTest, AnAddressWithoutSchemeFailsAtOnce) {
    auto r = Get("/api/Dot/OnEventVer");
    EXPECT_TRUE(r->IsDone());
    EXPECT_FALSE(r->error().empty());
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
}

TEST_F(HttpTest, AnEncodedBodyIsPostedAsBuiltAndItsBufferMayBeReusedAtOnce) {
    std::string body;
    // AppendEncoded builds the body in the caller's own string and puts the separator between
    // fields, so the result must match what HttpForm would encode.
    engine::HttpForm::AppendEncoded(body, "appid", "7");
    engine::HttpForm::AppendEncoded(body, "event3", "a&b c");
    engine::HttpForm form;
    form.Add("appid", "7");
    form.Add("event3", "a&b c");
    EXPECT_EQ(body, form.Encode()) << "the same body as the form's";
    auto r = engine::Http::PostEncoded(server.BaseUrl() + "/api/e", body);
    // No frame has run yet, so the request must have taken its own copy of the body by the time
    // PostEncoded returned.
    body.assign("overwritten");
    auto empty = engine::Http::PostEncoded(server.BaseUrl() + "/api/plain", std::string());
    ASSERT_TRUE(Finish(r));
    ASSERT_TRUE(Finish(empty));
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 2u);
    // Both requests are under way together and may reach the server in either order, so they are
    // told apart by path and not by position.
    const auto& posted = got[0].path == "/api/e" ? got[0] : got[1];
    const auto& plain = got[0].path == "/api/e" ? got[1] : got[0];
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.body, "appid=7&event3=a%26b%20c");
    EXPECT_EQ(plain.method, "GET") << "an empty body sends a plain get, as an empty form does";
}

TEST_F(HttpTest, AReusedRequestStartsAfreshWithOnlyItsOwnResult) {
    // Longer than the second reply and with another status, so anything left over from the first
    // transfer would show in the second one's text, error or code.
    server.SetReply("first reply, the longer of the two", 404);
    auto first = Get(server.BaseUrl() + "/one");
    ASSERT_TRUE(Finish(first));
    ASSERT_EQ(first->error(), "HTTP 404");
    first.reset();  // nobody holds it: the next transfer may take it
    server.SetReply("ok");
    auto second = Get(server.BaseUrl() + "/two");
    // Checked before any frame has run: a request taken over from an earlier transfer must already
    // look new, with its old status code gone.
    EXPECT_FALSE(second->IsDone());
    EXPECT_EQ(second->url(), server.BaseUrl() + "/two");
    EXPECT_EQ(second->statusCode(), 0);
    ASSERT_TRUE(Finish(second));
    EXPECT_EQ(second->error(), "");
    EXPECT_EQ(second->statusCode(), 200);
    EXPECT_EQ(second->text(), "ok") << "nothing of the first body is left";
    // A request still held is never handed to another transfer.
    auto third = Get(server.BaseUrl() + "/three");
    // second is still held here, so its request may not be taken over; its text is read once more
    // after third has finished to prove it.
    EXPECT_NE(third.get(), second.get());
    ASSERT_TRUE(Finish(third));
    EXPECT_EQ(second->text(), "ok");
}

TEST_F(HttpTest, ARepeatedPostOfAKeptBodyAllocatesNothingOnceWarm) {
    // An address without a scheme ends at once, as the analytics address does unconfigured.
    std::string body;
    auto post = [&] {
        body.clear();
        // Longer than the characters std::string usually stores in place, so a copy into a fresh
        // string would show up as an allocation.
        engine::HttpForm::AppendEncoded(body, "uid", "a-device-id-longer-than-short");
        engine::HttpForm::AppendEncoded(body, "event3", "GemGet_in_game_run");
        // The handle is dropped when the lambda returns, which leaves the request free for the
        // next call to take over.
        auto r = engine::Http::PostEncoded("/api/Dot/OnEventVer", body);
        EXPECT_TRUE(r->IsDone());
        EXPECT_EQ(r->error(), "not an absolute address");
    };
    // One uncounted round, in which the body's buffer and the request may still allocate.
    post();
    // The counter covers the whole program, so only the difference across the loop means anything.
    const long long before = bench::allocations.load();
    for (int i = 0; i < 5; ++i)
        post();
    const long long made = bench::allocations.load() - before;
#if GAME_COUNTS_ALLOCATIONS
    EXPECT_EQ(made, 0) << "the request, its address and its error are reused";
#else
    (void)made;
#endif
}

TEST_F(HttpTest, AServerThatNeverAnswersEndsInTheTimeOut) {
    // Set before the request is made, so the time-out it runs under is the 5 seconds this test
    // counts on.
    engine::Settings::Set("httpTimeoutSeconds", 5);
    testsupport::SilentServer silent;
    auto r = Get(silent.BaseUrl() + "/never");
    // Frames of zero length: world time stands still, and the time-out depends on timeoutClock
    // alone.
    Frames(3, 0);
    engine::Http::WaitForActivity(10);
    Frames(1, 0);
    EXPECT_FALSE(r->IsDone());
    // 4.9 is below the limit of 5 and the further 0.2 makes 5.1, so both checks stay clear of the
    // exact limit, where rounding could decide.
    timeoutClock.Advance(4.9);
    Frames(1, 0);
    EXPECT_FALSE(r->IsDone());
    timeoutClock.Advance(0.2);
    // Moving the clock does not end the request by itself; the time-out is noticed in the next
    // frame.
    Frames(1, 0);
    ASSERT_TRUE(r->IsDone());
    EXPECT_EQ(r->error(), "timed out");
    EXPECT_TRUE(r->bytes().empty());
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
}

TEST_F(HttpTest, LocalFilesAreReadThroughFileAddresses) {
    engine::testing::TempFolder folder;
    // The space in the name makes FileUrl produce an address that still leads back to this very
    // file.
    ASSERT_TRUE(engine::Files::WriteText(folder / "a b.txt", "local text"));
    auto r = Get(engine::Http::FileUrl(folder / "a b.txt"));
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "local text");

    auto missing = Get(engine::Http::FileUrl(folder / "none.txt"));
    // A missing file is reported like a failed transfer: the request finishes and carries an
    // error, whose wording is left open here.
    ASSERT_TRUE(Finish(missing));
    EXPECT_FALSE(missing->error().empty());
}

TEST_F(HttpTest, ARepliesAndLocalFilesBeyondTheContentLimitAreStopped) {
    // Undoes the limit in a destructor, so it is put back even when a failed ASSERT leaves the
    // test early. The limit is shared by the whole program and would otherwise stay in force for
    // later tests.
    struct LimitBack {
        ~LimitBack() { engine::Files::SetReadLimitForTests(engine::Files::FileKind::Content, 0); }
    } limitBack;
    engine::Files::SetReadLimitForTests(engine::Files::FileKind::Content, 100);
    engine::testing::TempFolder folder;
    ASSERT_TRUE(engine::Files::WriteText(folder / "big.txt", std::string(300, 'b')));
    // Exactly as long as the limit, which is still allowed; only a longer body is refused.
    ASSERT_TRUE(engine::Files::WriteText(folder / "small.txt", std::string(100, 's')));
    server.SetReply(std::string(300, 'r'));
    auto local = Get(engine::Http::FileUrl(folder / "big.txt"));
    auto download = engine::Http::Download(server.BaseUrl() + "/big", folder / "got.bin");
    auto small = Get(engine::Http::FileUrl(folder / "small.txt"));
    ASSERT_TRUE(Finish(local));
    ASSERT_TRUE(Finish(download));
    ASSERT_TRUE(Finish(small));
    EXPECT_EQ(local->error(), "the reply is larger than the 100 bytes a content file may be");
    // A reply from the server and a local file run into the same limit with the same message.
    EXPECT_EQ(download->error(), local->error());
    // A refused download must not leave a partial file behind.
    EXPECT_FALSE(engine::Files::Exists(folder / "got.bin"));
    EXPECT_EQ(small->error(), "");
    EXPECT_EQ(small->text(), std::string(100, 's'));
}

TEST_F(HttpTest, ADownloadIsWrittenToItsFileOnlyWhenItSucceeds) {
    engine::testing::TempFolder folder;
    server.SetReply("file body");
    auto ok = engine::Http::Download(server.BaseUrl() + "/f", folder / "got.bin");
    ASSERT_TRUE(Finish(ok));
    EXPECT_EQ(engine::Files::ReadText(folder / "got.bin").value_or(""), "file body");

    // Changed only after the first download has finished, because both are answered by the same
    // server.
    server.SetReply("gone", 500);
    auto failed = engine::Http::Download(server.BaseUrl() + "/g", folder / "bad.bin");
    ASSERT_TRUE(Finish(failed));
    EXPECT_EQ(failed->error(), "HTTP 500");
    // The reply did have a body, but with an error status none of it may reach the target file.
    EXPECT_FALSE(engine::Files::Exists(folder / "bad.bin"));
}

TEST_F(HttpTest, AGetWithALimitRefusesALargerBodyAnnouncedOrStreamed) {
    // Announced by its length.
    server.SetReply(std::string(2000, 'x'));
    // The limit is inclusive: 2000 bytes fit a limit of 2000, and one less refuses them.
    auto fits = Get(server.BaseUrl() + "/a", 2000);
    auto over = Get(server.BaseUrl() + "/b", 1999);
    ASSERT_TRUE(Finish(fits) && Finish(over));
    EXPECT_EQ(fits->error(), "");
    EXPECT_EQ(fits->bytes().size(), 2000u);
    EXPECT_EQ(over->error(), "the body is larger than 1999 bytes");

    // A local file.
    engine::testing::TempFolder folder;
    ASSERT_TRUE(engine::Files::WriteText(folder / "big.bin", std::string(3000, 'z')));
    auto file = Get(engine::Http::FileUrl(folder / "big.bin"), 1000);
    ASSERT_TRUE(Finish(file));
    EXPECT_EQ(file->error(), "the body is larger than 1000 bytes");

    // Streamed in chunks without a length: cut off as it arrives.
    httplib::Server chunked;
    // One request per connection, so no idle connection is kept open when the server is stopped.
    chunked.set_keep_alive_max_count(1);
    chunked.Get("/s", [](const httplib::Request&, httplib::Response& res) {
        // Called again and again with the number of bytes sent so far: ten blocks of 500, then
        // done at 5000. No length is announced, so the client can learn that the body is too large
        // only by counting what arrives.
        res.set_chunked_content_provider(
            "application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 5000) {
                    sink.done();
                    return true;
                }
                const std::string block(500, 'y');
                return sink.write(block.data(), block.size());
            });
    });
    // Bound on this thread, so the port is known before the serving thread starts and the address
    // can be built from it.
    const int port = chunked.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { chunked.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/s";
    auto cut = Get(url, 1000);
    auto whole = Get(url, 5000);
    // Kept in a variable and asserted after the join: an ASSERT returning here would destroy a
    // thread that can still be joined, which ends the whole program.
    const bool finished = Finish(cut) && Finish(whole);
    // Stopping a server that is not running yet would have no effect, and the join below would
    // then wait forever.
    while (!chunked.is_running())
        std::this_thread::yield();
    chunked.stop();
    serving.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(cut->error(), "the body is larger than 1000 bytes");
    // What had arrived before the cut may still be there, but never more than the limit.
    EXPECT_LE(cut->bytes().size(), 1000u);
    EXPECT_EQ(whole->error(), "");
    EXPECT_EQ(whole->bytes().size(), 5000u);
}

TEST_F(HttpTest, ARoutineResumesOnceItsRequestIsDone) {
    // Neither empty nor the server's reply, so it shows whether the routine got past its wait.
    std::string seen = "unset";
    // The routine reaches the captured variables through this lambda object, so the lambda has to
    // outlive the routine. That is why it has a name and is not a temporary inside the StartGlobal
    // call.
    auto fetch = [&]() -> engine::Routine {
        auto r = Get(server.BaseUrl() + "/r");
        co_await r;
        seen = r->text();
    };
    engine::Routines::StartGlobal(fetch());
    EXPECT_EQ(seen, "unset") << "a request never finishes inside the frame it starts in";
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return seen != "unset"; }));
    EXPECT_EQ(seen, "ok");
}

TEST_F(HttpTest, AbortEndsARunningRequestAsFailed) {
    testsupport::SilentServer silent;
    auto r = Get(silent.BaseUrl() + "/never");
    // Takes effect within the call: the request is done and no longer active before another frame
    // runs.
    r->Abort();
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->error(), "aborted");
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
}

TEST_F(HttpTest, DrainLetsRunningTransfersFinishThenAbortsTheRest) {
    auto answered = Post(server.BaseUrl() + "/last", [] {
        engine::HttpForm f;
        f.Add("event3", "quit");
        return f;
    }());
    // Waits for running transfers without world frames, as at shutdown. The 10 is an upper bound;
    // the reply ends the wait sooner.
    engine::Http::Drain(10);
    EXPECT_TRUE(answered->succeeded()) << "finished without another frame";
    EXPECT_EQ(server.Requests().size(), 1u);

    testsupport::SilentServer silent;
    auto never = Get(silent.BaseUrl() + "/never");
    // No waiting time at all, so the unanswered request is aborted straight away and nothing stays
    // active.
    engine::Http::Drain(0);
    EXPECT_EQ(never->error(), "aborted");
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
}

}  // namespace
