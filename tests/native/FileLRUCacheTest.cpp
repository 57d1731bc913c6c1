// The downloaded-file cache: recency order, eviction with its file, the delayed index write, the
// index read back at construction (and its size rule), downloads answered from the folder or the
// network, and the refusal of anything outside the cache folder.
#include "native/FileLRUCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NativeFixture.h"
#include "engine/Files.h"
#include "native/SorvoSdkListener.h"
#include "support/LoopbackServer.h"

namespace {

using Cache = SorvoSdk::FileLRUCache;

// Exercises the cache through its public calls and compares three things that must agree: the key
// order in memory, the files in the folder and the text of the index file. The helpers build keys,
// paths and index text in the cache's own format, so a test can prepare an index before
// constructing a cache or predict the one it writes. Order matters here: the index is read at
// construction, so files must be in place before that, and both the reading and the delayed
// writing need frames to pass. The download fixture adds a loopback server, and its Download waits
// for the callback. The index text starts with this UTF-8 byte order mark.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

class FileLRUCacheTest : public nativetest::NativeTest {
protected:
    // Forward slashes and a slash at the end, because file names are appended directly and the
    // result is compared as text with the cache's own paths.
    std::string Folder() const { return (folder.Path() / "filecache").generic_string() + "/"; }
    std::string IndexFile() const { return Folder() + "filedirmeta"; }
    // A key as the cache names files: 32 hexadecimal digits.
    static std::string Key(int i) { return SorvoSdk::CalculateMD5Hash("url" + std::to_string(i)); }
    // An index entry is the key, "^_^" and the full path; entries are joined with "@^@".
    std::string Entry(int i) const { return Key(i) + "^_^" + Folder() + Key(i); }
    void PutFile(int i) { ASSERT_TRUE(engine::Files::WriteText(Folder() + Key(i), "data")); }
    // Index text for entries `keys` (most recent first), padded past the 1000-byte rule.
    std::string IndexText(const std::vector<int>& keys) const {
        std::string text(kBom);
        for (size_t n = 0; n < keys.size(); ++n)
            text += (n > 0 ? "@^@" : "") + Entry(keys[n]);
        return text;
    }
    std::vector<std::string> Keys(const std::vector<int>& ids) const {
        std::vector<std::string> keys;
        for (int i : ids)
            keys.push_back(Key(i));
        return keys;
    }
    // "?" stands for an index that could not be read, so that it differs from an index that exists
    // and is empty.
    std::string ReadIndex() const { return engine::Files::ReadText(IndexFile()).value_or("?"); }
    // Runs frames until the cache's own file reads are done.
    void Settle() {
        // The cache reads its files through the engine's HTTP requests, so no active request means
        // no read is under way. The two extra frames leave room for the result to be taken over.
        testsupport::PumpUntil(world, [] { return engine::Http::ActiveCount() == 0; });
        Frames(2);
    }
};

TEST_F(FileLRUCacheTest, ConstructionMakesTheFolderAndAnEmptyIndex) {
    Cache cache(20);
    EXPECT_EQ(Cache::defFilePath, Folder());
    EXPECT_TRUE(engine::Files::Exists(IndexFile()));
    EXPECT_EQ(ReadIndex(), "") << "a new index is empty, 0 bytes";
    EXPECT_TRUE(log.Contains("SorvoSdk.defFilePath ::: " + Folder()));
    EXPECT_EQ(cache.maxCapacity, 20);
    EXPECT_EQ(cache.size, 0);
}

TEST_F(FileLRUCacheTest, TheEntryBeyondTheCapacityEvictsTheLeastRecentlyUsedWithItsFile) {
    Cache cache(20);
    for (int i = 0; i < 20; ++i) {
        // set only records a path and does not create the file, so a real one is written for the
        // eviction to delete.
        PutFile(i);
        cache.set(Key(i), Folder() + Key(i));
    }
    cache.set(Key(0), Folder() + Key(0));  // key 0 used again: key 1 is now the oldest
    EXPECT_EQ(cache.size, 20);
    PutFile(20);
    cache.set(Key(20), Folder() + Key(20));
    EXPECT_EQ(cache.size, 20);
    // Using key 0 again made the order 0, 19, 18 down to 1. Adding key 20 to the full cache
    // therefore drops key 1 from the end, and key 0 stays just behind the new front.
    EXPECT_FALSE(cache.cache.contains(Key(1)));
    EXPECT_FALSE(engine::Files::Exists(Folder() + Key(1)));
    EXPECT_TRUE(engine::Files::Exists(Folder() + Key(0)));
    EXPECT_EQ(cache.Keys().front(), Key(20));
    EXPECT_EQ(cache.Keys()[1], Key(0));
}

TEST_F(FileLRUCacheTest, UsingAKeyAgainMovesItToTheFrontAndKeepsItsValue) {
    Cache cache(3);
    cache.set(Key(1), Folder() + Key(1));
    cache.set(Key(2), Folder() + Key(2));
    // For a key that is already present the new path is ignored: the call only counts as a use,
    // and get below still returns the first path.
    cache.set(Key(1), "/elsewhere/other");
    EXPECT_EQ(cache.Keys(), Keys({1, 2}));
    EXPECT_EQ(cache.get(Key(1)), Folder() + Key(1));
    EXPECT_EQ(cache.size, 2);
}

TEST_F(FileLRUCacheTest, EmptyKeysAndValuesAreIgnored) {
    Cache cache(3);
    cache.set("", Folder());
    cache.set(Key(1), "");
    EXPECT_EQ(cache.size, 0);
    EXPECT_EQ(cache.get(""), "");
}

TEST_F(FileLRUCacheTest, ABurstOfChangesGivesOneIndexWriteOneSecondAfterTheLast) {
    Cache cache(20);
    Frames(70);  // the empty index has been read back by now
    cache.set(Key(1), Folder() + Key(1));
    Frames(30);  // 0.5 s of game time
    cache.set(Key(2), Folder() + Key(2));
    // 59 frames after the second change are 0.98 s, while the first change is already 89 frames or
    // 1.48 s old. If the second change did not restart the delay, the index would have been
    // written by now.
    Frames(59);
    EXPECT_EQ(ReadIndex(), "") << "not yet: one second after the second change";
    Frames(2);
    EXPECT_EQ(ReadIndex(), IndexText({2, 1}));
}

TEST_F(FileLRUCacheTest, TheIndexIsReadBackInItsOrder) {
    std::vector<int> ids;
    // Twelve entries are needed to pass the size rule: without the folder path they make about 840
    // bytes, and that path is added twelve times.
    for (int i = 0; i < 12; ++i)
        ids.push_back(i);
    ASSERT_TRUE(engine::Files::CreateFolder(Folder()));
    std::string text = IndexText(ids);
    ASSERT_GT(text.size(), 1000u);
    // Written before the cache exists, since construction is when the index is read.
    ASSERT_TRUE(engine::Files::WriteText(IndexFile(), text));
    Cache cache(5);
    Settle();
    EXPECT_EQ(cache.Keys(), Keys(ids)) << "loaded whole; the next change trims it";
    EXPECT_EQ(cache.size, 12);
    cache.set(Key(3), Folder() + Key(3));
    // Key 3 moves to the front of the twelve, and then the list is cut to the capacity of 5, which
    // leaves 3, 0, 1, 2, 4.
    EXPECT_EQ(cache.Keys(), Keys({3, 0, 1, 2, 4}));
}

TEST_F(FileLRUCacheTest, AWrittenIndexRoundTrips) {
    {
        Cache cache(20);
        for (int i = 0; i < 15; ++i)
            cache.set(Key(i), Folder() + Key(i));
        // Steps past the one-second delay, so that the index is on disk before this cache is
        // destroyed at the end of the block.
        Frames(70);
    }
    Cache again(20);
    Settle();
    std::vector<int> newestFirst;
    // The key set last is the most recent and comes first in the index, so the expected order runs
    // down from 14.
    for (int i = 14; i >= 0; --i)
        newestFirst.push_back(i);
    EXPECT_EQ(again.Keys(), Keys(newestFirst));
}

TEST_F(FileLRUCacheTest, ASmallIndexIsNotReadBack) {
    ASSERT_TRUE(engine::Files::CreateFolder(Folder()));
    ASSERT_TRUE(engine::Files::WriteText(IndexFile(), IndexText({1, 2})));
    Cache cache(20);
    Settle();
    EXPECT_EQ(cache.size, 0) << "1000 bytes or less count as nothing usable";
}

TEST_F(FileLRUCacheTest, BadIndexPiecesAreSkippedAndARepeatStopsTheLoad) {
    ASSERT_TRUE(engine::Files::CreateFolder(Folder()));
    std::string text(kBom);
    // In order: a good entry, a piece without a separator, one with an empty key, one with an
    // empty path, and an empty piece, all skipped. Key 2 then loads normally, because its earlier
    // piece with no path did not count as an appearance. Entry 3 is accepted despite the extra
    // field. The repeat of entry 1 ends the load, so entry 4 is not reached.
    text += Entry(1) + "@^@no-separator@^@^_^" + Folder() + "x@^@" + Key(2) + "^_^@^@@^@" +
            Entry(2) + "@^@" + Entry(3) + "^_^extra@^@" + Entry(1) + "@^@" + Entry(4);
    text += "@^@" + std::string(1000, 'p');  // a piece without a separator, for the size rule
    ASSERT_TRUE(engine::Files::WriteText(IndexFile(), text));
    Cache cache(20);
    Settle();
    EXPECT_EQ(cache.Keys(), Keys({1, 2, 3}));
}

TEST_F(FileLRUCacheTest, IndexEntriesOutsideTheFolderAreRefusedAndNeverDeleted) {
    ASSERT_TRUE(engine::Files::CreateFolder(Folder()));
    std::string outside = (folder.Path() / "keep.txt").generic_string();
    ASSERT_TRUE(engine::Files::WriteText(outside, "precious"));
    std::string text(kBom);
    // The second path begins with the folder's text but leads out of it through "..", so comparing
    // the start of the path would not be enough to refuse it.
    text += Key(1) + "^_^" + outside + "@^@../keep.txt^_^" + Folder() + "../keep.txt@^@" + Entry(2);
    // These ten entries are ordinary ones that bring the index over the size rule; without them
    // nothing would be loaded and the refusal would go untested.
    for (int i = 10; i < 20; ++i)
        text += "@^@" + Entry(i);
    ASSERT_TRUE(engine::Files::WriteText(IndexFile(), text));
    Cache cache(1);
    Settle();
    EXPECT_FALSE(cache.cache.contains(Key(1)));
    EXPECT_FALSE(cache.cache.contains("../keep.txt"));
    // With a capacity of 1 this evicts each loaded entry along with its file. Had the outside path
    // been accepted, keep.txt would be deleted here.
    cache.set(Key(3), Folder() + Key(3));  // trims everything else
    cache.set(Key(4), "/tmp/" + Key(4));
    EXPECT_EQ(cache.Keys(), Keys({3}));
    EXPECT_EQ(engine::Files::ReadText(outside).value_or(""), "precious");
    EXPECT_TRUE(log.Contains("outside the cache folder"));
}

TEST_F(FileLRUCacheTest, LoadLocalFileRefusesPathsOutsideTheFolder) {
    Cache cache(20);
    std::string outside = (folder.Path() / "prefs.sqlite").generic_string();
    std::string got = "unset";
    // Starts as true so that false afterwards proves the callback ran and received no transfer.
    bool transfer = true;
    cache.LoadLocalFile(outside, [&](const std::string& path, auto t) {
        got = path;
        transfer = t != nullptr;
    });
    // No frames are stepped in between: the refusal calls back before LoadLocalFile returns and
    // hands back the path unchanged.
    EXPECT_EQ(got, outside);
    EXPECT_FALSE(transfer);
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
}

class FileLRUCacheDownloadTest : public FileLRUCacheTest {
protected:
    testsupport::LoopbackServer server;
    struct Answer {
        bool called = false;
        std::string path;
        std::shared_ptr<engine::HttpRequest> transfer;
    };
    Answer Download(Cache& cache, const std::string& url) {
        // Shared with the callback, which may still be held by a running request after this
        // function has returned.
        auto answer = std::make_shared<Answer>();
        cache.DownloadFile(url, [answer](const std::string& path, auto t) {
            answer->called = true;
            answer->path = path;
            answer->transfer = std::move(t);
        });
        testsupport::PumpUntil(world, [&] { return answer->called; });
        return *answer;
    }
};

TEST_F(FileLRUCacheDownloadTest, ALargeDownloadIsStoredUnderItsUrlDigest) {
    Cache cache(20);
    // 2000 bytes are enough for the body to be stored; the 800 bytes of the next test are not.
    std::string body(2000, 'b');
    server.SetReply(body);
    std::string url = server.BaseUrl() + "/a.png";
    Answer a = Download(cache, url);
    std::string path = Folder() + SorvoSdk::CalculateMD5Hash(url);
    EXPECT_EQ(a.path, path);
    ASSERT_NE(a.transfer, nullptr);
    EXPECT_EQ(a.transfer->text(), body);
    EXPECT_EQ(engine::Files::ReadText(path).value_or(""), body);
    EXPECT_EQ(cache.Keys().front(), SorvoSdk::CalculateMD5Hash(url));
    EXPECT_FALSE(log.Contains(url)) << "a picture's address stays out of the log";
}

TEST_F(FileLRUCacheDownloadTest, ASmallDownloadWritesNothingButIsStillIndexed) {
    Cache cache(20);
    server.SetReply(std::string(800, 's'));
    std::string url = server.BaseUrl() + "/small";
    Answer a = Download(cache, url);
    EXPECT_TRUE(a.called);
    EXPECT_EQ(a.transfer, nullptr);
    EXPECT_FALSE(engine::Files::Exists(a.path));
    // The key enters the index even though no file was written, so an index entry does not prove
    // that its file exists.
    EXPECT_EQ(cache.Keys(), std::vector<std::string>{SorvoSdk::CalculateMD5Hash(url)});
}

TEST_F(FileLRUCacheDownloadTest, AFailedDownloadCallsBackEmptyHandedAndIsStillIndexed) {
    Cache cache(20);
    // The body is as long as in the successful download, so only the status 500 can be the reason
    // that nothing is stored.
    server.SetReply(std::string(2000, 'x'), 500);
    std::string url = server.BaseUrl() + "/broken";
    Answer a = Download(cache, url);
    EXPECT_EQ(a.transfer, nullptr);
    EXPECT_FALSE(engine::Files::Exists(a.path));
    EXPECT_EQ(cache.size, 1);
    EXPECT_TRUE(log.Contains("Download File error"));
}

TEST_F(FileLRUCacheDownloadTest, AFileAlreadyInTheFolderIsReadFromItAndMovedToTheFront) {
    Cache cache(20);
    std::string url = server.BaseUrl() + "/cached.png";
    std::string name = SorvoSdk::CalculateMD5Hash(url);
    ASSERT_TRUE(engine::Files::WriteText(Folder() + name, std::string(1500, 'c')));
    cache.set(name, Folder() + name);
    // Puts another key in front, so that the check at the end can see the cached file move back to
    // the first place.
    cache.set(Key(1), Folder() + Key(1));
    Answer a = Download(cache, url);
    ASSERT_NE(a.transfer, nullptr);
    EXPECT_EQ(a.transfer->text(), std::string(1500, 'c'));
    EXPECT_TRUE(server.Requests().empty()) << "no network request";
    EXPECT_EQ(cache.Keys().front(), name);
    EXPECT_TRUE(cache.FileDownloaded(url));
}

TEST_F(FileLRUCacheDownloadTest, AnEmptyUrlCallsBackAtOnce) {
    Cache cache(20);
    bool called = false;
    std::string path = "unset";
    cache.DownloadFile("", [&](const std::string& p, auto t) {
        called = true;
        path = p;
        EXPECT_EQ(t, nullptr);
    });
    // Checked without stepping a frame, so the callback must have run inside DownloadFile.
    EXPECT_TRUE(called);
    EXPECT_EQ(path, "");
}

// Addresses that are not on the web are never fetched: a local file outside the folder must not
// be copied into it nor handed to the caller.
class FileLRUCacheForeignAddressTest : public FileLRUCacheDownloadTest,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(FileLRUCacheForeignAddressTest, IsRefusedWithoutReadingIt) {
    Cache cache(20);
    const std::string outside = (folder.Path() / "private.txt").generic_string();
    // Long enough to be stored as a download, so a copy into the cache folder would be noticed.
    ASSERT_TRUE(engine::Files::WriteText(outside, std::string(2000, 'p')));
    std::string url = GetParam();
    // "file" is a placeholder: the real address contains the temporary folder, which is known only
    // once the test runs.
    if (url == "file") url = engine::Http::FileUrl(outside);
    Answer a = Download(cache, url);
    EXPECT_EQ(a.transfer, nullptr);
    EXPECT_FALSE(engine::Files::Exists(Folder() + SorvoSdk::CalculateMD5Hash(url)));
    // Unlike a download that fails on the server, which is still indexed, a refused address leaves
    // no entry.
    EXPECT_EQ(cache.size, 0) << "nothing was fetched, so nothing is indexed";
    EXPECT_TRUE(log.Contains("Download File error"));
    EXPECT_FALSE(log.Contains(outside));
    EXPECT_EQ(engine::Files::ReadText(outside).value_or(""), std::string(2000, 'p'));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileLRUCacheForeignAddressTest,
                         ::testing::Values("file", "ftp://127.0.0.1/x", "private.txt"),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores, so the
                             // addresses cannot serve as names themselves.
                             std::string name = p.param;
                             return name == "file"            ? std::string("file_address")
                                    : name.starts_with("ftp") ? std::string("ftp_address")
                                                              : std::string("bare_path");
                         });

