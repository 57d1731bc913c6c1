// The player-picture download of the assembled game (CoreServices::downloadAvatar, installed by
// the online library): against a loopback server, a picture arrives as a registered sprite of its
// own size and is kept in the cache folder, a second request is answered from the kept file, a
// kept file gone bad is downloaded again, failures give an empty name and a log line without the
// address's path or query, and the folder keeps at most its bound of files.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "core/CoreServices.h"
#include "engine/Digest.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "host/GameHost.h"
#include "online/AsyncImageDownload.h"
#include "support/LoopbackServer.h"

namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// A PNG of w x h with a gradient, so it does not compress to a handful of bytes.
std::string Png(int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11),
                                 static_cast<uint8_t>((x * y) & 0xFF), 255});
    std::string out;
    EXPECT_NE(stbi_write_png_to_func(&Append, &out, w, h, 4, px.data(), w * 4), 0);
    return out;
}

class AvatarDownloadTest : public hosttest::HeadlessHostTest {
protected:
    AvatarDownloadTest() : HeadlessHostTest("avatar-") {}

    // The host is made here, once SetUp has named the test's own data folder.
    void Boot() {
        game.emplace(Options());
        std::string error;
        ASSERT_TRUE(game->Start(error)) << error;
        ASSERT_EQ(engine::Files::PersistentDataPath(), data);
        for (int i = 0; i < 5; ++i)
            game->Frame();
        ASSERT_TRUE(CoreServices::downloadAvatar) << "the assembled game installs the download";
    }
    void TearDown() override {
        if (game) game->Quit();
        game.reset();
        HeadlessHostTest::TearDown();
    }

    // Asks for the picture and runs frames until the callback; nullopt when it never came.
    std::optional<std::string> Fetch(const std::string& url) {
        std::optional<std::string> got;
        CoreServices::downloadAvatar(url, 128, 128,
                                     [&got](const std::string& sprite) { got = sprite; });
        for (int i = 0; i < 500 && !got; ++i) {
            engine::Http::WaitForActivity(20);
            game->Frame();
        }
        return got;
    }
    std::filesystem::path Kept(const std::string& url) {
        return data / "imgcache" / "img" / engine::Md5Hex(url);
    }

    testsupport::LoopbackServer server;
    std::optional<host::GameHost> game;
};

TEST_F(AvatarDownloadTest, APictureIsShownByItsSpriteNameKeptAndThenReadFromTheFile) {
    Boot();
    const std::string png = Png(40, 24);
    ASSERT_GT(png.size(), 101u);
    server.SetReply(png);
    const std::string url = server.BaseUrl() + "/pictures/me.png?access_token=SECRET123";

    engine::LogCapture log;
    std::optional<std::string> sprite = Fetch(url);
    ASSERT_TRUE(sprite.has_value()) << "no callback";
    EXPECT_EQ(*sprite, "avatar/" + engine::Md5Hex(url));
    std::shared_ptr<engine::Sprite> shown = engine::NamedSprites::Find(*sprite);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->texture(), nullptr);
    EXPECT_EQ(shown->texture()->width(), 40);
    EXPECT_EQ(shown->texture()->height(), 24);
    EXPECT_EQ(shown->rect().width, 40);
    EXPECT_EQ(shown->rect().height, 24);
    auto kept = engine::Files::ReadBytes(Kept(url));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(std::string(kept->begin(), kept->end()), png);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/pictures/me.png");

    // The second time the kept file answers: the server is not asked again.
    server.SetReply("the server would not give a picture now", 500);
    shown.reset();
    engine::NamedSprites::Remove(*sprite);
    EXPECT_EQ(Fetch(url), sprite);
    EXPECT_EQ(server.Requests().size(), 1u);
    ASSERT_NE(engine::NamedSprites::Find(*sprite), nullptr);
    EXPECT_EQ(engine::NamedSprites::Find(*sprite)->texture()->width(), 40);

    // A kept file gone bad is dropped and the picture downloaded again.
    ASSERT_TRUE(engine::Files::WriteText(Kept(url), std::string(300, '#')));
    server.SetReply(Png(8, 16));
    std::optional<std::string> again = Fetch(url);
    EXPECT_EQ(again, sprite);
    EXPECT_EQ(server.Requests().size(), 2u);
    ASSERT_NE(engine::NamedSprites::Find(*sprite), nullptr);
    EXPECT_EQ(engine::NamedSprites::Find(*sprite)->texture()->height(), 16);

    for (const auto& [level, line] : log.lines) {
        EXPECT_EQ(line.find("SECRET123"), std::string::npos) << line;
        EXPECT_EQ(line.find("/pictures/"), std::string::npos) << line;
    }
}

