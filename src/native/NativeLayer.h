// The door to the phone's native services layer as the bridge sees it: static methods of one
// entry class, called by name with typed arguments and one typed result, and a static object
// field of the engine's player class (the current activity). A phone port puts the platform's
// binding behind this interface; the desktop uses DesktopNativeLayer, tests ScriptedNativeLayer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Enum.h"

namespace native {

// The kinds of arguments and results; the order is that of NativeValue's alternatives.
#define NATIVE_KIND(X) \
    X(Void, 0) X(Text, 1) X(Int, 2) X(Long, 3) X(Bool, 4) X(Float, 5) X(Double, 6) X(Object, 7)
ENGINE_ENUM(NativeKind, NATIVE_KIND)

// A handle of an object that lives in the native layer (the current activity).
struct NativeObject {
    uint64_t id = 0;
    bool operator==(const NativeObject&) const = default;
};

// One argument or result. A text may be null (nullopt); monostate is "no result".
using NativeValue = std::variant<std::monostate, std::optional<std::string>, int32_t, int64_t, bool,
                                 float, double, NativeObject>;
using NativeArgs = std::vector<NativeValue>;

NativeKind KindOf(const NativeValue& value);
// A text argument.
NativeValue Text(std::string_view text);
// A short readable form ("Int 5", "Text \"a\"", "Text null") for test messages.
std::string Describe(const NativeValue& value);

// The outcome of a native call: a value, or what went wrong (a missing method, a native fault).
struct NativeResult {
    bool ok = true;
    NativeValue value;
    std::string error;

    static NativeResult Ok(NativeValue v = {}) { return {true, std::move(v), {}}; }
    static NativeResult Fail(std::string what) { return {false, {}, std::move(what)}; }
};

class NativeClass {
public:
    virtual ~NativeClass() = default;
    // Calls the static method `method` with `args`, expecting a result of `resultKind`.
    virtual NativeResult CallStatic(std::string_view method, const NativeArgs& args,
                                    NativeKind resultKind) = 0;
    // Reads a static field.
    virtual NativeResult GetStatic(std::string_view field, NativeKind kind) = 0;
};

class NativeLayer {
public:
    virtual ~NativeLayer() = default;
    // The class of that fully qualified name; nullptr when the layer has none.
    virtual std::shared_ptr<NativeClass> FindClass(std::string_view qualifiedName) = 0;
};

// The fully qualified names of the native entry class and of the engine's player class whose
// static field "currentActivity" is the current activity (settings "nativeEntryClass" and
// "nativePlayerClass").
std::string EntryClassName();
std::string PlayerClassName();

// The layer the bridge binds when it initialises: the desktop stand-in unless replaced.
// nullptr stands for a platform with no native layer at all.
std::shared_ptr<NativeLayer> CurrentNativeLayer();
void SetNativeLayer(std::shared_ptr<NativeLayer> layer);
// Back to the desktop stand-in.
void ResetNativeLayer();

}  // namespace native