TEST_F(FileLRUCacheDownloadTest, WebAddressSchemesAreReadWhateverTheirCase) {
    Cache cache(20);
    server.SetReply(std::string(1500, 'u'));
    std::string url = server.BaseUrl() + "/upper";
    // Guards the replacement below, which assumes that the first four characters are exactly the
    // scheme's name.
    ASSERT_TRUE(url.starts_with("http://"));
    url.replace(0, 4, "HTTP");
    Answer a = Download(cache, url);
    ASSERT_NE(a.transfer, nullptr);
    EXPECT_EQ(a.transfer->bytes().size(), 1500u);
}

TEST_F(FileLRUCacheDownloadTest, TheBridgeForwardsToItsCacheOnlyAfterInit) {
    bool called = false;
    Sdk().DownloadFile(server.BaseUrl() + "/x", [&](const std::string&, auto t) {
        called = true;
        EXPECT_EQ(t, nullptr);
    });
    EXPECT_TRUE(called) << "before Init there is no cache: an empty answer at once";
    Sdk().Init();
    server.SetReply(std::string(1200, 'z'));
    std::shared_ptr<engine::HttpRequest> got;
    // The answer before Init set this to true; without the reset the wait below would end at once.
    called = false;
    Sdk().DownloadFile(server.BaseUrl() + "/x", [&](const std::string&, auto t) {
        called = true;
        got = t;
    });
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return called; }));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->bytes().size(), 1200u);
}

}  // namespace