struct Failure {
    const char* name;
    std::string body;
    int status;
    std::string path;    // "" for the server's own address as given below
    const char* logged;  // a fragment of the log line; "" when none is expected
};

TEST_F(AvatarDownloadTest, EveryFailureGivesAnEmptyNameKeepsNothingAndLogsNoAddress) {
    Boot();
    const std::vector<Failure> failures = {
        {"not found", "missing", 404, "/a.png?who=SECRET123", "HTTP 404"},
        {"server error", Png(40, 24), 500, "/b.png?who=SECRET123", "HTTP 500"},
        {"a text page", std::string(500, 't'), 200, "/c.png?who=SECRET123", "not a PNG or JPEG"},
        {"too few bytes", "\x89PNG", 200, "/d.png?who=SECRET123", "only 4 bytes"},
        {"a damaged picture", Png(40, 24).substr(0, 120), 200, "/e.png?who=SECRET123", "damaged"},
        {"larger than an avatar may be", Png(1500, 2), 200, "/f.png?who=SECRET123",
         "over the limit"},
        {"more bytes than an avatar may have",
         std::string(AsyncImageDownload::kMaxPictureBytes + 1, 'x'), 200, "/g.png?who=SECRET123",
         "larger than"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        server.SetReply(f.body, f.status);
        const std::string url = server.BaseUrl() + f.path;
        engine::LogCapture log;
        EXPECT_EQ(Fetch(url), std::optional<std::string>(""));
        EXPECT_FALSE(engine::Files::Exists(Kept(url)));
        EXPECT_TRUE(log.Contains(f.logged));
        EXPECT_TRUE(log.Contains(engine::Md5Hex(url)));
        for (const auto& [level, line] : log.lines)
            EXPECT_EQ(line.find("SECRET123"), std::string::npos) << line;
    }
    // Addresses that are not fetched answer at once, before any frame.
    const size_t asked = server.Requests().size();
    for (const char* url :
         {"", "file:///etc/hostname", "ftp://127.0.0.1/a.png", "pictures/me.png"}) {
        SCOPED_TRACE(url);
        std::optional<std::string> got;
        CoreServices::downloadAvatar(url, 128, 128, [&](const std::string& s) { got = s; });
        EXPECT_EQ(got, std::optional<std::string>(""));
    }
    EXPECT_EQ(server.Requests().size(), asked);
}

TEST_F(AvatarDownloadTest, TheCacheFolderKeepsAtMostItsBoundDroppingTheLeastRecentlyUsed) {
    Boot();
    const std::filesystem::path folder = data / "imgcache" / "img";
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    // The folder full of older pictures; the oldest is "000...0".
    const auto now = std::filesystem::file_time_type::clock::now();
    const int bound = AsyncImageDownload::kMaxCachedFiles;
    auto nameOf = [](int i) {
        std::string n = std::to_string(i);
        return std::string(32 - n.size(), '0') + n;
    };
    for (int i = 0; i < bound; ++i) {
        std::ofstream(folder / nameOf(i)) << "old";
        std::filesystem::last_write_time(folder / nameOf(i), now - std::chrono::hours(bound - i));
    }
    ASSERT_TRUE(engine::Files::WriteText(folder / "notes.txt", "not a kept picture"));

    server.SetReply(Png(40, 24));
    const std::string url = server.BaseUrl() + "/new.png";
    ASSERT_NE(Fetch(url), std::optional<std::string>(""));
    EXPECT_TRUE(engine::Files::Exists(Kept(url)));
    EXPECT_FALSE(engine::Files::Exists(folder / nameOf(0))) << "the least recently used goes";
    EXPECT_TRUE(engine::Files::Exists(folder / nameOf(1)));
    EXPECT_TRUE(engine::Files::Exists(folder / "notes.txt")) << "only kept pictures are dropped";
    int pictures = 0;
    for (const std::string& name : engine::Files::List(folder))
        pictures += name.size() == 32 ? 1 : 0;
    EXPECT_EQ(pictures, bound);
}

TEST_F(AvatarDownloadTest, AtMostTheBoundOfPicturesStayRegisteredAsSprites) {
    Boot();
    server.SetReply(Png(12, 12));
    const size_t bound = AsyncImageDownload::kMaxAvatarSprites;
    std::vector<std::string> names;
    for (size_t i = 0; i <= bound; ++i) {
        std::optional<std::string> sprite = Fetch(server.BaseUrl() + "/p" + std::to_string(i));
        ASSERT_TRUE(sprite.has_value() && !sprite->empty()) << i;
        names.push_back(*sprite);
    }
    EXPECT_EQ(engine::NamedSprites::Find(names.front()), nullptr) << "the oldest is dropped";
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_NE(engine::NamedSprites::Find(names[i]), nullptr) << i;
    // Asking again for a registered picture makes it the newest, so it outlasts the next one.
    ASSERT_EQ(Fetch(server.BaseUrl() + "/p1"), names[1]);
    ASSERT_FALSE(Fetch(server.BaseUrl() + "/p-next").value_or("").empty());
    EXPECT_NE(engine::NamedSprites::Find(names[1]), nullptr);
    EXPECT_EQ(engine::NamedSprites::Find(names[2]), nullptr);
}

}  // namespace

