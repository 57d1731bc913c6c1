// The back end's request host with bytes: they go after the fields as the multipart file part
// "file"; without fields the request is a plain get and the bytes stay behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "NativeFixture.h"
#include "native/QuelmHttpHelper.h"
#include "support/LoopbackServer.h"

namespace {

// Drives the request helper against a loopback server and judges it by what the server received,
// not by what the helper reports. Send makes the asynchronous call look synchronous: it starts the
// request, then steps the world until the callback has run, and returns the delivered reply. A
// test scripts the server's reply first if the answer matters to it, sends, and then looks at the
// recorded request.
class BinaryDataTest : public nativetest::NativeTest {
protected:
    // Sends through the host and waits for the answer.
    std::optional<std::string> Send(engine::HttpForm param,
                                    std::optional<std::vector<uint8_t>> bytes) {
        bool done = false;
        // Kept apart from `done` because an empty reply is a valid outcome: the callback can run
        // and still deliver nullopt.
        std::optional<std::string> reply;
        QuelmHttpHelper::Instance()->MakeRequest(
            server.BaseUrl() + "/api/upload",
            [&](const std::optional<std::string>& r) {
                reply = r;
                done = true;
            },
            std::move(param), std::move(bytes));
        EXPECT_TRUE(testsupport::PumpUntil(world, [&] { return done; }));
        return reply;
    }
    testsupport::LoopbackServer server;
};

TEST_F(BinaryDataTest, BytesWithFieldsGoAsTheFilePartAfterTheFields) {
    server.SetReply(R"({"status":1})");
    engine::HttpForm param;
    param.Add("uid", "u-1");
    param.Add("key", "AECatch");
    // Zero, bytes above 127 and the form separators '=' and '&' would be cut off or altered if the
    // bytes were handled as C strings or form text.
    const std::vector<uint8_t> bytes = {0, 1, 2, 254, 255, '=', '&'};
    EXPECT_EQ(Send(param, bytes), R"({"status":1})");
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    ASSERT_EQ(got[0].parts.size(), 3u);
    EXPECT_EQ(got[0].parts[0].name, "uid");
    EXPECT_EQ(got[0].parts[0].content, "u-1");
    EXPECT_EQ(got[0].parts[1].name, "key");
    EXPECT_EQ(got[0].parts[1].content, "AECatch");
    const auto& file = got[0].parts[2];
    EXPECT_EQ(file.name, "file");
    EXPECT_EQ(file.filename, "binaryData");
    EXPECT_EQ(file.contentType, "application/octet-stream");
    EXPECT_EQ(file.content, std::string(bytes.begin(), bytes.end()));
}

TEST_F(BinaryDataTest, BytesWithoutFieldsAreNotSentAndTheRequestIsAGet) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    Send({}, bytes);
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_TRUE(got[0].parts.empty());
    EXPECT_EQ(got[0].body, "");
}

TEST_F(BinaryDataTest, FieldsWithoutBytesAreAnOrdinaryForm) {
    engine::HttpForm param;
    param.Add("a", "1 2");
    Send(param, std::nullopt);
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    // The space goes out as %20 rather than '+', so "1 2" becomes "1%202".
    EXPECT_EQ(got[0].body, "a=1%202");
    EXPECT_TRUE(got[0].parts.empty());
}

TEST_F(BinaryDataTest, AnErrorStatusDeliversNothing) {
    server.SetReply("broken", 500);
    engine::HttpForm param;
    param.Add("a", "1");
    // Send has already checked that the callback ran, so nullopt here means it was called without
    // the body "broken", not that it never came.
    EXPECT_EQ(Send(param, std::vector<uint8_t>{9}), std::nullopt);
}

}  // namespace
