/*
 * Turns picture addresses into textures, answering from files on disk where it can. DownloadImage
 * picks one of three routes: join a download already listed in waiting_, read the kept file
 * through LoadCached, or start Download. LoadCached falls back to Download when its file won't
 * decode, and Download writes the file and then trims the folder. The routes share defImgPath,
 * which Instance sets, so the component must be obtained through Instance before any request.
 * RegisterAvatarService puts a sprite step on top and hands its caller a sprite name in place of a
 * texture.
 */
#include "online/AsyncImageDownload.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "engine/Digest.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/World.h"

std::string AsyncImageDownload::defImgPath = "/";

namespace {

bool IsWebAddress(std::string_view url) {
    auto starts = [&](std::string_view head) {
        if (url.size() < head.size()) return false;
        for (size_t i = 0; i < head.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != head[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// The address's host alone, for log lines: no user name, path or query.
std::string HostOf(std::string_view url) {
    size_t start = url.find("://");
    if (start == std::string_view::npos) return "?";
    std::string_view rest = url.substr(start + 3);
    // The cut at the path comes before the search for "@", so an "@" inside the path can't be
    // taken for the end of a user name. "u:p@pics:8080/a@b" becomes "u:p@pics:8080" and then
    // "pics:8080"; a port stays.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    return rest.empty() ? "?" : std::string(rest);
}

void LogFailure(std::string_view saveName, std::string_view url, std::string_view why) {
    engine::Debug::LogWarning("AsyncImageDownload: no picture " + std::string(saveName) + " from " +
                              HostOf(url) + ": " + std::string(why));
}

bool IsCacheName(std::string_view name) {
    return name.size() == 32 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The picture from received bytes, or nullptr with the reason.
std::shared_ptr<engine::Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string& why) {
    // 100 bytes are refused here without trying the decoder; 101 go on to it.
    if (bytes.size() < AsyncImageDownload::kMinPictureBytes) {
        why = "only " + std::to_string(bytes.size()) + " bytes";
        return nullptr;
    }
    return engine::DecodePicture(bytes, AsyncImageDownload::Limits(), &why);
}

// The avatar sprites registered, oldest first.
std::deque<std::string>& AvatarSprites() {
    static std::deque<std::string> names;
    return names;
}

// Returns the registered name, or an empty string when no sprite could be made. The texture must
// not be null, as its size is read first, before it is moved into the sprite.
std::string RegisterAvatarSprite(const std::string& saveName,
                                 std::shared_ptr<engine::Texture2D> texture) {
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(std::move(texture), whole, engine::Vector2{0, 0});
    if (!sprite) return {};
    std::string name = std::string(AsyncImageDownload::kSpritePrefix) + saveName;
    auto& names = AvatarSprites();
    // A name registered again moves to the newest end instead of appearing twice. A second entry
    // would let the trim below remove a sprite that is still among the newest.
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    names.push_back(name);
    engine::NamedSprites::Register(name, std::move(sprite));
    // With 64 names held, a new one makes 65 and the front one goes. The name just added sits at
    // the back, so it is never the one dropped.
    while (names.size() > AsyncImageDownload::kMaxAvatarSprites) {
        engine::NamedSprites::Remove(names.front());
        names.pop_front();
    }
    return name;
}

}  // namespace

AsyncImageDownload* AsyncImageDownload::Instance() {
    if (AsyncImageDownload* d = instance_.Get()) return d;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return nullptr;
    const std::filesystem::path folder =
        engine::Files::PersistentDataPath() / std::string(kCacheFolder);
    // kCacheFolder ends with "/", and so does this string; the other methods append the file name
    // to it directly.
    defImgPath = folder.string();
    engine::Files::CreateFolder(folder);
    GlobalInit::Log("AsyncImageDownload.defImgPath ::: " + defImgPath);
    engine::GameObject* go = world->CreateObject(std::string(kObjectName));
    auto* d = go->AddComponent<AsyncImageDownload>();
    world->DontDestroyOnLoad(go);
    instance_ = engine::Ref<AsyncImageDownload>(d);
    return d;
}

std::string AsyncImageDownload::SaveName(std::string_view url) {
    return engine::Md5Hex(url);
}

engine::PictureLimits AsyncImageDownload::Limits() {
    // Player pictures are small; the bound keeps a hostile one from taking much memory.
    engine::PictureLimits limits;
    limits.maxBytes = kMaxPictureBytes;
    limits.maxWidth = 1024;
    limits.maxHeight = 1024;
    // Both sides and the area are bounded: 1024 by 1024 just fits, while 2048 by 512 has the same
    // area but is too wide.
    limits.maxPixels = 1024 * 1024;
    return limits;
}

void AsyncImageDownload::DownloadImage(const std::string& url, CompleteEvent completeEvent,
                                       int /*width*/, int /*height*/) {
    if (url.empty()) {
        if (completeEvent) completeEvent("", nullptr);
        return;
    }
    const std::string saveName = SaveName(url);
    if (!IsWebAddress(url) || !IsCacheName(saveName)) {
        LogFailure(saveName, url, "only http and https addresses are fetched");
        if (completeEvent) completeEvent("", nullptr);
        return;
    }
    std::error_code ec;
    // A caller who joins here starts no routine; the completion callback of the running download
    // answers it along with the others.
    if (auto on = waiting_.find(saveName); on != waiting_.end()) {
        on->second.push_back(std::move(completeEvent));
        return;
    }
    // With the error code form a file system error doesn't throw but reads as "no file", which
    // leads to a download.
    if (std::filesystem::is_regular_file(defImgPath + saveName, ec)) {
        StartRoutine(LoadCached(url, saveName, std::move(completeEvent)));
        return;
    }
    // The entry is made before the routine starts, so the completion callback finds its callers
    // however early it runs.
    waiting_[saveName].push_back(std::move(completeEvent));
    engine::Ref<AsyncImageDownload> self(this);
    StartRoutine(Download(url, saveName,
                          [self, saveName](const std::string& path,
                                           std::shared_ptr<engine::Texture2D> texture) {
                              AsyncImageDownload* d = self.Get();
                              if (d == nullptr) return;
                              auto on = d->waiting_.find(saveName);
                              if (on == d->waiting_.end()) return;
                              // The list is taken out and its entry erased before anyone is
                              // called. A callback may ask for the same address again, which would
                              // otherwise append to the list being walked and never start a new
                              // request.
                              std::vector<CompleteEvent> callers = std::move(on->second);
                              d->waiting_.erase(on);
                              for (CompleteEvent& done : callers)
                                  if (done) done(path, texture);
                          }));
}

// The strings are taken by value because the routine outlives the call that starts it; a reference
// could dangle after the co_await.
engine::Routine AsyncImageDownload::Download(std::string url, std::string saveName,
                                             CompleteEvent completeEvent) {
    const std::string path = defImgPath + saveName;
    std::shared_ptr<engine::HttpRequest> request = engine::Http::Get(url, kMaxPictureBytes);
    co_await request;
    if (!request->error().empty()) {
        LogFailure(saveName, url, request->error());
        if (completeEvent) completeEvent(path, nullptr);
        co_return;
    }
    std::string why;
    std::shared_ptr<engine::Texture2D> texture = Decode(request->bytes(), why);
    if (!texture) {
        // Not kept, so the next request tries again.
        LogFailure(saveName, url, why);
        if (completeEvent) completeEvent(path, nullptr);
        co_return;
    }
    // A failed write only skips the trim; the caller still gets the decoded texture.
    if (engine::Files::WriteBytes(path, request->bytes())) TrimCache();
    if (completeEvent) completeEvent(path, std::move(texture));
}

void AsyncImageDownload::LoadLocalImage(const std::string& filePath, CompleteEvent completeEvent,
                                        int /*width*/, int /*height*/) {
    StartRoutine(LoadLocal(filePath, std::move(completeEvent)));
}

engine::Routine AsyncImageDownload::LoadLocal(std::string filePath, CompleteEvent completeEvent) {
    std::shared_ptr<engine::Texture2D> texture;
    if (filePath.empty()) {
        engine::Debug::LogWarning("AsyncImageDownload: no local picture: the path is empty");
    } else {
        std::shared_ptr<engine::HttpRequest> request =
            engine::Http::Get(engine::Http::FileUrl(filePath), kMaxPictureBytes);
        co_await request;
        std::string why = request->error();
        // Decode runs only if the request had no error, so the log line carries either the
        // request's reason or the decoder's.
        if (why.empty()) texture = Decode(request->bytes(), why);
        if (!texture)
            engine::Debug::LogWarning("AsyncImageDownload: no local picture " +
                                      std::filesystem::path(filePath).filename().string() + ": " +
                                      why);
    }
    if (completeEvent) completeEvent(filePath, std::move(texture));
}

engine::Routine AsyncImageDownload::LoadCached(std::string url, std::string saveName,
                                               CompleteEvent completeEvent) {
    const std::string path = defImgPath + saveName;
    std::error_code ec;
    // Marks the file as just used, since TrimCache orders by this time. It happens before the
    // wait, so a trim during the read already sees the new time; a failure is ignored.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    std::shared_ptr<engine::HttpRequest> request =
        engine::Http::Get(engine::Http::FileUrl(path), kMaxPictureBytes);
    co_await request;
    std::string why = request->error();
    std::shared_ptr<engine::Texture2D> texture;
    if (why.empty()) texture = Decode(request->bytes(), why);
    if (!texture) {
        LogFailure(saveName, url, "the kept file is unusable (" + why + "); downloading again");
        // Deleted before the new download, so that if that fails too, the next request doesn't
        // find the bad file again.
        engine::Files::Delete(path);
        // Download calls completeEvent itself on success and on failure; the co_return keeps this
        // routine from answering a second time.
        co_await Download(std::move(url), std::move(saveName), std::move(completeEvent));
        co_return;
    }
    if (completeEvent) completeEvent(request->url(), std::move(texture));
}

void AsyncImageDownload::TrimCache() {
    namespace fs = std::filesystem;
    // The time comes first in the pair, so sorting puts the oldest file in front; equal times fall
    // back to the name.
    std::vector<std::pair<fs::file_time_type, std::string>> kept;
    for (const std::string& name : engine::Files::List(defImgPath)) {
        // Files with other names are neither counted nor deleted.
        if (!IsCacheName(name)) continue;
        std::error_code ec;
        fs::file_time_type when = fs::last_write_time(defImgPath + name, ec);
        if (!ec) kept.emplace_back(when, name);
    }
    // Must come before the subtraction, which is unsigned: 150 files minus 200 would wrap to a
    // huge count. With 203 files, drop is 3 and the three oldest go.
    if (kept.size() <= static_cast<size_t>(kMaxCachedFiles)) return;
    std::sort(kept.begin(), kept.end());
    const size_t drop = kept.size() - static_cast<size_t>(kMaxCachedFiles);
    for (size_t i = 0; i < drop; ++i)
        engine::Files::Delete(defImgPath + kept[i].second);
}

namespace online {

void RegisterAvatarService() {
    CoreServices::downloadAvatar = [](const std::string& url, int width, int height,
                                      std::function<void(const std::string&)> done) {
        // Looked up at each call, not once at installation, so a component that has gone is made
        // anew in the current world.
        AsyncImageDownload* loader = AsyncImageDownload::Instance();
        if (loader == nullptr) {
            if (done) done("");
            return;
        }
        loader->DownloadImage(
            url,
            [saveName = AsyncImageDownload::SaveName(url), done = std::move(done)](
                const std::string&, std::shared_ptr<engine::Texture2D> texture) {
                std::string sprite;
                // Runs once per waiting caller. Three callers for one address register the same
                // name three times, which still leaves one entry; without a texture the name stays
                // empty, and that tells the caller of the failure.
                if (texture) sprite = RegisterAvatarSprite(saveName, std::move(texture));
                if (done) done(sprite);
            },
            width, height);
    };
}

}  // namespace online