namespace {

TEST_F(AvatarDownloadTest, RequestsForAPictureOnItsWayWaitForItsOneDownload) {
    Boot();
    server.SetReply(Png(20, 10));
    struct Case {
        const char* what;
        std::vector<std::string> urls;  // asked for in one frame
        size_t downloads;               // requests the server gets
    };
    const std::string a = server.BaseUrl() + "/pictures/a.png";
    const std::string b = server.BaseUrl() + "/pictures/b.png";
    const Case cases[] = {
        {"three rows showing one player", {a, a, a}, 1},
        {"two players, one of them twice", {b, a + "?v=2", b}, 2},
    };
    size_t before = 0;
    for (const Case& c : cases) {
        std::vector<std::optional<std::string>> got(c.urls.size());
        for (size_t i = 0; i < c.urls.size(); ++i)
            CoreServices::downloadAvatar(c.urls[i], 128, 128,
                                         [&got, i](const std::string& sprite) { got[i] = sprite; });
        auto all = [&] {
            for (const auto& g : got)
                if (!g) return false;
            return true;
        };
        for (int i = 0; i < 500 && !all(); ++i) {
            engine::Http::WaitForActivity(20);
            game->Frame();
        }
        ASSERT_TRUE(all()) << c.what << ": every caller is answered";
        for (size_t i = 0; i < c.urls.size(); ++i)
            EXPECT_EQ(*got[i], "avatar/" + engine::Md5Hex(c.urls[i])) << c.what;
        EXPECT_EQ(server.Requests().size() - before, c.downloads) << c.what;
        before = server.Requests().size();
    }
}

}  // namespace

// A picture from a local file: read and decoded at its own size, while a missing file, a file
// that is no picture and an empty path each call back with no texture (and say why).
TEST_F(AvatarDownloadTest, ALocalFileLoadsAsItsPictureAndEveryBadPathGivesNoTexture) {
    struct LocalCase {
        const char* name;
        std::string contents;  // written to the file first; "-" writes nothing
        bool emptyPath;
        int width, height;  // 0: no texture expected
    };
    const std::vector<LocalCase> cases = {
        {"picture", Png(36, 20), false, 36, 20},
        {"missing", "-", false, 0, 0},
        {"notapicture", std::string(400, 'x'), false, 0, 0},
        {"empty", "-", true, 0, 0},
    };
    Boot();
    AsyncImageDownload* loader = AsyncImageDownload::Instance();
    ASSERT_NE(loader, nullptr);
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = data / (std::string(c.name) + ".png");
        if (c.contents != "-") {
            ASSERT_TRUE(engine::Files::WriteText(file, c.contents));
        }
        const std::string path = c.emptyPath ? std::string() : file.string();
        engine::LogCapture log;
        bool called = false;
        std::string calledWith;
        std::shared_ptr<engine::Texture2D> got;
        loader->LoadLocalImage(
            path,
            [&](const std::string& p, std::shared_ptr<engine::Texture2D> t) {
                called = true;
                calledWith = p;
                got = std::move(t);
            },
            128, 128);
        for (int i = 0; i < 300 && !called; ++i) {
            engine::Http::WaitForActivity(20);
            game->Frame();
        }
        ASSERT_TRUE(called) << "no callback";
        EXPECT_EQ(calledWith, path);
        if (c.width == 0) {
            EXPECT_EQ(got, nullptr);
            EXPECT_FALSE(log.lines.empty()) << "a failure is said";
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->width(), c.width);
            EXPECT_EQ(got->height(), c.height);
        }
    }
}
