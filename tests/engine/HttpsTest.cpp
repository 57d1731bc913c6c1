// HTTPS against a loopback server whose certificate is made when the test runs: a client given
// that certificate as its trust anchor (the setting "httpCaFile") gets the reply; a client that
// trusts another certificate, or only the system's, refuses the server before sending anything.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/Http.h"
#include "engine/Settings.h"
#include "support/LoopbackServer.h"
#include "support/TlsLoopbackServer.h"
#include "support/WorldFixture.h"

namespace {

class HttpsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::Settings::Clear();
        engine::Http::SetTimeoutClock(&timeoutClock);
        serverCertificate.WritePem(folder / "server.pem");
        otherCertificate.WritePem(folder / "other.pem");
    }
    void TearDown() override {
        engine::Http::AbortAll();
        engine::Http::SetTimeoutClock(nullptr);
        engine::Settings::Clear();
    }
    std::shared_ptr<engine::HttpRequest> GetWithTrust(const std::string& caFile) {
        if (!caFile.empty()) engine::Settings::Set("httpCaFile", caFile);
        auto r = engine::Http::Get(server.BaseUrl() + "/time");
        EXPECT_TRUE(testsupport::PumpUntil(world, [&] { return r->IsDone(); }));
        return r;
    }

    engine::ManualClock timeoutClock;
    engine::testing::TempFolder folder;
    testsupport::TestCertificate serverCertificate;
    testsupport::TestCertificate otherCertificate{"Someone else"};
    testsupport::TlsLoopbackServer server{serverCertificate, "secure hello"};
};

TEST_F(HttpsTest, AServerWhoseCertificateIsTrustedAnswers) {
    auto r = GetWithTrust((folder / "server.pem").string());
    EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->statusCode(), 200);
    EXPECT_EQ(r->text(), "secure hello");
    EXPECT_EQ(server.requestsServed(), 1);
}

TEST_F(HttpsTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
    auto r = GetWithTrust((folder / "other.pem").string());
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
    EXPECT_EQ(r->text(), "");
    EXPECT_EQ(server.requestsServed(), 0) << "nothing is sent to a server that is not trusted";
}

TEST_F(HttpsTest, WithoutATrustAnchorASelfMadeCertificateIsRefused) {
    auto r = GetWithTrust("");  // the system's trusted certificates only
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(server.requestsServed(), 0);
}

TEST_F(HttpsTest, AMissingTrustFileRefusesTheServer) {
    auto r = GetWithTrust((folder / "absent.pem").string());
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(server.requestsServed(), 0);
}

}  // namespace
