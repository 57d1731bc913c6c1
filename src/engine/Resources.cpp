#include "engine/Resources.h"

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
bool IsSafe(std::string_view path) {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
    ClearCache();
}

const std::filesystem::path& Root() {
    return RootPath();
}

std::optional<std::filesystem::path> Locate(std::string_view path) {
    if (!IsSafe(path)) return std::nullopt;
    std::error_code ec;
    for (const char* ext : {".json", ".txt", ".bytes", ""}) {
        std::filesystem::path candidate = RootPath() / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

bool Exists(std::string_view path) {
    return Locate(path).has_value();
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
    return &cache.emplace(std::string(path), std::move(*json)).first->second;
}

void ClearCache() {
    TemplateCache().clear();
}

}  // namespace engine::Resources
