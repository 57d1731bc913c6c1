// The stamp of the signed requests: this start's server time, fetched before the first of them
// and advanced by the device clock after it came, never the time stored by an earlier start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "OnlineFixture.h"
#include "online/SignedStamp.h"
#include "screens/results/ResultsServices.h"

namespace {

using onlinetest::OnlineTest;

constexpr const char* kScore = "/Gameappdata/setRankList";
constexpr const char* kTime = "/api/index/gettime";
constexpr int64_t kServerNow = 1'767'787'200;  // Wednesday 2026-01-07

class SignedStampTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        LocalDB::uniqueCloudUid = "u1000";
        // An earlier start stored a server time five days old.
        LocalDB::UpdateServerTime(kServerNow - 5 * 86400);
        wall.Advance(std::chrono::seconds(5 * 86400));
        LocalDB::getAppStartServiceTime = false;
        backend->SetServerTime(kServerNow);
    }
    // Submits a weekly score and waits for the back end to have read it; its stamp.
    std::string SubmitAndStamp() {
        const size_t before = Seen(kScore);
        ResultsServices::submitWeekScore("1", 500, "202602", [](bool) {});
        EXPECT_TRUE(AwaitRequests(kScore, before + 1));
        std::string stamp;
        for (const auto& r : backend->Requests())
            if (r.path == kScore && r.inner) stamp = r.inner->value("stamp", "");
        return stamp;
    }
};

TEST_F(SignedStampTest, TheFirstSignedRequestWaitsForThisStartsServerTimeAndCarriesIt) {
    EXPECT_EQ(SubmitAndStamp(), std::to_string(kServerNow));
    const auto paths = backend->Paths();
    const auto time = std::find(paths.begin(), paths.end(), kTime);
    ASSERT_NE(time, paths.end());
    EXPECT_LT(time - paths.begin(), std::find(paths.begin(), paths.end(), kScore) - paths.begin())
        << "the server time was asked for first";
    EXPECT_EQ(online::SignedStamp::Waiting(), 0u);

    // Later ones go at once, with the time run on by the device clock: no second fetch.
    wall.Advance(std::chrono::seconds(125));
    EXPECT_EQ(SubmitAndStamp(), std::to_string(kServerNow + 125));
    const auto again = backend->Paths();
    EXPECT_EQ(std::count(again.begin(), again.end(), kTime), 1);
}

TEST_F(SignedStampTest, WithoutAServerTimeReplyTheRequestStillGoesWithTheEstimate) {
    // The service host does not answer: the request is not held back for good.
    backend->FailWith(onlinetest::TestBackend::Fault::ErrorStatus, kTime);
    const std::string stamp = SubmitAndStamp();
    // The stored time run on by the five days the device clock moved since it came.
    EXPECT_EQ(stamp, std::to_string(kServerNow));
    EXPECT_EQ(online::SignedStamp::Waiting(), 0u);
}

}  // namespace
