/*
 * Keeps the settings in one JSON object behind gMutex and converts a value to the asked type at
 * each read. Loads parse and check their input before taking the lock, then change the table and
 * move gGeneration on while holding it. The number and bool getters work on a copy from Find, and
 * a value of the wrong kind ends in WrongType, which logs and hands back the default.
 */
#include "engine/Settings.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine::Settings {

namespace {

std::mutex gMutex;
Json gValues = Json::object();
std::atomic<uint64_t> gGeneration{1};  // moved on by every change

// A copy of the value at `key`, or nullopt; copied so no lock is held while converting.
std::optional<Json> Find(std::string_view key) {
    std::lock_guard lock(gMutex);
    auto it = gValues.find(key);
    if (it == gValues.end()) return std::nullopt;
    return *it;
}

// Call it without gMutex held, so that logging keeps no other reader waiting.
template <class T>
T WrongType(std::string_view key, const Json& value, std::string_view wanted, T def) {
    Debug::LogWarning("Settings: '" + std::string(key) + "' is " + value.type_name() + ", not " +
                      std::string(wanted) + "; using the default");
    return def;
}

// The result is a view into `s` and lives no longer than its text; all-blank input gives an empty
// view.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

}  // namespace

namespace {
// The object in `file`, or nullopt (logged).
std::optional<Json> ReadObject(const std::filesystem::path& file) {
    // Bounded: a huge file is refused at once (logged with its size and the limit).
    std::optional<std::string> text = Files::ReadText(file, Files::FileKind::Settings);
    if (!text) {
        Debug::LogError("Settings: cannot read '" + file.string() + "'");
        return std::nullopt;
    }
    std::optional<Json> parsed = ParseJson(*text, file.string());
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        Debug::LogError("Settings: '" + file.string() + "' holds " + parsed->type_name() +
                        ", not an object");
        return std::nullopt;
    }
    return parsed;
}
}  // namespace

bool LoadFile(const std::filesystem::path& file) {
    std::optional<Json> parsed = ReadObject(file);
    if (!parsed) return false;
    // Taken only once the file has parsed, so a failed load leaves the table untouched and slow
    // file reading blocks no reader.
    std::lock_guard lock(gMutex);
    gValues = std::move(*parsed);
    ++gGeneration;
    return true;
}

bool MergeFile(const std::filesystem::path& file) {
    std::optional<Json> parsed = ReadObject(file);
    if (!parsed) return false;
    std::lock_guard lock(gMutex);
    // Only top-level keys are merged: with {"a":{"x":1}} in the table, a file holding
    // {"a":{"y":2}} leaves a as {"y":2}. One lock spans the loop, so readers see none or all of
    // the file.
    for (auto& [key, value] : parsed->items())
        gValues[key] = std::move(value);
    ++gGeneration;
    return true;
}

void LoadJson(const Json& object) {
    if (!object.is_object()) {
        Debug::LogError(std::string("Settings: cannot load ") + object.type_name() +
                        ", not an object");
        return;
    }
    std::lock_guard lock(gMutex);
    gValues = object;
    ++gGeneration;
}

std::string KeyOf(std::string_view keyEqualsValue) {
    // The first '=' splits, so "a=b=c" has the key "a" and the value text "b=c".
    size_t equals = keyEqualsValue.find('=');
    if (equals == std::string_view::npos) return {};
    return std::string(Trim(keyEqualsValue.substr(0, equals)));
}

bool Override(std::string_view keyEqualsValue) {
    std::string key = KeyOf(keyEqualsValue);
    if (key.empty()) {
        Debug::LogError("Settings: override '" + std::string(keyEqualsValue) +
                        "' is not key=value");
        return false;
    }
    std::string_view text = keyEqualsValue.substr(keyEqualsValue.find('=') + 1);
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // "n=1.5" stores a number; "n=abc" fails to parse and stores the text. Quoted text, null,
    // arrays and objects do parse but are kept as raw text too, quotes and blanks included.
    if (!value.is_number() && !value.is_boolean()) value = std::string(text);
    Set(key, std::move(value));
    return true;
}

void Set(std::string_view key, Json value) {
    std::lock_guard lock(gMutex);
    gValues[std::string(key)] = std::move(value);
    ++gGeneration;
}

bool Has(std::string_view key) {
    std::lock_guard lock(gMutex);
    // A key holding null counts as present here, unlike in IsMissingOrEmpty.
    return gValues.contains(key);
}

Json Snapshot() {
    std::lock_guard lock(gMutex);
    return gValues;
}

// Read this before the values it is to vouch for. A change that slips in between then leaves the
// reader with an old number, and its next check reads again; taken afterwards, the number could
// cover stale values.
uint64_t Generation() {
    return gGeneration.load();
}

bool IsMissingOrEmpty(std::string_view key) {
    std::optional<Json> value = Find(key);
    if (!value || value->is_null()) return true;
    return value->is_string() && Trim(value->get_ref<const std::string&>()).empty();
}

std::string GetString(std::string_view key, std::string_view def) {
    {
        // A string is copied straight out of the table (one copy, none for a short one); any
        // other kind goes the general way below, which warns outside the lock.
        std::lock_guard lock(gMutex);
        auto it = gValues.find(key);
        if (it == gValues.end()) return std::string(def);
        if (it->is_string()) return it->get_ref<const std::string&>();
    }
    // Looked up again because the lock was let go: another thread may have removed the key or made
    // it a string since, so both cases are checked once more.
    std::optional<Json> value = Find(key);
    if (!value) return std::string(def);
    if (value->is_string()) return value->get<std::string>();
    return WrongType(key, *value, "a string", std::string(def));
}

int64_t GetInt(std::string_view key, int64_t def) {
    std::optional<Json> value = Find(key);
    if (!value) return def;
    // Tested first because is_number_integer is also true for unsigned values. One above the
    // int64_t maximum falls through to the warning rather than wrapping negative.
    if (value->is_number_unsigned()) {
        auto u = value->get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return static_cast<int64_t>(u);
        }
    } else if (value->is_number_integer()) {
        return value->get<int64_t>();
    } else if (value->is_number_float()) {
        double d = value->get<double>();
        // 2^63 is exactly representable; anything in [-2^63, 2^63) converts without overflow.
        constexpr double kLimit = 9223372036854775808.0;
        if (std::isfinite(d) && d == std::trunc(d) && d >= -kLimit && d < kLimit) {
            return static_cast<int64_t>(d);
        }
    }
    return WrongType(key, *value, "an integer", def);
}

double GetDouble(std::string_view key, double def) {
    std::optional<Json> value = Find(key);
    if (!value) return def;
    if (value->is_number()) return value->get<double>();
    return WrongType(key, *value, "a number", def);
}

bool GetBool(std::string_view key, bool def) {
    std::optional<Json> value = Find(key);
    if (!value) return def;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number_integer()) {
        auto i = value->get<int64_t>();
        // Other integers, such as 2, drop to the warning, as does a float 1.0.
        if (i == 0 || i == 1) return i == 1;
    } else if (value->is_string()) {
        const auto& s = value->get_ref<const std::string&>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return WrongType(key, *value, "a bool", def);
}

void Clear() {
    std::lock_guard lock(gMutex);
    gValues = Json::object();
    ++gGeneration;
}

}  // namespace engine::Settings
