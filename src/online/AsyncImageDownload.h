// Player pictures by address (the social picture of the login panel, later the leaderboard's
// rows): downloaded once, kept as files, decoded into textures.
//
// `AsyncImageDownload` is a component on its own object "AsyncImageDownload", made on first use
// and kept across scene loads; each request is a step routine on it, so a request still running
// when the component goes ends without calling back. A picture is kept in "imgcache/img/" in the
// data folder as the bytes received, named by the lower-case hexadecimal MD5 of its address (32
// characters: a name can never point outside the folder); a later request for the address is
// answered from the file. Only pictures that decode are kept, and at most kMaxCachedFiles of them
// (the least recently used go first; answering from a file counts as a use). A kept file that no
// longer decodes is deleted and the address downloaded again.
//
// Outside input is bounded: only http and https addresses are fetched, a body over
// kMaxPictureBytes is cut off, and a picture over Limits() is refused before its pixels are
// decoded. Every failure calls back once with no texture and logs one line naming the cache name
// and the address's host, never its path or query (they may identify the player).
//
// RegisterAvatarService installs CoreServices::downloadAvatar: a texture becomes a sprite of the
// whole picture registered under "avatar/<cache name>" (engine::NamedSprites), the name the
// callback gets; at most kMaxAvatarSprites are registered at once (the oldest is dropped).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Routine.h"
#include "engine/Texture.h"

class AsyncImageDownload : public engine::Component {
public:
    // The local path or address that was loaded (callers ignore it) and the texture, null on
    // every failure.
    using CompleteEvent =
        std::function<void(const std::string& path, std::shared_ptr<engine::Texture2D> texture)>;

    static constexpr std::string_view kObjectName = "AsyncImageDownload";
    static constexpr std::string_view kCacheFolder = "imgcache/img/";
    // Bodies shorter than this are no picture (an error page, an empty reply).
    static constexpr size_t kMinPictureBytes = 101;
    static constexpr size_t kMaxPictureBytes = 4u << 20;
    static constexpr int kMaxCachedFiles = 200;
    static constexpr size_t kMaxAvatarSprites = 64;
    static constexpr std::string_view kSpritePrefix = "avatar/";

    // The component, made on first use in the current world (nullptr without one). Making it
    // sets defImgPath to the data folder's cache folder and creates that folder.
    static AsyncImageDownload* Instance();
    // The cache folder, ending with "/"; "/" until the first Instance().
    static std::string defImgPath;
    // The file name an address is kept under: the MD5 of its bytes, 32 lower-case hex digits.
    static std::string SaveName(std::string_view url);
    // The decoding bounds of a picture.
    static engine::PictureLimits Limits();

    // The picture at `url`: from the cache folder when kept there, else downloaded. An empty
    // address, or one that is not http or https, calls back at once with no texture. The
    // texture has the picture's own size; width and height are what the caller will show.
    // Requests for an address already on its way wait for that download (one fetch, every
    // caller answered).
    void DownloadImage(const std::string& url, CompleteEvent completeEvent, int width, int height);
    // The picture in the local file `filePath`, called back with that path and the texture
    // (null for a missing or unreadable file, or one that is no picture). Width and height are
    // what the caller will show; the texture has the picture's own size.
    void LoadLocalImage(const std::string& filePath, CompleteEvent completeEvent, int width,
                        int height);
    // Downloads on their way (tests).
    size_t downloadsOnTheirWay() const { return waiting_.size(); }

private:
    // The callers waiting for the download of a kept name.
    std::map<std::string, std::vector<CompleteEvent>> waiting_;
    engine::Routine Download(std::string url, std::string saveName, CompleteEvent completeEvent);
    engine::Routine LoadLocal(std::string filePath, CompleteEvent completeEvent);
    engine::Routine LoadCached(std::string url, std::string saveName, CompleteEvent completeEvent);
    // Drops the least recently used kept files beyond kMaxCachedFiles.
    static void TrimCache();

    static inline engine::Ref<AsyncImageDownload> instance_;
};

namespace online {

// Installs CoreServices::downloadAvatar (see above); called by RegisterOnlineComponents.
void RegisterAvatarService();

}  // namespace online
