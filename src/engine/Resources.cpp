/*
 * Turns resource paths into files under a settable root and loads them as text, JSON or cached
 * templates. LoadTemplate builds on LoadJson, which builds on LoadText, which finds its file
 * through Locate; a failure at any stage comes back as an empty result. Exists repeats Locate's
 * search without building path objects, so the two must keep the same path check, extension order
 * and joining rule.
 */
#include "engine/Resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine::Resources {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "resources";
    return root;
}
std::map<std::string, Json, std::less<>>& TemplateCache() {
    static std::map<std::string, Json, std::less<>> cache;
    return cache;
}
// A relative path none of whose parts climbs out of the root. Read in place: the check makes no
// path object.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // Only a part that is exactly ".." is refused: "a/../b" fails at its second part, while "..a"
    // passes. Using <= lets a path ending in '/' finish with one empty part.
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Tried in this order, so "a" finds a.json before a.txt, and the name as given comes last.
constexpr const char* kExtensions[] = {".json", ".txt", ".bytes", ""};
}  // namespace

void SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
    // Templates are cached by resource path alone, so entries from the old root would otherwise
    // answer for the new one.
    ClearCache();
}

const std::filesystem::path& Root() {
    return RootPath();
}

std::optional<std::filesystem::path> Locate(std::string_view path) {
    if (!IsSafe(path)) return std::nullopt;
    std::error_code ec;
    for (const char* ext : kExtensions) {
        std::filesystem::path candidate = RootPath() / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

bool Exists(std::string_view path) {
    if (!IsSafe(path)) return false;
    // The candidates are written into a buffer of their own: asking whether a resource is there
    // (a tip checks its pictures each time it shows) allocates nothing.
    const std::string& root = RootPath().native();
    // Joins as the path operator in Locate does: no second '/' after a root that already ends in
    // one, and none after an empty root.
    const bool separator = !root.empty() && root.back() != '/';
    char file[PATH_MAX];
    for (const char* ext : kExtensions) {
        const size_t extSize = std::strlen(ext);
        const size_t size = root.size() + (separator ? 1 : 0) + path.size() + extSize;
        // Using >= leaves a byte for the terminator. A path with an embedded null also goes to
        // Locate, since stat would read the name only up to that null.
        if (size >= sizeof file || path.find('\0') != std::string_view::npos)
            return Locate(path).has_value();  // too long for the buffer: the general look-up
        char* at = std::copy(root.begin(), root.end(), file);
        if (separator) *at++ = '/';
        at = std::copy(path.begin(), path.end(), at);
        at = std::copy(ext, ext + extSize, at);
        *at = '\0';
        struct stat st {};
        if (::stat(file, &st) == 0 && S_ISREG(st.st_mode)) return true;
    }
    return false;
}

std::optional<std::string> LoadText(std::string_view path) {
    auto file = Locate(path);
    if (!file) {
        Debug::LogError("resource '" + std::string(path) + "' not found under " +
                        RootPath().string());
        return std::nullopt;
    }
    auto text = Files::ReadText(*file, Files::FileKind::Content);
    if (!text) Debug::LogError("resource '" + std::string(path) + "' could not be read");
    return text;
}

std::optional<Json> LoadJson(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    return ParseJson(*text, "resource " + std::string(path));
}

const Json* LoadTemplate(std::string_view path) {
    auto& cache = TemplateCache();
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    auto json = LoadJson(path);
    if (!json) return nullptr;
    if (!json->is_object()) {
        Debug::LogError("template '" + std::string(path) + "' is not an object");
        return nullptr;
    }
    // Map nodes do not move on insertion, so the returned pointer outlives later loads, but
    // ClearCache and SetRoot end it. Failures are not stored, so the next call tries the file
    // again.
    return &cache.emplace(std::string(path), std::move(*json)).first->second;
}

void ClearCache() {
    TemplateCache().clear();
}

}  // namespace engine::Resources
