// The downloaded-file cache of the native bridge: files fetched by URL kept in the persistent
// data folder under "filecache/", named by the MD5 digest of their URL, with an index file
// ("filedirmeta") that lists them from most to least recently used. It holds at most
// `maxCapacity` entries; a new entry beyond that drops the least recently used one and deletes
// its file. A URL whose file is already in the folder is answered from the folder.
//
// The cache reads and writes only inside its own folder: index entries, names and paths that
// point elsewhere are refused (logged) and never opened or deleted.
//
// Index text: UTF-8 with a byte-order mark, entries "key^_^value" joined by "@^@", most recent
// first. Writes are delayed: a burst of changes gives one write, 1 s of game time after the last.
// Transfers and waits run as step routines on the listener's object (SorvoSdkListener).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Enum.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "native/SorvoSdk.h"

class SorvoSdkListener;

class SorvoSdk::LinkedNode {
public:
    std::string key;
    std::string value;
    LinkedNode* prev = nullptr;
    LinkedNode* next = nullptr;
};

class SorvoSdk::FileLRUCache {
public:
#define SORVO_FILE_TYPE(X) X(Image, 0) X(Text, 1)
    ENGINE_NESTED_ENUM(FileType, SORVO_FILE_TYPE)

    using Callback = SorvoSdk::FileCallback;

    static constexpr std::string_view CACHE_FILE = "filedirmeta";
    static constexpr std::string_view SPLIT_FLAG = "@^@";
    static constexpr std::string_view KEY_VALUE_SPLIT_FLAG = "^_^";
    // Transfers of this many bytes or fewer count as nothing usable (the index file included).
    static constexpr size_t kMinUsableBytes = 1000;
    static constexpr double kWriteDelaySeconds = 1.0;

    // Sets up the folder (the fallback "filecache/files/" when "filecache/" cannot be made) and
    // loads the index: at once when it exists, else it is created empty and read 1 s later.
    explicit FileLRUCache(int capacity);
    ~FileLRUCache();
    FileLRUCache(const FileLRUCache&) = delete;
    FileLRUCache& operator=(const FileLRUCache&) = delete;

    // Answers from the folder when it holds the URL's file, else downloads it. An empty URL
    // calls back at once with the empty path and no transfer.
    void DownloadFile(std::string_view url, Callback callback);
    // Reads a local file inside the cache folder; a missing file, an empty path or one outside
    // the folder calls back at once with the path and no transfer.
    void LoadLocalFile(std::string_view filePath, Callback callback);
    // True when the folder holds the URL's file.
    bool FileDownloaded(std::string_view url) const;

    // ---- the recency list ----
    // Uses or inserts an entry; its value must be the cache folder followed by the key. A key
    // already present moves to the front and keeps its old value. Then trims to the capacity and
    // schedules an index write.
    void set(std::string_view key, std::string_view value);
    // The value stored for the key, without changing the order; empty for an unknown key.
    std::string get(std::string_view key) const;
    void moveToFront(LinkedNode* node);
    void linkAtFront(LinkedNode* node);
    void checkCapacity();
    // Drops the least recently used entry and deletes its file (a missing file is no error).
    void removeLast();
    // The keys from most to least recently used.
    std::vector<std::string> Keys() const;

    // ---- the index file ----
    void loadCache(const std::string& path, const std::shared_ptr<engine::HttpRequest>& transfer);
    void writeCache();
    engine::Routine delayWrite();
    std::string IndexPath() const {
        return defFilePath + std::string(CACHE_FILE);
    }

    // ---- the step routines ----
    engine::Routine Download(std::string url, std::string saveName, Callback callback);
    engine::Routine LoadLocal(std::string filePath, std::string saveName, Callback callback);
    engine::Routine delayLoad(std::string path, double delayTime);

    int maxCapacity = 10;
    int size = 0;
    LinkedNode head;
    LinkedNode tail;
    std::unordered_map<std::string, std::unique_ptr<LinkedNode>> cache;
    engine::RoutineHandle writting;  // the pending delayed index write
    static std::string defFilePath;  // the cache folder, ending with "/"

private:
    // Starts a routine on the listener's object; false (logged) when there is none.
    bool Run(engine::Routine routine, engine::RoutineHandle* handle = nullptr);
    bool InsideFolder(std::string_view path) const;
    void Unlink(LinkedNode* node);

    engine::Ref<SorvoSdkListener> writtingHost_;
    // Routines hold a weak copy and stop once the cache is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
