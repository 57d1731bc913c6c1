/*
 * Keeps downloaded files in one folder and tracks their use in a doubly linked list, with a hash
 * map that owns the nodes and finds them by key. A request checks the disk, then runs a routine
 * that fetches the bytes, moves the entry to the front through set, and calls back. Each accepted
 * set trims the list from its tail and restarts the delayed index write. Routines outlive the
 * calls that start them, so after a wait they test a weak copy of life_ before touching the
 * object. An empty defFilePath marks a cache that cannot take files.
 */
#include "native/FileLRUCache.h"

#include <filesystem>

#include "core/StringUtility.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "native/SorvoSdkListener.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A file name with no folder part, which cannot step out of the folder it is joined to.
bool IsPlainName(std::string_view name) {
    // The explicit length 3 keeps the zero byte in the searched set; a view built from the bare
    // literal would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Downloads come from the web only: a "file://" (or any other) address would copy a file from
// outside the cache folder into it and hand its bytes to the caller.
bool IsWebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

// Static, so all instances share one folder, and the last constructor to run decides it.
std::string SorvoSdk::FileLRUCache::defFilePath = "/";

SorvoSdk::FileLRUCache::FileLRUCache(int capacity) {
    namespace fs = std::filesystem;
    maxCapacity = capacity;
    size = 0;
    // The two sentinels are linked before any early return, so the list methods work even when no
    // folder is set.
    head.next = &tail;
    tail.prev = &head;

    const fs::path& data = engine::Files::PersistentDataPath();
    if (data.empty()) {
        // Without a data folder there is nowhere safe to keep files: the cache stays empty.
        engine::Debug::LogError(
            "FileLRUCache init error\n  at FileLRUCache::FileLRUCache\n"
            "no persistent data folder is set; nothing is cached");
        defFilePath.clear();
        return;
    }
    defFilePath = (data / "filecache").generic_string() + "/";
    if (!engine::Files::CreateFolder(defFilePath)) {
        engine::Debug::LogError(
            "FileLRUCache init error\n  at FileLRUCache::FileLRUCache\n"
            "the folder " +
            defFilePath + " could not be created");
        defFilePath = (data / "filecache" / "files").generic_string() + "/";
    }
    engine::Debug::Log("SorvoSdk.defFilePath ::: " + defFilePath);
    engine::Files::CreateFolder(defFilePath);

    std::string index = IndexPath();
    if (engine::Files::Exists(index)) {
        // The callback captures a weak copy, as a shared one would keep life_ from expiring and
        // defeat the test.
        std::weak_ptr<int> life = life_;
        LoadLocalFile(index, [this, life](const std::string& path,
                                          std::shared_ptr<engine::HttpRequest> transfer) {
            if (!life.expired()) loadCache(path, transfer);
        });
    } else {
        engine::Files::WriteText(index, "");
        Run(delayLoad(index, 1.0));
    }
}

SorvoSdk::FileLRUCache::~FileLRUCache() {
    // Stops a write that is still waiting; other routines and callbacks notice the expired life_
    // and end without using the object.
    if (SorvoSdkListener* host = writtingHost_.Get()) host->StopRoutine(writting);
    life_.reset();
}

bool SorvoSdk::FileLRUCache::Run(engine::Routine routine, engine::RoutineHandle* handle) {
    SorvoSdkListener* host = SorvoSdkListener::Instance();
    if (host == nullptr) {
        engine::Debug::LogError("FileLRUCache: no listener object to run its routines on");
        return false;
    }
    engine::RoutineHandle started = host->StartRoutine(std::move(routine));
    if (handle != nullptr) {
        *handle = started;
        // Remembers the host together with the handle, so that a later StopRoutine goes to the
        // object that started the routine.
        writtingHost_ = engine::Ref<SorvoSdkListener>(host);
    }
    return true;
}

bool SorvoSdk::FileLRUCache::InsideFolder(std::string_view path) const {
    namespace fs = std::filesystem;
    if (defFilePath.empty() || path.empty()) return false;
    // Compares normalized text without asking the disk. With the folder "/d/filecache/", the path
    // "/d/filecache/../x" becomes "/d/x", whose relative form "../x" begins with ".." and is
    // refused. The folder itself gives "." and is refused too.
    fs::path folder = fs::path(defFilePath).lexically_normal();
    fs::path target = fs::path(path).lexically_normal();
    if (target.is_absolute() != folder.is_absolute()) return false;
    fs::path relative = target.lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// ---------------------------------------------------------------- entry points

void SorvoSdk::FileLRUCache::DownloadFile(std::string_view url, Callback callback) {
    if (url.empty()) {
        if (callback) callback("", nullptr);
        return;
    }
    std::string name = SorvoSdk::CalculateMD5Hash(url);
    if (defFilePath.empty() || name.empty()) {
        engine::Debug::LogError("FileLRUCache.DownloadFile: the cache cannot take files");
        if (callback) callback("", nullptr);
        return;
    }
    std::string path = defFilePath + name;
    // The disk decides, not the list: an entry left by a failed download has no file, so its URL
    // is fetched again. The routines take strings by value because the caller's view may be gone
    // before they finish.
    bool started = engine::Files::Exists(path) ? Run(LoadLocal("", name, callback))
                                               : Run(Download(std::string(url), name, callback));
    // A routine that could not start will not call back, so it is done here.
    if (!started && callback) callback(path, nullptr);
}

void SorvoSdk::FileLRUCache::LoadLocalFile(std::string_view filePath, Callback callback) {
    std::string path(filePath);
    if (path.empty()) {
        if (callback) callback(path, nullptr);
        return;
    }
    if (!InsideFolder(path)) {
        engine::Debug::LogWarning(
            "FileLRUCache.LoadLocalFile: a path outside the cache folder "
            "was refused");
        if (callback) callback(path, nullptr);
        return;
    }
    // The whole path goes in as the folder part with an empty name, which makes LoadLocal's call
    // to set do nothing. Reading the index therefore does not enter it in the list.
    bool started = engine::Files::Exists(path) && Run(LoadLocal(path, "", callback));
    if (!started && callback) callback(path, nullptr);
}

bool SorvoSdk::FileLRUCache::FileDownloaded(std::string_view url) const {
    std::string name = SorvoSdk::CalculateMD5Hash(url);
    return !defFilePath.empty() && !name.empty() && engine::Files::Exists(defFilePath + name);
}

// ---------------------------------------------------------------- the recency list

void SorvoSdk::FileLRUCache::set(std::string_view key, std::string_view value) {
    if (key.empty() || value.empty()) return;
    if (auto it = cache.find(std::string(key)); it != cache.end()) {
        moveToFront(it->second.get());  // the stored value stays, whatever was passed
    } else {
        // The value must be exactly folder plus key, because removeLast later deletes the file
        // that the value names.
        if (!IsPlainName(key) || defFilePath.empty() || value != defFilePath + std::string(key)) {
            engine::Debug::LogWarning(
                "FileLRUCache: an entry outside the cache folder was refused");
            return;
        }
        auto node = std::make_unique<LinkedNode>();
        node->key = std::string(key);
        node->value = std::string(value);
        // Linking comes before the move into the map. The list holds raw pointers, which stay
        // valid because only the owning unique_ptr moves, not the node.
        linkAtFront(node.get());
        cache.emplace(node->key, std::move(node));
        ++size;
    }
    // The newest entry is already in front, so the oldest goes first: with capacity 2 and B, A in
    // the list, adding C gives C, B, A, and A is dropped. The index is rewritten even after a mere
    // move, since it stores the order.
    checkCapacity();
    writeCache();
}

// A returned path does not prove that the file exists, as failed downloads are entered too.
std::string SorvoSdk::FileLRUCache::get(std::string_view key) const {
    if (key.empty()) return "";
    auto it = cache.find(std::string(key));
    return it != cache.end() ? it->second->value : "";
}

// The node must be in the list; the sentinels give it two neighbours, so no end cases arise. Its
// links are null afterwards, so a second call would dereference null.
void SorvoSdk::FileLRUCache::Unlink(LinkedNode* node) {
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->prev = node->next = nullptr;
}

void SorvoSdk::FileLRUCache::moveToFront(LinkedNode* node) {
    Unlink(node);
    linkAtFront(node);
}

void SorvoSdk::FileLRUCache::linkAtFront(LinkedNode* node) {
    node->prev = &head;
    node->next = head.next;
    // The old first node must be reached through head.next before the next line overwrites it.
    head.next->prev = node;
    head.next = node;
}

void SorvoSdk::FileLRUCache::checkCapacity() {
    // A loop, because loadCache does not trim and the list may be several entries over. The count
    // is lowered here; removeLast leaves it alone, so another caller must adjust size itself.
    while (size > maxCapacity) {
        --size;
        removeLast();
    }
}

void SorvoSdk::FileLRUCache::removeLast() {
    LinkedNode* last = tail.prev;
    if (last == &head) return;
    Unlink(last);
    // Copied out because the erase below destroys the node that holds it.
    std::string file = last->value;
    cache.erase(last->key);  // frees the node
    if (InsideFolder(file)) engine::Files::Delete(file);
}

std::vector<std::string> SorvoSdk::FileLRUCache::Keys() const {
    std::vector<std::string> keys;
    for (const LinkedNode* n = head.next; n != nullptr && n != &tail; n = n->next)
        keys.push_back(n->key);
    return keys;
}

// ---------------------------------------------------------------- the index file

void SorvoSdk::FileLRUCache::loadCache(const std::string& /*path*/,
                                       const std::shared_ptr<engine::HttpRequest>& transfer) {
    if (!transfer) return;
    std::string text = transfer->text();
    std::string_view rest = text;
    // Left in place, the mark would become part of the first key, and that entry would fail the
    // folder check below.
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    if (rest.empty()) return;
    int refused = 0;
    for (std::string_view piece : StringUtility::Split(rest, SPLIT_FLAG)) {
        if (piece.empty()) continue;
        std::vector<std::string_view> parts = StringUtility::Split(piece, KEY_VALUE_SPLIT_FLAG);
        if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) continue;
        std::string key(parts[0]);
        // Stored paths are full paths, so entries written under a different data folder no longer
        // match and are skipped.
        if (!IsPlainName(key) || parts[1] != defFilePath + key) {
            ++refused;
            continue;
        }
        if (cache.contains(key)) {
            engine::Debug::LogWarning("FileLRUCache: the index repeats an entry; loading stopped");
            break;
        }
        auto node = std::make_unique<LinkedNode>();
        node->key = key;
        node->value = std::string(parts[1]);
        // Appends at the tail, since the index runs from newest to oldest; entries used before
        // loading ended stay in front.
        node->prev = tail.prev;
        node->next = &tail;
        tail.prev->next = node.get();
        tail.prev = node.get();
        cache.emplace(key, std::move(node));
        ++size;
    }
    if (refused > 0)
        engine::Debug::LogWarning("FileLRUCache: " + std::to_string(refused) +
                                  " index entries outside the cache folder were skipped");
}

void SorvoSdk::FileLRUCache::writeCache() {
    // Each change restarts the wait: changes at 0.0, 0.6 and 1.2 s give one write at about 2.2 s.
    if (SorvoSdkListener* host = writtingHost_.Get()) host->StopRoutine(writting);
    writting = {};
    Run(delayWrite(), &writting);
}

engine::Routine SorvoSdk::FileLRUCache::delayWrite() {
    std::weak_ptr<int> life = life_;
    co_await engine::WaitForSeconds(kWriteDelaySeconds);
    if (life.expired() || defFilePath.empty()) co_return;
    std::string text(kByteOrderMark);
    // The list is read after the wait, so the text holds its state at that moment. An empty list
    // writes just the mark.
    for (const LinkedNode* n = head.next; n != &tail; n = n->next) {
        if (n != head.next) text += SPLIT_FLAG;
        text += n->key;
        text += KEY_VALUE_SPLIT_FLAG;
        text += n->value;
    }
    engine::Files::WriteText(IndexPath(), text);
}

// ---------------------------------------------------------------- the step routines

engine::Routine SorvoSdk::FileLRUCache::Download(std::string url, std::string saveName,
                                                 Callback callback) {
    std::weak_ptr<int> life = life_;
    std::string path = defFilePath + saveName;
    if (url.empty()) {
        if (callback) callback(path, nullptr);
        engine::Debug::LogWarning("Download File error, url: , saveName: " + saveName);
        co_return;
    }
    if (!IsPlainName(saveName) || defFilePath.empty()) {
        engine::Debug::LogError("Download File error: the name is not a file of the cache folder");
        if (callback) callback(path, nullptr);
        co_return;
    }
    if (!IsWebAddress(url)) {
        engine::Debug::LogError("Download File error: only http and https addresses are fetched");
        if (callback) callback(path, nullptr);
        co_return;
    }
    std::shared_ptr<engine::HttpRequest> request = engine::Http::Get(url);
    co_await request;
    // The object may have been destroyed during the wait, so no member is touched before this
    // test. In that case the callback is not called.
    if (life.expired()) co_return;
    // Deliberately before the result is looked at: a failed download is still the newest entry.
    set(saveName, path);
    if (!request->error().empty()) {
        if (callback) callback(path, nullptr);
        // The address is left out: it may be a player's picture address.
        engine::Debug::LogError("Download File error, saveName: " + saveName +
                                ", www.error: " + request->error());
        co_return;
    }
    // 1000 bytes are refused and 1001 kept. A refused transfer writes no file, though its entry
    // stays in the list.
    if (request->bytes().size() <= kMinUsableBytes) {
        if (callback) callback(path, nullptr);
        co_return;
    }
    // Written before the callback runs, which receives the path.
    engine::Files::WriteBytes(path, request->bytes());
    if (callback) callback(path, request);
}

engine::Routine SorvoSdk::FileLRUCache::LoadLocal(std::string filePath, std::string saveName,
                                                  Callback callback) {
    std::weak_ptr<int> life = life_;
    // Two ways in: an empty folder part with a name means a cached file, a full path with an empty
    // name means that very file.
    if (filePath.empty()) filePath = defFilePath;
    std::string path = filePath + saveName;
    if (!InsideFolder(path)) {
        engine::Debug::LogWarning(
            "LoadLocal File error: a path outside the cache folder was "
            "refused");
        if (callback) callback(path, nullptr);
        co_return;
    }
    // Reading through a file address gives the callback the same request type as a download.
    std::shared_ptr<engine::HttpRequest> request = engine::Http::Get(engine::Http::FileUrl(path));
    co_await request;
    if (life.expired()) co_return;
    set(saveName, path);
    if (!request->error().empty()) {
        if (callback) callback(path, nullptr);
        engine::Debug::LogError("LoadLocal File error, filePath: " + filePath +
                                ", saveName: " + saveName + ", www.error: " + request->error());
        co_return;
    }
    // Deliberately the same size rule as downloads, so a small index file is not read back.
    if (callback) callback(path, request->bytes().size() > kMinUsableBytes ? request : nullptr);
}

engine::Routine SorvoSdk::FileLRUCache::delayLoad(std::string path, double delayTime) {
    std::weak_ptr<int> life = life_;
    // The wait lets the constructor return first; the cache may be gone by its end, hence the test
    // before LoadLocalFile.
    co_await engine::WaitForSeconds(delayTime);
    if (life.expired()) co_return;
    LoadLocalFile(
        path, [this, life](const std::string& p, std::shared_ptr<engine::HttpRequest> transfer) {
            if (!life.expired()) loadCache(p, transfer);
        });
}
